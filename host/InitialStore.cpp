/*
 * Copies a property list into the key-value store, choosing the setter by each value's type, and
 * flushes once after the last key. The path is tested first, so a missing file gives an error of
 * its own.
 */
#include "host/InitialStore.h"

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <filesystem>

namespace host {

bool loadInitialStore(const std::string& path, std::string& error) {
    // With an error code the test does not throw on a file system error; it returns false, which
    // is reported like a missing file.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        error = "cannot read store file " + path;
        return false;
    }
    // Absolute, so that the engine does not look for it under the resource root.
    engine::ValueMap values =
        engine::FileUtils::getInstance()->getValueMapFromFile(std::filesystem::absolute(path).string());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const auto& [key, value] : values) {
        switch (value.getType()) {
        case engine::Value::Type::BOOLEAN:
        case engine::Value::Type::INTEGER:
            store->setIntegerForKey(key.c_str(), value.asInt());
            break;
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            store->setFloatForKey(key.c_str(), value.asFloat());
            break;
        case engine::Value::Type::STRING:
            store->setStringForKey(key.c_str(), value.asString());
            break;
        default:
            // Keys visited before this one are already set in the store, but the flush below is
            // not reached.
            error = "store file " + path + ": \"" + key + "\" is no int, float or text";
            return false;
        }
    }
    store->flush();
    return true;
}

} // namespace host
