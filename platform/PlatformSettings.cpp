#include "platform/PlatformSettings.h"

namespace PlatformSettings {

const std::string& storeAddress() {
    static const std::string address = "https://store.example.com";
    return address;
}

const std::string& developerId() {
    static const std::string id = "Morvantis";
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
    static const std::string server = "https://config.example.com";
    return server;
}

const std::string& timeService() {
    static const std::string service = "https://time.example.com/ServerTime";
    return service;
}

} // namespace PlatformSettings
