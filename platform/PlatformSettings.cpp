#include "platform/PlatformSettings.h"

#include "engine/data/Value.h"
#include "engine/files/FileUtils.h"

namespace PlatformSettings {

namespace {

// Read once, at the first question, through the search paths.
const engine::ValueMap& packagedValues() {
    static const engine::ValueMap values = [] {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The file is optional: without it every setting keeps its fallback.
        return files->isFileExist(kSettingsFile) ? files->getValueMapFromFile(kSettingsFile) : engine::ValueMap();
    }();
    return values;
}

std::string setting(const char* key, const char* fallback) {
    const engine::ValueMap& values = packagedValues();
    auto it = values.find(key);
    if (it == values.end() || it->second.getType() != engine::Value::Type::STRING || it->second.asString().empty()) {
        return fallback;
    }
    return it->second.asString();
}

} // namespace

const std::string& storeAddress() {
    static const std::string address = setting("StoreAddress", "https://store.example.com");
    return address;
}

const std::string& developerId() {
    static const std::string id = setting("DeveloperId", "Morvantis");
    return id;
}

const std::string& appDetailsPrefix() {
    static const std::string prefix = storeAddress() + "/store/apps/details?id=";
    return prefix;
}

const std::string& developerPage() {
    static const std::string page = storeAddress() + "/store/apps/developer?id=" + developerId();
    return page;
}

const std::string& configurationServer() {
    static const std::string server = setting("ConfigurationServer", "https://config.example.com");
    return server;
}

const std::string& timeService() {
    static const std::string service = setting("TimeService", "https://time.example.com/apps/pomerink/GetTime.php");
    return service;
}

} // namespace PlatformSettings
