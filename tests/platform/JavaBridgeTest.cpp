/*
 * Exercises the bridge from C++ to Java against a recording Java side. Tests call the mediator or
 * the wrappers directly, then compare the text of the recorded calls, the converted return values
 * and the log lines under the bridge's tag. Answers and exceptions are set by Java method name
 * before the call that should meet them. Taking the recorded calls also empties the record, so a
 * test can check several steps in turn. Further cases cover a thread the JVM does not know and the
 * trace file.
 */
#include "JavaTest.h"

#include "engine/base/Trace.h"
#include "platform/SharedMediator.h"
#include "platform/android/JavaBridge.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

SharedMediator& mediator() { return *SharedMediator::sharedMediator(); }

using JavaBridgeTest = JavaTest;

// One table row: an action on the mediator and the Java calls it should leave, in order. An empty
// list means that nothing may reach Java.
struct CallCase {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> expected;
};

TEST_F(JavaBridgeTest, SharedMediatorConvertsItsArgumentsForJava) {
    const std::vector<CallCase> cases = {
        {"value truncated down", [] { mediator().sendEvent("Gameplay", "Level", "3", 2.9f); },
         {"sendEvent(Gameplay, Level, 3, 2)"}},
        {"negative value truncated up", [] { mediator().sendEvent("Gameplay", "Level", "3", -2.9f); },
         {"sendEvent(Gameplay, Level, 3, -2)"}},
        {"whole value", [] { mediator().sendEvent("Gameplay", "Level", "3", 1.0f); },
         {"sendEvent(Gameplay, Level, 3, 1)"}},
        {"achievement progress", [] { mediator().reportAchievement("distance", 99.9f); },
         {"incrementAchievement(distance, 99)"}},
        {"score above 32 bits", [] { mediator().reportScore(0x100000005LL, "total"); }, {"submitScore(total, 5)"}},
        {"score with the low sign bit", [] { mediator().reportScore(0xFFFFFFFFLL, "total"); },
         {"submitScore(total, -1)"}},
        {"negative score", [] { mediator().reportScore(-3, "total"); }, {"submitScore(total, -3)"}},
        {"score without leaderboard", [] { mediator().reportScore(7); }, {}},
        {"dispatch period", [] { mediator().setSyncInterval(30.9); }, {"setDispatchPeriod(30)"}},
        {"screen view", [] { mediator().trackView("Main Menu"); }, {"sendView(Main Menu)"}},
        {"one leaderboard", [] { mediator().showLeaderboard("total"); }, {"showLeaderboard(total)"}},
        {"all leaderboards", [] { mediator().showLeaderboard(); }, {"showLeaderboards()"}},
        {"vibration", [] { mediator().vibrate(); mediator().startVibrate(); mediator().stopVibrate(); },
         {"vibration()", "startVibration()", "stopVibration()"}},
        {"folder", [] { mediator().createDirectoryAtPath("/tmp/featuredApp-test/"); },
         {"createDirectoryAtPath(/tmp/featuredApp-test/)"}},
    };
    for (const CallCase& test : cases) {
        SCOPED_TRACE(test.name);
        test.call();
        // Taking the calls clears them for the next row, so a stray extra call fails in the row
        // that made it.
        EXPECT_EQ(java.takeCalls(), test.expected);
    }
}

