#pragma once

#include "engine/data/Value.h"

#include <functional>
#include <string>

namespace engine {

// The key-value settings store: one typed value per key, kept in memory and
// written to "UserDefault.xml" (a property list) in the writable folder only by
// flush(). A set value reads back at once; only flushed values survive a
// restart. Engine thread only.
//
// The player's data must never be written over by a store that failed to
// read it. A store file that exists but cannot be opened or read (after a
// few tries) is kept as it is: the store runs from memory and refuses every
// flush. A file that reads but does not parse is set aside under a name no
// earlier copy holds ("UserDefault.xml.corrupt", then ".corrupt.2", ...);
// when it is only cut short, its complete entries before the cut are kept
// and written back at once, else the store starts empty. Each case logs an
// "ERROR:" line naming the file.
class UserDefault {
public:
    // Holds back every flush asked for while it lives (groups nest); when the
    // outermost one ends, a single flush writes whatever was asked for, so
    // the values set meanwhile reach the file together or not at all.
    class FlushGroup {
    public:
        FlushGroup();
        ~FlushGroup();
        FlushGroup(const FlushGroup&) = delete;
        FlushGroup& operator=(const FlushGroup&) = delete;
    };


    // The one instance; the first call after start (or after destroyInstance)
    // reads the store file of the current writable folder.
    static UserDefault* getInstance();
    // Drops the instance with every unflushed value, as a kill would.
    static void destroyInstance();

    // Reads give the default when the key is absent (or null). A value stored
    // with another type converts by Value's rules.
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    // Writes replace any earlier value of the key, whatever its type; a null
    // key is ignored. Nothing reaches the file until flush().
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);

    // Writes every value to the store file atomically (see writeFileAtomically):
    // a kill at any moment leaves the previous or the new file, never a mix.
    // False when the file could not be replaced, or is kept because it could
    // not be read; the values stay in memory. Inside a FlushGroup it only
    // marks the flush as due.
    bool flush();
    // False when the store file could not be read: nothing is saved this run.
    bool isSaving() const { return saving_; }

    // The store file this instance reads and flushes to.
    const std::string& getFilePath() const { return filePath_; }

    // Runs during each flush once the new file is complete, before it replaces
    // the old one; returning false abandons that flush. Stands for a kill there.
    void setBeforeReplaceHookForTesting(std::function<bool()> hook) { beforeReplace_ = std::move(hook); }
    // Runs before each open of the store file for reading, also before the
    // instance exists; a non-zero result fails that open with it as the errno.
    // Stands for an I/O error or a denied permission.
    static void setOpenHookForTesting(std::function<int(const std::string& path)> hook);

private:
    explicit UserDefault(std::string filePath);
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    const Value* find(const char* key) const;
    void store(const char* key, Value value);
    void load();
    // 0 with the file's bytes, ENOENT when there is no file, else the error
    // of the last of a few tries.
    int readStoreFile(std::string& bytes) const;
    // Sets the unparsable file aside and keeps what it can of it.
    void recoverFrom(const std::string& bytes);
    bool writeFile();

    std::string filePath_;
    ValueMap values_;
    std::function<bool()> beforeReplace_;
    bool saving_ = true;
    int heldFlushGroups_ = 0;
    bool flushHeld_ = false;
};

} // namespace engine
