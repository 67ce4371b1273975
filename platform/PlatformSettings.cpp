/*
 * Turns an optional property list into the four settings and builds the store page addresses from
 * two of them. The first question asked loads the file through packagedValues(), which hands it to
 * valuesOf() and keeps the result for the rest of the run. A question asked before the search
 * paths are set would therefore fix whatever was found at that moment.
 */
#include "platform/PlatformSettings.h"

#include "engine/data/Value.h"
#include "engine/files/FileUtils.h"

namespace PlatformSettings {

namespace {

std::string setting(const engine::ValueMap& values, const char* key, const char* fallback) {
    auto it = values.find(key);
    // The type is tested before asString(), so a number or a nested map under the key gives the
    // fallback, just as a missing key does.
    if (it == values.end() || it->second.getType() != engine::Value::Type::STRING || it->second.asString().empty()) {
        return fallback;
    }
    return it->second.asString();
}

// Read once, at the first question, through the search paths.
const Values& packagedValues() {
    static const Values values = [] {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The file is optional: without it every setting keeps its fallback.
        return valuesOf(files->isFileExist(kSettingsFile) ? files->getValueMapFromFile(kSettingsFile)
                                                          : engine::ValueMap());
    }();
    return values;
}

} // namespace

Values valuesOf(const engine::ValueMap& file) {
    // Filled by position: the order must follow the members of Values, which are all texts, so the
    // compiler would not notice a swap.
    return Values{setting(file, "StoreAddress", "https://store.example.com"), setting(file, "DeveloperId", "Morvantis"),
                  setting(file, "ConfigurationServer", "https://config.example.com"),
                  setting(file, "TimeService", "https://time.example.com/apps/pomerink/GetTime.php")};
}

const std::string& storeAddress() { return packagedValues().storeAddress; }

const std::string& developerId() { return packagedValues().developerId; }

const std::string& appDetailsPrefix() {
    static const std::string prefix = storeAddress() + "/store/apps/details?id=";
    return prefix;
}

const std::string& developerPage() {
    static const std::string page = storeAddress() + "/store/apps/developer?id=" + developerId();
    return page;
}

const std::string& configurationServer() { return packagedValues().configurationServer; }

const std::string& timeService() { return packagedValues().timeService; }

} // namespace PlatformSettings