// A wrong class, name, signature or argument order in any row would only
// show on a device.
TEST_F(JavaBridgeTest, EveryWrapperFindsItsJavaMethodAndPassesItsArguments) {
    // Each row pairs a wrapper with the recorded form of its Java call. Distinct arguments such as
    // "c", "a", "l" expose a swapped order, and negative numbers expose a lost sign. Return values
    // are ignored here. A new wrapper needs a row with the Java method's own name, which often
    // differs from the C++ one.
    const struct {
        std::function<void()> call;
        const char* expected;
    } wrappers[] = {
        {[] { isSignedInAndroid(); }, "isSignedIn()"},
        {[] { signInAndroid(); }, "gameServicesSignIn()"},
        {[] { signOutAndroid(); }, "gameServicesSignOut()"},
        {[] { submitScoreAndroid("b", -2); }, "submitScore(b, -2)"},
        {[] { unlockAchievementAndroid("a"); }, "unlockAchievement(a)"},
        {[] { incrementAchievementAndroid("a", 3); }, "incrementAchievement(a, 3)"},
        {[] { showAchievementsAndroid(); }, "showAchievements()"},
        {[] { showLeaderboardsAndroid(); }, "showLeaderboards()"},
        {[] { showLeaderboardAndroid("b"); }, "showLeaderboard(b)"},
        {[] { saveUserInfo("a", "b"); }, "saveUserInfo(a, b)"},
        {[] { loadUserInfo("a"); }, "loadSavedUserInfo(a)"},
        {[] { SynchronizedAndroid(); }, "Synchronized()"},
        {[] { setFloatAndroidForKey("k", 1.5f); }, "setFloatForKey(k, 1.5)"},
        {[] { getFloatAndroidForKey("k"); }, "getFloatForKey(k)"},
        {[] { setIntAndroidForKey("k", -4); }, "setIntegerForKey(k, -4)"},
        {[] { getIntAndroidForKey("k"); }, "getIntegerForKey(k)"},
        {[] { getLevelPath(); }, "getLevelPath()"},
        {[] { getLocalizationStringAndroid("k"); }, "getStringResourceByName(k)"},
        {[] { getpackageName(); }, "getpackageName()"},
        {[] { getLocalizedStringAndroid("k"); }, "getLocalizedString(k)"},
        {[] { showIntertitialJNI(); }, "showIntertitialJNI()"},
        {[] { showIntertitialSecondaryAndroid(); }, "showIntertitialSecondaryJNI()"},
        {[] { setVisibleAdmobJNI(true, false); }, "setVisibleAdmobJNI(true, false)"},
        {[] { isBanerViewShowedAndroid(); }, "isBanerViewShowed()"},
        {[] { playVungleVideoAndroid(); }, "vunglePlayVideo()"},
        {[] { isVungleAvailabilityAndroid(); }, "isVungleAvailability()"},
        {[] { loadRewardVideoAndroid(); }, "loadRewardedVideoAd()"},
        {[] { playRewardVideoAndroid(); }, "playRewardVideoAds()"},
        {[] { isRewardVideoAvailabilityAndroid(); }, "isRewardVideoAdsAvailable()"},
        {[] { playUnityVideoAndroid(); }, "unityVideoPlay()"},
        {[] { isUnityAvailabilityAndroid(); }, "isUnityAvailability()"},
        {[] { playColoneVideoAndroid(); }, "colonePlayVideo()"},
        {[] { isColoneAvailabilityAndroid(); }, "isColoneAvailability()"},
        {[] { getContentsOfDirectoryAtPathAndroid("p"); }, "getContentsOfDirectoryAtPath(p)"},
        {[] { getAppVersionAndroid(); }, "getAppVersion()"},
        {[] { isSdDeviceAndroid(); }, "isSdDevice()"},
        {[] { vibrationAndroid(); }, "vibration()"},
        {[] { vibrationStartAndroid(); }, "startVibration()"},
        {[] { vibrationStopAndroid(); }, "stopVibration()"},
        {[] { sendEventAnalitics("c", "a", "l", -3); }, "sendEvent(c, a, l, -3)"},
        {[] { sendViewAnalitics("s"); }, "sendView(s)"},
        {[] { setDispatchPeriod(6); }, "setDispatchPeriod(6)"},
        {[] { dispatch(); }, "dispatch()"},
        {[] { shareGooglePlus(); }, "shareGooglePlus()"},
        {[] { sentMailAndroid(); }, "sendEmail()"},
        {[] { openUrlAndroid("u"); }, "openUrl(u)"},
        {[] { zipFileDownload("z"); }, "downloadZipFile(z)"},
        {[] { createDirectoryAtPathAndroid(""); }, "createDirectoryAtPath()"},
        {[] { isFileExitsAndroid("/"); }, "isFileExsitsWithPath(/)"},
        {[] { savePhotoToAlbom("p"); }, "savePhotoToAlbom(p)"},
        {[] { sharePhoto("p"); }, "sharePhoto(p)"},
        {[] { showAlertDialogAndroid("t", "m", "a", "b", "c", nullptr); }, "showAlertMessage(t, m, a, b, c)"},
        {[] { androidConfigure(); }, "configure()"},
        {[] { androidAppLunch(); }, "appLunch()"},
        {[] { showMoreAndFeaturedAppVariable(false, true, nullptr); }, "inicializeBackButton(false, true, false)"},
        {[] { showCustumMoreApp(); }, "showMoreAppUsingBackButton()"},
        {[] { shareFacebook(); }, "shareFacebook()"},
        {[] { shareOnFacebookWithHashtagAndroid("#h"); }, "shareOnFacebookWithHashtag(#h)"},
        {[] { faceBookInvate(); }, "faceBookInvate()"},
        {[] { achievedLevelAndroid(7); }, "achievedLevel(7)"},
        {[] { completedTutorialAndroid(); }, "completedTutorial()"},
        {[] { unlockedAchievementAndroid("a"); }, "unlockedAchievement(a)"},
        {[] { logEventAndroid("e"); }, "logEvent(e)"},
        {[] { spendCoinsAndroid(9); }, "spendCoins(9)"},
    };
    std::vector<std::string> expected;
    // The wrappers run in one go, with the expected text collected alongside, so the final
    // comparison also covers their order.
    for (const auto& wrapper : wrappers) {
        wrapper.call();
        expected.push_back(wrapper.expected);
    }
    const std::vector<std::string> calls = java.takeCalls();
    // The count is compared separately from the contents, so a lost or doubled call shows as a
    // plain number beside the long list difference.
    EXPECT_EQ(calls.size(), std::size(wrappers));
    EXPECT_EQ(calls, expected);
    // A lookup that fails is logged with a message beginning "Failed". This loop therefore names
    // the class or method that was not found, where the list above just shows a missing call.
    for (const engine::AndroidLogLine& line : engine::takeAndroidLog()) {
        EXPECT_FALSE(line.message.starts_with("Failed")) << line.message;
    }
}

