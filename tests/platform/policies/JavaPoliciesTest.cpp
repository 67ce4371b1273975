#include "JavaPolicyFixture.h"
#include "engine/time/TaskQueue.h"
#include "platform/InterstatialManager.h"
#include "platform/PlatformSettings.h"
#include "platform/RateusManager.h"

#include <filesystem>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// --- remote configuration ---------------------------------------------------

struct VersionCase {
    // Version codes are held as text: this one is put in the settings, the next is what Java
    // reports.
    const char* stored;
    const char* current;
    bool reset;
};

class ConfigVersionChange : public JavaPolicyFixture, public testing::WithParamInterface<VersionCase> {};

TEST_P(ConfigVersionChange, ResetsTheConfigurationOnlyForALaterVersionCode) {
    const VersionCase& c = GetParam();
    // The two copies differ only in their Source entry, which is how loadedSource() tells which
    // one the load picked.
    writePackaged(sampleConfig("packaged"));
    writeCached(sampleConfig("cached"));
    store()->setStringForKey("AppVersion", c.stored);
    // Ten seconds before the fixed clock, so 1699999990: a nonzero value lets a reset to 0 be told
    // from a time left alone.
    store()->setIntegerForKey("PREV_CONFIG_DOWNLOAD", static_cast<int>(kNow) - 10);
    java.answer("getAppVersion", c.current);

    ConfigManager::sharedConfigManager()->loadConfig();

    EXPECT_EQ(loadedSource(), c.reset ? "packaged" : "cached");
    // Without a reset the stored code stays as it was, so going from 10 back to 9 leaves 10 in the
    // settings.
    EXPECT_EQ(store()->getStringForKey("AppVersion"), c.reset ? c.current : c.stored);
    EXPECT_EQ(store()->getIntegerForKey("PREV_CONFIG_DOWNLOAD"), c.reset ? 0 : static_cast<int>(kNow) - 10);
}

// The codes have to be compared as numbers: as text "10" sorts before "9" and "100" before "99",
// so the first and last rows would fail. An empty stored code counts as earlier than 10, while an
// equal or lower current code keeps the cache.
INSTANTIATE_TEST_SUITE_P(Table, ConfigVersionChange,
                         testing::Values(VersionCase{"9", "10", true}, VersionCase{"10", "10", false},
                                         VersionCase{"10", "9", false}, VersionCase{"", "10", true},
                                         VersionCase{"99", "100", true}));

class ConfigThroughJava : public JavaPolicyFixture {
protected:
    // The load here must end on the cached copy, because the failing downloads below expect to
    // find it still in use.
    void SetUp() override {
        JavaPolicyFixture::SetUp();
        writePackaged(sampleConfig("packaged"));
        writeCached(sampleConfig("cached"));
        store()->setStringForKey("AppVersion", "1");
        store()->setIntegerForKey("PREV_CONFIG_DOWNLOAD", 0);
        ConfigManager::sharedConfigManager()->loadConfig();
    }

    // Set when the fixture is constructed, before SetUp runs. It must match the address the
    // manager requests, as the same string is used to serve the file and to check the call.
    const std::string url = PlatformSettings::configurationServer() + "/apps/Morvantis/android/AppConfig.plist";
    int callbacks = 0;
};

TEST_F(ConfigThroughJava, TheDownloadServiceWritesTheNewConfigurationWhichIsLoaded) {
    const std::string served = (root / "served.plist").string();
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(sampleConfig("downloaded"), served));
    java.serve(url, served);

    ConfigManager::sharedConfigManager()->downloadConfigFile([this] { ++callbacks; });
    // The request has to go out within the call itself, before any frame. StartsWith leaves the
    // second argument open.
    EXPECT_THAT(callsOf("downloadFIleFRromUrl"), ElementsAre(testing::StartsWith("downloadFIleFRromUrl(" + url + ", ")));
    // The callback must wait for a frame, even if the Java thread has already finished by now.
    EXPECT_EQ(callbacks, 0);
    settle();

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loadedSource(), "downloaded");
    // The cache has to hold the served bytes unchanged.
    EXPECT_EQ(readFile(ConfigManager::cachedConfigPath()), readFile(served));
}

