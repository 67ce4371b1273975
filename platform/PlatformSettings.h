#pragma once

#include "engine/data/Value.h"

#include <string>

// Addresses of the services the game opens or downloads from. Each is a
// setting: a text under its key in the packaged property list
// "Files/PlatformSettings.plist", read once at the first question (so after
// the search paths are set); an absent file, key or empty text gives the
// default. The defaults are placeholders under the reserved example domain so
// that nothing is ever sent to a real host by a test or a host run.
namespace PlatformSettings {

inline constexpr const char* kSettingsFile = "Files/PlatformSettings.plist";

// "StoreAddress": the store's web address; the app-details and developer
// pages hang below it. Default "https://store.example.com".
const std::string& storeAddress();

// "DeveloperId": the maker's account on the store, the "id" of the developer
// page. Default "Morvantis".
const std::string& developerId();

// The app-details page without the package name, which the caller appends:
// storeAddress() + "/store/apps/details?id=".
const std::string& appDetailsPrefix();

// The maker's page of apps, opened as it is:
// storeAddress() + "/store/apps/developer?id=" + developerId().
const std::string& developerPage();

// "ConfigurationServer": the maker's configuration server; the
// configuration's own path is appended by its reader. Default
// "https://config.example.com".
const std::string& configurationServer();

// "TimeService": the maker's time service, whose answer the daily reward
// stores as its server time; requested as it stands, so it carries the
// service's path. Default "https://time.example.com/apps/pomerink/GetTime.php".
const std::string& timeService();

// The four settings of a read settings file, each its key's text or its
// default; the questions above answer from the packaged file's.
struct Values {
    std::string storeAddress;
    std::string developerId;
    std::string configurationServer;
    std::string timeService;
};
Values valuesOf(const engine::ValueMap& file);

} // namespace PlatformSettings