TEST_F(JavaBridgeTest, SpendingCoinsIsNotedInTheEngineLogFirst) {
    ::testing::internal::CaptureStderr();
    spendCoinsAndroid(3);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("spendCoins 1\n"));
    EXPECT_THAT(java.takeCalls(), ElementsAre("spendCoins(3)"));
}

// Answers are set as text and come back in the type of the wrapper: "true" as a bool, "7" as a
// number equal to 7.0f, "2.5" as a float. The names used to set them are the Java ones, not those
// of the C++ wrappers.
TEST_F(JavaBridgeTest, SharedMediatorReturnsWhatJavaAnswers) {
    java.answer("getAppVersion", "10");
    java.answer("isSdDevice", "true");
    java.answer("isSignedIn", "true");
    java.answer("getIntegerForKey", "7");
    java.answer("getLevelPath", "levels/hd");
    EXPECT_EQ(mediator().getAppVersion(), "10");
    EXPECT_TRUE(mediator().isSDDevices());
    EXPECT_TRUE(mediator().authenticated());
    EXPECT_EQ(getIntAndroidForKey("coins"), 7.0f);
    EXPECT_EQ(getLevelPath(), "levels/hd");
    // Checks that the five queries went to Java in the order made, one call apiece, with the key
    // passed along.
    EXPECT_THAT(java.takeCalls(), ElementsAre("getAppVersion()", "isSdDevice()", "isSignedIn()",
                                              "getIntegerForKey(coins)", "getLevelPath()"));

    java.answer("getFloatForKey", "2.5");
    java.answer("loadSavedUserInfo", "Ann");
    java.answer("getStringResourceByName", "Play");
    EXPECT_EQ(getFloatAndroidForKey("volume"), 2.5f);
    EXPECT_EQ(loadUserInfo("name"), "Ann");
    EXPECT_EQ(getLocalizationStringAndroid("play"), "Play");
}