TEST_F(ConfigThroughJava, AFailedDownloadKeepsTheCacheAndStillCallsBack) {
    // Taken before the request, so the comparison at the end also notices a cache that was
    // truncated or rewritten with equal values.
    const std::string cacheBytes = readFile(ConfigManager::cachedConfigPath());
    ConfigManager::sharedConfigManager()->downloadConfigFile([this] { ++callbacks; });  // nothing served: 404
    settle();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loadedSource(), "cached");
    EXPECT_EQ(readFile(ConfigManager::cachedConfigPath()), cacheBytes);
}

TEST_F(ConfigThroughJava, AThrowingDownloadServiceStillCallsBackOnTheNextFrame) {
    java.throwFrom("downloadFIleFRromUrl");
    ConfigManager::sharedConfigManager()->downloadConfigFile([this] { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
    // A plain frame is enough here: the callback must already be queued when the call into Java
    // fails, with no Java thread to wait for.
    javaside::runFrame();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loadedSource(), "cached");
}

// --- interstitials --------------------------------------------------------------

class InterstitialCounters : public JavaPolicyFixture {
protected:
    // Replaces the whole Interstitial section, so a moment that a case leaves out is absent
    // instead of falling back to the sample values. Can be called again within a case to change
    // the settings under running counters.
    void configureInterstitial(const engine::ValueMap& interstitial) {
        engine::ValueMap config = sampleConfig("cached");
        config["Interstitial"] = interstitial;
        writeCached(config);
        store()->setStringForKey("AppVersion", "1");
        ConfigManager::sharedConfigManager()->loadConfig();
    }
    // Which events of a series show an interstitial, and which kind.
    std::vector<std::string> shownAfter(int events, const std::function<void()>& event) {
        std::vector<std::string> shown;
        for (int i = 1; i <= events; ++i) {
            event();
            // Taking the calls after each event ties them to that event; a single read after the
            // loop would lose the positions.
            for (const std::string& call : java.takeCalls()) {
                // A prefix test: rfind with position 0 can match only at the start. The prefix is
                // shared by showIntertitialJNI and showIntertitialSecondaryJNI, so both kinds are
                // kept.
                if (call.rfind("showIntertitial", 0) == 0) shown.push_back(std::to_string(i) + " " + call);
            }
        }
        return shown;
    }

    // A member of its own instead of a shared manager, so counts it holds start anew with each
    // case.
    InterstatialManager counters;
};

TEST_F(InterstitialCounters, EachMomentShowsOnEveryCountthEvent) {
    using engine::ValueMap;
    // Count is the period and ShowSecondary picks the kind. A period of 3 shows at events 3, 6 and
    // 9, a period of 1 at each event, and 0 turns the moment off.
    configureInterstitial(ValueMap{{"On Enter", ValueMap{{"Count", 3}, {"ShowSecondary", 0}}},
                                   {"On Exit", ValueMap{{"Count", 1}, {"ShowSecondary", 1}}},
                                   {"On Start", ValueMap{{"Count", 0}, {"ShowSecondary", 0}}},
                                   {"On Stop", ValueMap{{"Count", 1}}}});
    EXPECT_THAT(shownAfter(9, [&] { counters.onEnter(); }),
                ElementsAre("3 showIntertitialJNI()", "6 showIntertitialJNI()", "9 showIntertitialJNI()"));
    EXPECT_THAT(shownAfter(2, [&] { counters.onExit(); }),
                ElementsAre("1 showIntertitialSecondaryJNI()", "2 showIntertitialSecondaryJNI()"));
    EXPECT_THAT(shownAfter(5, [&] { counters.onStart(); }), IsEmpty());
}

TEST_F(InterstitialCounters, TheStopMomentCountsScoresAndDropsTheExcess) {
    using engine::ValueMap;
    // Here the scores decide. The totals run 400, 800, 1100, which shows at run 3 and restarts;
    // then 900 and exactly 1000, which shows at run 5, so reaching the limit is enough.
    configureInterstitial(ValueMap{{"On Stop", ValueMap{{"Count", 1}, {"ScoreCount", 1000}, {"ShowSecondary", true}}}});
    const std::vector<int> runs = {400, 400, 300, 900, 100};
    std::size_t run = 0;
    // After 1100 the total restarts at 0, not 100: 900 more is not enough.
    EXPECT_THAT(shownAfter(5, [&] { counters.onStop(runs[run++]); }),
                ElementsAre("3 showIntertitialSecondaryJNI()", "5 showIntertitialSecondaryJNI()"));
}

TEST_F(InterstitialCounters, AStopMomentWithoutAScoreCountNeverShows) {
    using engine::ValueMap;
    // Count alone must not trigger this moment: with no ScoreCount even a score of 1000000 shows
    // nothing.
    configureInterstitial(ValueMap{{"On Stop", ValueMap{{"Count", 1}, {"ShowSecondary", 0}}}});
    EXPECT_THAT(shownAfter(3, [&] { counters.onStop(1000000); }), IsEmpty());
}

TEST_F(InterstitialCounters, AReloadedConfigurationAppliesAtOnce) {
    using engine::ValueMap;
    configureInterstitial(ValueMap{{"On Enter", ValueMap{{"Count", 5}, {"ShowSecondary", 0}}}});
    counters.onEnter();
    counters.onEnter();
    // The two events already counted must survive the reload. With the new period of 3 the next
    // event is the third and shows; a counter set back to 0 would stay silent.
    configureInterstitial(ValueMap{{"On Enter", ValueMap{{"Count", 3}, {"ShowSecondary", 0}}}});
    // The leading 1 is the position within this series, not the counter. An interstitial shown by
    // the two earlier events would also turn up in this first read and make the list too long.
    EXPECT_THAT(shownAfter(1, [&] { counters.onEnter(); }), ElementsAre("1 showIntertitialJNI()"));
}

// --- rate-us answers ------------------------------------------------------------

struct RateAnswerCase {
    int button;
    // The exact sendEvent calls expected, in order; an empty list means that nothing may be
    // reported.
    std::vector<std::string> events;
    bool opensStorePage;
};

class RateusAnswersThroughJava : public JavaPolicyFixture, public testing::WithParamInterface<RateAnswerCase> {};

TEST_P(RateusAnswersThroughJava, ReportTheAnswerAndOpenTheStorePageOnlyForRate) {
    // The store page address is built from this package name, so the expected openUrl call below
    // ends with it.
    java.answer("getpackageName", "com.example.submarine");
    // The second argument, 25, must not leak into the reports: the expected events end in 0.
    RateusManager::sharedManager()->rateUsMenuAction(GetParam().button, 25);
    const auto calls = java.takeCalls();
    std::vector<std::string> events, pages;
    for (const std::string& call : calls) {
        // Only reports and opened pages are compared; other bridge calls may occur without failing
        // the case.
        if (call.rfind("sendEvent(", 0) == 0) events.push_back(call);
        if (call.rfind("openUrl(", 0) == 0) pages.push_back(call);
    }
    EXPECT_EQ(events, GetParam().events);
    if (GetParam().opensStorePage) {
        EXPECT_THAT(pages, ElementsAre("openUrl(" + PlatformSettings::appDetailsPrefix() + "com.example.submarine)"));
    } else {
        EXPECT_THAT(pages, IsEmpty());
    }
}

// Button 1 reports Rate and opens the page, 2 reports Later, and 0 does neither.
INSTANTIATE_TEST_SUITE_P(Table, RateusAnswersThroughJava,
                         testing::Values(RateAnswerCase{1, {"sendEvent(AlertView, Rateus, Rate, 0)"}, true},
                                         RateAnswerCase{2, {"sendEvent(AlertView, Rateus, Later, 0)"}, false},
                                         RateAnswerCase{0, {}, false}));

// --- featured-app splash ------------------------------------------------------

class SplashThroughJava : public JavaPolicyFixture {
protected:
    // The answers are given after the base set-up, because that one resets the Java side first.
    // The banner is reported as showing so that a case can see it being hidden.
    void SetUp() override {
        JavaPolicyFixture::SetUp();
        java.serve("https://splash.example.com/featured-hd.png", picturePath);
        java.answer("isBanerViewShowed", "true");
    }
    // Enters through the native method that Java calls for a key press, then runs a frame so that
    // the press is handled.
    void pressBackKey() {
        java.callNative("com/event/back/button/BackButtonEventNative", "didPressBackBattonNative", {});
        javaside::runFrame();
    }
    // Shows the splash as the first back key after start does: download first.
    void showFirstSplash() {
        pressBackKey();
        settle();
        ASSERT_EQ(splashes().size(), 1u);
        // Drops the calls made by the download and the showing, so a case sees only what its own
        // actions cause.
        java.takeCalls();
    }
};

TEST_F(SplashThroughJava, InitRegistersForTheBackKeyAndPreparesThePicturesFolder) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "featuredApp/";
    // The folder must be gone beforehand, or its existence at the end would not prove that init()
    // had it created.
    std::filesystem::remove_all(folder);
    manager->init();
    // Checks that these calls are among those made, in whatever order.
    EXPECT_THAT(java.takeCalls(), testing::IsSupersetOf(std::vector<std::string>{
                                     "inicializeBackButton(false, true, true)", "isFileExsitsWithPath(" + folder + ")",
                                     "createDirectoryAtPath(" + folder + ")"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SplashThroughJava, ALowResolutionDeviceAsksForTheSmallPicture) {
    // Has to be answered before init(), which picks the picture size.
    java.answer("isSdDevice", "true");
    manager->init();
    // The second init() checks that repeating it adds no second copy of the search path.
    manager->init();
    EXPECT_EQ(manager->getPictureURL(), "https://splash.example.com/featured-sd.png");
    const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), (root / "res/FApp-sd/").string()), 1);
}

