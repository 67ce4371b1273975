#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/data/FileBytes.h"
#include "engine/data/PropertyList.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"

#include <cstdio>

namespace engine {

namespace {

UserDefault*& instanceSlot() {
    static UserDefault* instance = nullptr;
    return instance;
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
    if (!instance) instance = new UserDefault(FileUtils::getInstance()->getWritablePath() + "UserDefault.xml");
    return instance;
}

void UserDefault::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) { load(); }

void UserDefault::load() {
    std::string bytes;
    if (!readFileBytes(filePath_, bytes) || bytes.empty()) return;
    if (plist::parse(bytes, values_)) return;
    const std::string asideName = filePath_ + ".corrupt";
    if (std::rename(filePath_.c_str(), asideName.c_str()) == 0) {
        log("settings store %s is unreadable; kept as %s, starting empty", filePath_.c_str(), asideName.c_str());
    } else {
        log("settings store %s is unreadable and could not be set aside; starting empty", filePath_.c_str());
    }
}

const Value* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = values_.find(key);
    return it == values_.end() || it->second.isNull() ? nullptr : &it->second;
}

void UserDefault::store(const char* key, Value value) {
    if (!key) return;
    trace::Event event("store.set");
    event.field("key", key);
    traceValue(event, value);
    values_.insert_or_assign(key, std::move(value));
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Value* value = find(key);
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
    trace::Event("store.flush");
    return writeFileAtomically(filePath_, plist::write(values_), beforeReplace_);
}

} // namespace engine
