#include "platform/ConfigManager.h"

#include "engine/files/FileUtils.h"
#include "engine/time/Clock.h"
#include "platform/AppVersion.h"
#include "platform/ConfigValues.h"
#include "platform/DownloadManager.h"
#include "platform/PlatformSettings.h"
#include "platform/SharedMediator.h"

namespace {

constexpr const char* kAppVersionKey = "AppVersion";
constexpr const char* kLastDownloadKey = "PREV_CONFIG_DOWNLOAD";
constexpr const char* kPackagedConfig = "Files/AppConfig.plist";
constexpr const char* kConfigFileName = "AppConfig.plist";
constexpr const char* kConfigServerPath = "/apps/Morvantis/android/AppConfig.plist";
constexpr int64_t kRefreshPeriodSeconds = 86400;

ConfigManager* instance = nullptr;

engine::ValueMap readPackagedConfig() {
    return engine::FileUtils::getInstance()->getValueMapFromFile(kPackagedConfig);
}

} // namespace

ConfigManager* ConfigManager::sharedConfigManager() {
    if (!instance) {
        instance = new ConfigManager();
        instance->init();
        instance->loadConfig();
    }
    return instance;
}

void ConfigManager::destroyInstance() {
    if (instance) instance->release();
    instance = nullptr;
}

std::string ConfigManager::cachedConfigPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kConfigFileName;
}

std::string ConfigManager::downloadingConfigPath() {
    return cachedConfigPath() + ".download";
}

engine::ValueMap ConfigManager::readConfig() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    SharedMediator* mediator = SharedMediator::sharedMediator();
    const std::string current = mediator->getAppVersion();
    const std::string stored = mediator->getStringForKey(kAppVersionKey);
    if (isNewerAppVersion(current, stored)) {
        mediator->setStringForKey(current, kAppVersionKey);
        mediator->setIntForKey(0, kLastDownloadKey);
        mediator->synchronize();
        // The cache belongs to the old version; if the first refresh fails it
        // must not come back at the next start as if it were this version's.
        files->removeFile(cachedConfigPath());
        return readPackagedConfig();
    }
    const std::string cached = cachedConfigPath();
    if (files->isFileExist(cached)) {
        engine::ValueMap config = files->getValueMapFromFile(cached);
        if (!config.empty()) return config;
    }
    return readPackagedConfig();
}

void ConfigManager::loadConfig() {
    config_ = readConfig();
    rateus_ = AppRateus::createWithValueMap(configMap(config_, "RateUs"));
    interstitial_ = Interstitial::createWithValueMap(configMap(config_, "Interstitial"));
}

engine::ValueMap ConfigManager::getDetails() const {
    return configMap(config_, "Details");
}

void ConfigManager::downloadConfigFile(const Callback& callback) {
    callback_ = callback;
    SharedMediator* mediator = SharedMediator::sharedMediator();
    const int64_t now = engine::Clock::wallSecondsWhole();
    const int64_t last = mediator->getIntForKey(kLastDownloadKey);
    if (now - last <= kRefreshPeriodSeconds) {
        runCallback();
        return;
    }
    // Stored before the download so that a failing server is asked once a day.
    mediator->setIntForKey(static_cast<int>(now), kLastDownloadKey);
    mediator->synchronize();
    DownloadManager::sharedManager()->sendRequest(
        PlatformSettings::configurationServer() + kConfigServerPath, downloadingConfigPath(),
        // The instance that asked may be gone by the answer.
        [](DMRequest* request, bool success, int code) {
            sharedConfigManager()->requestCompleteBlock(request, success, code);
        },
        nullptr);
}

void ConfigManager::requestCompleteBlock(DMRequest* /*request*/, bool success, int /*code*/) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string downloaded = downloadingConfigPath();
    // Only a download that reads as a dictionary replaces the cache, so a
    // truncated or damaged transfer leaves the previous configuration intact.
    if (success && !files->getValueMapFromFile(downloaded).empty() &&
        files->renameFile(downloaded, cachedConfigPath())) {
        loadConfig();
    } else {
        files->removeFile(downloaded);
    }
    runCallback();
}

void ConfigManager::runCallback() {
    // Taken out first: the callback may ask for another refresh.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
}