TEST_F(SplashThroughJava, TheBackKeyDownloadsThePictureAndShowsItOnce) {
    pressBackKey();
    EXPECT_THAT(callsOf("downloadFIleFRromUrl"),
                ElementsAre(testing::StartsWith("downloadFIleFRromUrl(https://splash.example.com/featured-hd.png, ")));
    EXPECT_TRUE(splashes().empty()) << "nothing shows before the download has arrived";

    // Pressed again while the picture may still be on its way: whichever of
    // the two reports the frame takes first, one download and one splash.
    pressBackKey();
    settle();
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(readFile(manager->getPicturePath()), readFile(picturePath));
    const auto calls = java.takeCalls();
    // The first download was already taken from the record above, so 0 here means that the second
    // press started no other one.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("downloadFIleFRromUrl(", 0) == 0; }),
              0);
    EXPECT_THAT(calls, testing::Contains("sendView(Featured App)"));
    EXPECT_THAT(calls, testing::Contains("setVisibleAdmobJNI(false, false)")) << "the banner is hidden";

    pressBackKey();  // while shown: nothing more
    EXPECT_EQ(splashes().size(), 1u);
    EXPECT_THAT(callsOf("downloadFIleFRromUrl"), IsEmpty());
}

struct ButtonCase {
    const char* name;
    // A function instead of a point: the table is built before a fixture is set up, while the
    // position is asked for once the splash is showing.
    engine::Vec2 (*where)();
    const char* event;
    bool opensApp;
};