// Opening the store page takes two Java calls: the package name is asked for first, then appended
// to the fixed prefix. An empty name does not stop the second call; the address then simply ends
// after the equals sign.
TEST_F(JavaBridgeTest, StorePageIsThePrefixAndThePackageName) {
    java.answer("getpackageName", "com.maker.car");
    mediator().openRateus();
    EXPECT_THAT(java.takeCalls(),
                ElementsAre("getpackageName()", "openUrl(https://store.example.com/store/apps/details?id=com.maker.car)"));

    java.answer("getpackageName", "");
    mediator().openRateus();
    EXPECT_THAT(java.takeCalls(),
                ElementsAre("getpackageName()", "openUrl(https://store.example.com/store/apps/details?id=)"));
}

// A comma ends a name rather than separating two, so a trailing comma adds no empty entry.
// "a.mp3,b.mp3," gives two names, "a.mp3,,b.mp3" gives three with an empty one in the middle, and
// "," alone gives a single empty name. An empty answer gives an empty list, not a list with one
// empty name.
TEST_F(JavaBridgeTest, FolderListingSplitsAtEveryComma) {
    const struct {
        const char* answer;
        std::vector<std::string> names;
    } cases[] = {
        {"a.mp3,b.mp3", {"a.mp3", "b.mp3"}},
        {"a.mp3,,b.mp3", {"a.mp3", "", "b.mp3"}},
        {"a.mp3,b.mp3,", {"a.mp3", "b.mp3"}},
        {",a.mp3", {"", "a.mp3"}},
        {"", {}},
        {",", {""}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        java.answer("getContentsOfDirectoryAtPath", test.answer);
        EXPECT_EQ(mediator().getContentsOfDirectoryAtPath("sounds"), test.names);
        EXPECT_THAT(java.takeCalls(), ElementsAre("getContentsOfDirectoryAtPath(sounds)"));
    }
}

TEST_F(JavaBridgeTest, LocalisationKeyArrivesWholeAndTheTextComesBackAsUtf8) {
    std::string key;
    // Builds a key of exactly 200 characters by cycling through the alphabet. A key cut short or
    // with a piece missing would differ visibly in the recorded call.
    for (int i = 0; key.size() < 200; ++i) key += static_cast<char>('a' + i % 26);
    java.answer("getLocalizedString", "Größe");
    EXPECT_EQ(mediator().getLocalizationString(key.c_str()), "Größe");
    EXPECT_THAT(java.takeCalls(), ElementsAre("getLocalizedString(" + key + ")"));

    // The key takes the other direction: its non-ASCII letter has to survive the trip to Java, as
    // the answer's letters survived the way back.
    mediator().getLocalizationString("höhe");
    EXPECT_THAT(java.takeCalls(), ElementsAre("getLocalizedString(höhe)"));
}

// Two calls go through Java, but one line is expected under the bridge's tag: the file check
// leaves none. Code that reads this log to follow calls will therefore miss the engine's lookups.
TEST_F(JavaBridgeTest, EveryBridgeLookupIsAnnouncedButNotTheEngineOnes) {
    mediator().getAppVersion();
    mediator().isFileExist("/nowhere");
    EXPECT_THAT(loggedUnder("AndroidMediator"), ElementsAre("methods == >>  getAppVersion"));
}

// The three lines fix the sequence: the note before the lookup, the lookup's own announcement,
// then the note that the method was found.
TEST_F(JavaBridgeTest, SignInQueryNotesItsCallAndItsFoundMethod) {
    mediator().authenticated();
    EXPECT_THAT(loggedUnder("AndroidMediator"),
                ElementsAre("call From java isSignedIn", "methods == >>  isSignedIn", "Found call From java isSignedIn"));
}

// A throwing Java method must leave the C++ caller with a usable result. The answer "12" is set
// but the exception wins, so the version falls back to "1"; a method without a result just
// returns, and the download reports false.
TEST_F(JavaBridgeTest, JavaExceptionIsLoggedClearedAndGivesTheDefault) {
    java.answer("getAppVersion", "12");
    java.throwFrom("getAppVersion");
    java.throwFrom("sendView");
    java.throwFrom("downloadFIleFRromUrl");
    EXPECT_EQ(mediator().getAppVersion(), "1");
    mediator().trackView("Shop");
    EXPECT_FALSE(downloadFileFromUrl("file:///nowhere", "/tmp/nowhere", 4));

    // The next call finds no exception pending.
    java.answer("isSdDevice", "true");
    // JNI forbids most calls while an exception is pending, so a real answer here shows that the
    // earlier three were cleared.
    EXPECT_TRUE(mediator().isSDDevices());
    EXPECT_THAT(java.takeCalls(), ElementsAre("getAppVersion()", "sendView(Shop)",
                                              "downloadFIleFRromUrl(file:///nowhere, /tmp/nowhere, 4)",
                                              "isSdDevice()"));
    std::vector<std::string> exceptions;
    // Lookup announcements share the same tag, so the exception lines are picked out by how they
    // begin. Their order follows the three throwing calls.
    for (const std::string& message : loggedUnder("AndroidMediator")) {
        if (message.starts_with("Java exception")) exceptions.push_back(message);
    }
    EXPECT_THAT(exceptions,
                ElementsAre("Java exception in getAppVersion: java.lang.IllegalStateException: getAppVersion failed on purpose",
                            "Java exception in sendView: java.lang.IllegalStateException: sendView failed on purpose",
                            "Java exception in downloadFIleFRromUrl: java.lang.IllegalStateException: "
                            "downloadFIleFRromUrl failed on purpose"));
}

// A JNI environment belongs to one thread, and a fresh std::thread has none. The wrapper must
// attach the thread before it can call Java, and the answer must still come back through it.
TEST_F(JavaBridgeTest, ThreadThatWasNotAttachedIsAttachedForTheCall) {
    java.answer("isSdDevice", "true");
    bool lowResolution = false;
    std::thread caller([&] { lowResolution = isSdDeviceAndroid(); });
    // Joining before the result is read makes the plain bool safe to share between the two
    // threads.
    caller.join();
    EXPECT_TRUE(lowResolution);
    EXPECT_THAT(java.takeCalls(), ElementsAre("isSdDevice()"));
}

// Each analytics action leaves two trace lines: the analytics entry first, then the Java call that
// carries it. Two actions therefore give four lines, with the view's pair at indexes 2 and 3. The
// float 1.0 appears as the whole number 1 in both forms.
TEST_F(JavaBridgeTest, TraceRecordsJavaCallsAndAnalytics) {
    const std::string path = folder + "trace.jsonl";
    ASSERT_TRUE(engine::trace::open(path));
    mediator().sendEvent("Gameplay", "LevelComplete", "4", 1.0f);
    mediator().trackView("Results");
    // The trace is closed before the file is opened for reading, so that what was recorded is
    // complete on disk.
    engine::trace::close();

    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    // This stops the test on a wrong count, because the checks below index the first four lines
    // directly.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], HasSubstr(R"("event":"analytics","kind":"event","category":"Gameplay",)"
                                    R"("action":"LevelComplete","label":"4","value":1)"));
    EXPECT_THAT(lines[1], HasSubstr(R"("event":"java","class":"com/google/analytics/GoogleAnalyticsApp",)"
                                    R"("method":"sendEvent","arg1":"Gameplay","arg2":"LevelComplete","arg3":"4","arg4":1)"));
    EXPECT_THAT(lines[2], HasSubstr(R"("event":"analytics","kind":"view","screen":"Results")"));
    EXPECT_THAT(lines[3], HasSubstr(R"("method":"sendView","arg1":"Results")"));
}

} // namespace
