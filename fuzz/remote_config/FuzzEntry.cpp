// Any answer of the configuration server, taken as a completed download:
// the configuration it leaves (the answer, or the packaged one when the
// answer is no dictionary) read by everything that reads it: the rate-us
// and interstitial records, the rate-us count at a launch and a return, the
// play scene's distance rates, the result screen's offers and the main
// menu's pages. Nothing crashes or overflows, and what the answer made goes
// with the input.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "overlays/RunRewards.h"
#include "play/LevelEntry.h"
#include "platform/AppRateus.h"
#include "platform/ConfigManager.h"
#include "platform/ConfigValues.h"
#include "platform/Interstitial.h"
#include "platform/RateusManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/storage/UserDefault.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // What each input makes, its view and records, goes with it.
    engine::AutoreleasePool pool;
    fuzz::freshEngineOnContent();
    std::remove(ConfigManager::cachedConfigPath().c_str());
    ConfigManager* config = ConfigManager::sharedConfigManager();
    fuzz::writeInput("AppConfig.plist.download", data, size);
    FUZZ_CHECK(fuzz::processFolder() + "AppConfig.plist.download" == ConfigManager::downloadingConfigPath());
    config->requestCompleteBlock(nullptr, true, 200);

    FUZZ_CHECK(config->getApprateus() != nullptr && config->getInterstitial() != nullptr);
    for (bool fromForeground : {false, true}) RateusManager::sharedManager()->calledFrom(fromForeground);
    const Interstitial& interstitial = *config->getInterstitial();
    for (const Interstitial::Moment& moment :
         {interstitial.getOnEnter(), interstitial.getOnExit(), interstitial.getOnStart(), interstitial.getOnStop()}) {
        (void)moment.count;
    }

    const engine::ValueMap details = config->getDetails();
    const engine::ValueMap entry{{"DistanceCoins", engine::Value(0.5f)}};
    for (int level : {INT_MIN, -1, 0, 3, 7, 8, 1000, INT_MAX}) {
        (void)level_entry::distanceRewardRate(entry, details, level, 0);
        for (int earned : {0, 150, INT_MAX}) (void)OfferRewards::fromConfig(details, level, earned, 100);
    }
    (void)configValue(details, "ShareCounOnGameOver").asInt();
    for (const char* page : {"MoreApps", "FaceBook", "Rateus"}) {
        for (const auto& [key, value] : configMap(details, page)) (void)value.asString();
    }
    engine::UserDefault::destroyInstance();
    return 0;
}