class SplashAnswers : public SplashThroughJava, public testing::WithParamInterface<ButtonCase> {};

TEST_P(SplashAnswers, ReportTheChoiceOpenTheStorePageForYesAndClose) {
    showFirstSplash();
    const engine::Vec2 at = GetParam().where();
    tap(at.x, at.y);
    const auto calls = java.takeCalls();
    EXPECT_THAT(calls, testing::Contains(GetParam().event));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "openUrl(https://store.example.com/featured)"),
              GetParam().opensApp ? 1 : 0);
    EXPECT_TRUE(splashes().empty());
    // The scene's own button must work again once the splash has closed.
    EXPECT_TRUE(sceneButton->isEnabled());

    // One frame lets the closing finish before the next key press.
    runFrames(1);
    pressBackKey();  // closed: the back key shows it again at once, from disk
    EXPECT_EQ(splashes().size(), 1u);
    EXPECT_THAT(callsOf("downloadFIleFRromUrl"), IsEmpty());
}

// A tap at (900, 40), outside the buttons, counts as Yes: same event with value 1, and the store
// page opens.
INSTANTIATE_TEST_SUITE_P(
    Table, SplashAnswers,
    testing::Values(ButtonCase{"No", &SplashFixture::noButton, "sendEvent(Featured App, Button, NO, 0)", false},
                    ButtonCase{"Yes", &SplashFixture::yesButton, "sendEvent(Featured App, Button, YES, 1)", true},
                    ButtonCase{"Outside", [] { return engine::Vec2(900, 40); }, "sendEvent(Featured App, Button, YES, 1)",
                               true}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

} // namespace
