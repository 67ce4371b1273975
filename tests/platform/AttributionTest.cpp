/*
 * Checks how an install is drawn into or out of launch reporting, and that the answer sticks. Each
 * row writes a configuration file, loads it, presets the two stored flags and replaces the random
 * source. It then triggers one launch and compares the recorded Java calls and the flags
 * afterwards. The order matters: configuration, flags and draw must be in place before the launch
 * is tracked.
 */
#include "JavaTest.h"

#include "engine/files/FileUtils.h"
#include "platform/AppsFlyerMediator.h"
#include "platform/ConfigManager.h"
#include "platform/SharedMediator.h"

#include <gmock/gmock.h>

#include <optional>

using ::testing::ElementsAre;

namespace {

class AttributionTest : public JavaTest {
protected:
    void SetUp() override {
        JavaTest::SetUp();
        std::filesystem::create_directories(folder + "res/Files");
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder + "res");
    }

    // The packaged configuration, with the share of reporting installs or
    // without the key.
    void configure(std::optional<int> percent) {
        // Without a percent the Details map stays empty, which differs from a stored 0: the first
        // row then reports, while a share of 0 does not.
        engine::ValueMap details;
        if (percent) details["AppsFlyer"] = *percent;
        engine::FileUtils::getInstance()->writeValueMapToFile({{"Details", details}},
                                                              folder + "res/Files/AppConfig.plist");
        // The same path is rewritten for each row, so cached entries are dropped before loading,
        // or an earlier row's share could be used again.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ConfigManager::sharedConfigManager()->loadConfig();
        // Discards calls recorded so far, so the row's expectation sees just those of the launch.
        java.takeCalls();
    }

    AppsFlyerMediator& attribution = *AppsFlyerMediator::getMediator();
    SharedMediator& store = *SharedMediator::sharedMediator();
};

TEST_F(AttributionTest, EachInstallIsDrawnOnceAndKeepsItsAnswer) {
    const struct {
        const char* name;
        std::optional<int> percent;
        uint32_t draw;
        int trackBefore, notTrackBefore;
        bool reports;
        int trackAfter, notTrackAfter;
    } cases[] = {
        {"no share configured", std::nullopt, 99, 0, 0, true, 1, 0},
        {"everyone", 100, 99, 0, 0, true, 1, 0},
        {"nobody", 0, 0, 0, 0, false, 0, 1},
        {"inside the share", 50, 49, 0, 0, true, 1, 0},
        {"just outside the share", 50, 50, 0, 0, false, 0, 1},
        {"draw taken modulo 100", 50, 149, 0, 0, true, 1, 0},
        {"negative share", -5, 0, 0, 0, false, 0, 1},
        {"decided for, share now 0", 0, 0, 1, 0, true, 1, 0},
        {"decided against, share now 100", 100, 0, 0, 1, false, 0, 1},
        {"both flags: for wins", 0, 0, 1, 1, true, 1, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        configure(test.percent);
        // Both flags are written in each row because the previous row left its own answer in the
        // store.
        store.setIntForKey(test.trackBefore, "AppsFlyerShouldTrack");
        store.setIntForKey(test.notTrackBefore, "AppsFlyerShouldNotTrack");
        // The draw is compared with the share after modulo 100: with a share of 50, 149 becomes 49
        // and reports, while 50 does not.
        attribution.setRandomSource([draw = test.draw] { return draw; });

        attribution.tryTrackAppLaunch();
        EXPECT_EQ(java.takeCalls(), test.reports ? std::vector<std::string>{"appLunch()"} : std::vector<std::string>{});
        EXPECT_EQ(store.getIntForKey("AppsFlyerShouldTrack"), test.trackAfter);
        EXPECT_EQ(store.getIntForKey("AppsFlyerShouldNotTrack"), test.notTrackAfter);
    }
}

TEST_F(AttributionTest, ConfigureSetsTheServiceUp) {
    attribution.configure();
    EXPECT_THAT(java.takeCalls(), ElementsAre("configure()"));
}

} // namespace
