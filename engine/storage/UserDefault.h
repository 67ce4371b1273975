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
// A store file that exists but cannot be read as a property list is set aside
// as "UserDefault.xml.corrupt" (replacing an older one) and the store starts
// empty: the next flush then cannot overwrite what might still be recovered.
class UserDefault {
public:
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
    // False when the file could not be replaced; the values stay in memory.
    bool flush();

    // The store file this instance reads and flushes to.
    const std::string& getFilePath() const { return filePath_; }

    // Runs during each flush once the new file is complete, before it replaces
    // the old one; returning false abandons that flush. Stands for a kill there.
    void setBeforeReplaceHookForTesting(std::function<bool()> hook) { beforeReplace_ = std::move(hook); }

private:
    explicit UserDefault(std::string filePath);
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    const Value* find(const char* key) const;
    void store(const char* key, Value value);
    void load();

    std::string filePath_;
    ValueMap values_;
    std::function<bool()> beforeReplace_;
};

} // namespace engine
