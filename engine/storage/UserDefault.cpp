/*
 * Keeps settings in memory as one map, loaded from a property list file when the store is made and
 * written back whole on flush. Setters and deletions change only the map. A file that cannot be
 * read, or is damaged and cannot be moved aside, turns saving off so that it is not overwritten.
 * Flush groups hold back the flushes asked for while they are open and make one of them when the
 * last group ends.
 */
#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/data/FileBytes.h"
#include "engine/data/PropertyList.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/StoreRecovery.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace engine {

namespace {

// A passing fault (an interrupted read, a busy card) gets a second chance
// before the player's data is taken for unreadable.
constexpr int kReadTries = 3;

UserDefault*& instanceSlot() {
    static UserDefault* instance = nullptr;
    return instance;
}

// Built on first use, so it is ready however early a store is made. Empty means that reads go
// straight to the file.
std::function<int(const std::string&)>& openHook() {
    static std::function<int(const std::string&)> hook;
    return hook;
}

void traceValue(trace::Event& event, const Value& value) {
    switch (value.getType()) {
    case Value::Type::BOOLEAN: event.field("value", value.asBool()); break;
    case Value::Type::INTEGER: event.field("value", value.asInt()); break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: event.field("value", value.asDouble()); break;
    default: event.field("value", value.asString()); break;
    }
}

} // namespace

UserDefault* UserDefault::getInstance() {
    UserDefault*& instance = instanceSlot();
    // The slot is filled only after the constructor has loaded the file. Code reached from load
    // must therefore not call getInstance, which would start another store.
    if (!instance) instance = new UserDefault(FileUtils::getInstance()->getWritablePath() + "UserDefault.xml");
    return instance;
}

void UserDefault::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) { load(); }

void UserDefault::setOpenHookForTesting(std::function<int(const std::string& path)> hook) {
    openHook() = std::move(hook);
}

int UserDefault::readStoreFile(std::string& bytes) const {
    int error = 0;
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        struct stat info {};
        // A missing file is an answer, not a fault, so it ends the tries at once. ENOTDIR is
        // reported as ENOENT too, which leaves load one case to test.
        if (::stat(filePath_.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return ENOENT;
        // A hook that returns an error number makes this try fail without touching the file; zero
        // lets the read go ahead.
        error = openHook() ? openHook()(filePath_) : 0;
        if (error == 0) {
            // Cleared so that an error left by an earlier call is not taken for the cause of this
            // failure.
            errno = 0;
            if (readFileBytes(filePath_, bytes)) return 0;
            // A folder or device under the store's name reads as an I/O error.
            error = errno != 0 ? errno : EIO;
        }
    }
    return error;
}

void UserDefault::load() {
    std::string bytes;
    const int error = readStoreFile(bytes);
    // No file yet: the store starts empty and saving stays on, so the first flush can create it.
    if (error == ENOENT) return;
    if (error != 0) {
        // With the contents unknown, a later flush would replace them with this run's few values.
        saving_ = false;
        log("ERROR: settings store %s cannot be read (%s); it is kept as it is and nothing is saved this run",
            filePath_.c_str(), std::strerror(error));
        trace::Event("store.unreadable").field("file", filePath_).field("error", std::strerror(error));
        return;
    }
    // An empty file is taken as a store without entries, not as a damaged one.
    if (bytes.empty() || plist::parse(bytes, values_)) return;
    recoverFrom(bytes);
}

void UserDefault::recoverFrom(const std::string& bytes) {
    // The damaged file is moved before anything is written, so the write below cannot replace it.
    // Recovery works on the bytes already in memory and does not need the file.
    const std::string aside = setAsideAsCorrupt(filePath_);
    if (aside.empty()) {
        // Whatever might still be recovered stays where it is.
        saving_ = false;
        log("ERROR: settings store %s is damaged and cannot be set aside; it is kept as it is and nothing is saved "
            "this run",
            filePath_.c_str());
        trace::Event("store.damaged").field("file", filePath_).field("kept", 0);
        return;
    }
    // This replaces whatever the failed parse may have left in the map.
    values_ = completeEntriesBeforeCut(bytes);
    log("ERROR: settings store %s is damaged; set aside as %s, %zu complete entries kept", filePath_.c_str(),
        aside.c_str(), values_.size());
    trace::Event("store.damaged")
        .field("file", filePath_)
        .field("asideAs", aside)
        .field("kept", static_cast<int64_t>(values_.size()));
    // What was kept must not wait for a flush that a kill may forestall.
    if (!values_.empty()) writeFile();
}

const Value* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = values_.find(key);
    // An entry holding a null value counts as absent, so the getters answer their default for it.
    return it == values_.end() || it->second.isNull() ? nullptr : &it->second;
}

void UserDefault::store(const char* key, Value value) {
    if (!key) return;
    trace::Event event("store.set");
    event.field("key", key);
    // Traced before the value is moved into the map, after which it could no longer be read.
    traceValue(event, value);
    values_.insert_or_assign(key, std::move(value));
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Value* value = find(key);
    // The default is for an absent key only; a value stored as another type goes through asBool
    // instead.
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

// The setters replace an entry whatever its former type, and nothing reaches the file before a
// flush.
void UserDefault::setBoolForKey(const char* key, bool value) { store(key, value); }
void UserDefault::setIntegerForKey(const char* key, int value) { store(key, value); }
void UserDefault::setFloatForKey(const char* key, float value) { store(key, value); }
void UserDefault::setDoubleForKey(const char* key, double value) { store(key, value); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, value); }

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    trace::Event("store.delete").field("key", key);
    values_.erase(key);
}

bool UserDefault::flush() {
    if (heldFlushGroups_ > 0) {
        // However many flushes are asked for, one flag remembers them. True here means put off,
        // not written.
        flushHeld_ = true;
        return true;
    }
    return writeFile();
}

bool UserDefault::writeFile() {
    // Turned off by load for the rest of this store's life; the values can still be read and
    // changed in memory.
    if (!saving_) {
        trace::Event("store.flush.refused").field("file", filePath_);
        return false;
    }
    trace::Event("store.flush");
    return writeFileAtomically(filePath_, plist::write(values_), beforeReplace_);
}

// A count, not a flag, so that groups can nest. With two open, the end of the inner one leaves 1
// and writes nothing; the outer one's leaves 0 and writes.
UserDefault::FlushGroup::FlushGroup() { ++getInstance()->heldFlushGroups_; }

UserDefault::FlushGroup::~FlushGroup() {
    UserDefault* store = getInstance();
    // The count drops first, or the flush below would be held again. A group in which no flush was
    // asked for writes nothing.
    if (--store->heldFlushGroups_ > 0 || !store->flushHeld_) return;
    // Cleared so that the next group does not write for a request already met.
    store->flushHeld_ = false;
    store->flush();
}

} // namespace engine
