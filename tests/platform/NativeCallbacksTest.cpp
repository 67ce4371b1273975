/*
 * Follows answers in the other direction, from Java natives to C++ receivers. A native called on
 * the Java side does not reach its receiver at once: the answer waits until a frame runs, and the
 * receiver is looked up then. Tests therefore call natives, check that nothing was heard, run a
 * frame and check what arrived. Downloads add a step, because Java's own threads must finish
 * before the frame that delivers their reports. Alerts and downloads also have lifetimes and ids
 * that late answers must respect.
 */
#include "JavaTest.h"

#include "engine/base/AutoreleasePool.h"
#include "platform/DownloadManager.h"
#include "platform/FacebookMediator.h"
#include "platform/FeaturedAppDelegate.h"
#include "platform/GameAdsManager.h"
#include "platform/NativeAlertView.h"
#include "platform/android/JavaBridge.h"

#include <gmock/gmock.h>

#include <fstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Hears every answer the natives can deliver, in arrival order.
struct Receiver : GameAdsManagerDelegate, FacebookMediatorDelegate, FeaturedAppDelegate, NativeAlertViewDelegate {
    // One list for the four interfaces, so that the order between different kinds of answers can
    // be compared too.
    std::vector<std::string> heard;

    void videoAdsCompleted(bool completed) override { heard.push_back(completed ? "video watched" : "video skipped"); }
    void interstitialDidDismissScreen() override { heard.push_back("interstitial dismissed"); }
    void interstitialDidFail() override { heard.push_back("interstitial failed"); }
    void facebookShareDidComplete(bool success) override { heard.push_back(success ? "shared" : "not shared"); }
    void facebookInviteDidComplete(bool success) override { heard.push_back(success ? "invited" : "not invited"); }
    void shouldShowFeaturedApp() override { heard.push_back("back key"); }
    void clickedAlertViewAtButtonIndex(NativeAlertView* alert, int buttonIndex) override {
        // The text records whether an alert object came with the answer, so a null alert shows up
        // as a different string.
        heard.push_back((alert ? "alert button " : "no alert, button ") + std::to_string(buttonIndex));
    }
};

class NativeCallbacksTest : public JavaTest {
protected:
    // The managers and the back key registration outlive the fixture and hold a pointer to its
    // receiver. They are cleared here, before the receiver is destroyed, or a later test's frame
    // could call into a dead object.
    void TearDown() override {
        GameAdsManager::getInstace()->setDelegate(nullptr);
        FacebookMediator::getInstance()->setDelegate(nullptr);
        showMoreAndFeaturedAppVariable(false, false, nullptr);
        JavaTest::TearDown();
    }

    Receiver receiver;
};

// Mixes natives of several classes to show a single queue: the order of arrival holds across them.
// The flags arrive as integers and a non-zero value counts as true, so 2 means a watched video and
// 0 a skipped one.
TEST_F(NativeCallbacksTest, AnswersFromSeveralJavaThreadsRunInOrderOnlyAtTheNextFrame) {
    GameAdsManager::getInstace()->setDelegate(&receiver);
    FacebookMediator::getInstance()->setDelegate(&receiver);
    java.callNative("com/video/ads/RewardedVideoNative", "setRewardVideoNative", {2});
    java.callNative("com/google/ads/ADSHelperNative", "interstitialDidFail", {});
    java.callNative("com/facebook/FaceBookNative", "facebookShareDidComplete", {0});
    java.callNative("com/google/ads/ADSHelperNative", "interstitialDidDismissScreen", {});
    java.callNative("com/facebook/FaceBookNative", "facebookInviteDidComplete", {1});
    java.callNative("com/video/ads/VungleNative", "setVungleNative", {0});
    // The calls have returned by now, yet the receiver must not have been run on the Java threads.
    EXPECT_THAT(receiver.heard, IsEmpty());

    javaside::runFrame();
    EXPECT_THAT(receiver.heard, ElementsAre("video watched", "interstitial failed", "not shared",
                                            "interstitial dismissed", "invited", "video skipped"));
}

// The receiver is checked when the frame runs, not when the native is called. The first answer
// arrives while one is set and is still dropped, because it is gone by the frame.
TEST_F(NativeCallbacksTest, AnswerWithoutReceiverAtItsFrameIsDropped) {
    GameAdsManager::getInstace()->setDelegate(&receiver);
    java.callNative("com/video/ads/RewardedVideoNative", "setRewardVideoNative", {1});
    // The screen that asked went away before the frame.
    GameAdsManager::getInstace()->setDelegate(nullptr);
    java.callNative("com/video/ads/UnityNative", "setUnityNative", {1});
    java.callNative("com/video/ads/ColoneNative", "setColoneNative", {1});
    // No back key receiver was registered in this test, so this answer must pass without effect as
    // well.
    java.callNative("com/event/back/button/BackButtonEventNative", "didPressBackBattonNative", {});
    javaside::runFrame();
    EXPECT_THAT(receiver.heard, IsEmpty());
}

TEST_F(NativeCallbacksTest, VideoNativesOfTwoNetworksNoteTheirArrivalInTheEngineLog) {
    GameAdsManager::getInstace()->setDelegate(&receiver);
    java.callNative("com/video/ads/VungleNative", "setVungleNative", {1});
    java.callNative("com/video/ads/UnityNative", "setUnityNative", {1});
    java.callNative("com/video/ads/ColoneNative", "setColoneNative", {1});
    ::testing::internal::CaptureStderr();
    // The notes are written while the frame runs, not when Java calls in, which is why they fall
    // inside the capture. Three networks answer, but two leave a line and the receiver hears one
    // report.
    javaside::runFrame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Java_com_video_ads_VungleNative_setVungleNative\n"
              "Java_com_video_ads_UnityNative_setUnityNative\n");
    EXPECT_THAT(receiver.heard, ElementsAre("video watched"));
}

TEST_F(NativeCallbacksTest, BackKeyReachesTheRegisteredReceiver) {
    showMoreAndFeaturedAppVariable(true, false, &receiver);
    // The third value tells Java whether a receiver was given: true here, false when the pointer
    // is null.
    EXPECT_THAT(java.takeCalls(), ElementsAre("inicializeBackButton(true, false, true)"));
    java.callNative("com/event/back/button/BackButtonEventNative", "didPressBackBattonNative", {});
    javaside::runFrame();
    EXPECT_THAT(receiver.heard, ElementsAre("back key"));
}

// The caller drops the returned pointer, as game code may. The alert has to stay alive on its own
// until the answer arrives, and must be let go afterwards.
TEST_F(NativeCallbacksTest, AlertLivesUntilItsAnswerWithoutItsCreatorHoldingIt) {
    NativeAlertView::createWithTitlesAndDelegate("Rate", "Like it?", "Yes", "Later", "No", &receiver);
    EXPECT_THAT(java.takeCalls(), ElementsAre("showAlertMessage(Rate, Like it?, Yes, Later, No)"));
    // Draining releases what the pool still holds, as the end of a frame would. If the pool were
    // the alert's sole owner, the answer below would find nothing.
    engine::AutoreleasePool::current().drain();

    java.callNative("com/alert/message/AlertMessageHelperNative", "setMessageInfo", {2});
    javaside::runFrame();
    EXPECT_THAT(receiver.heard, ElementsAre("alert button 2"));

    // Answered: a repeated answer finds no alert to reach.
    java.callNative("com/alert/message/AlertMessageHelperNative", "setMessageInfo", {1});
    javaside::runFrame();
    EXPECT_THAT(receiver.heard, ElementsAre("alert button 2"));
}

// One alert at a time waits for an answer. Creating the second replaces the first, whose receiver
// hears nothing, even though its alert was not answered.
TEST_F(NativeCallbacksTest, NewerAlertTakesTheAnswer) {
    Receiver first;
    NativeAlertView::createWithTitlesAndDelegate("One", "", "Ok", "", "", &first);
    NativeAlertView::createWithTitlesAndDelegate("Two", "", "Ok", "", "", &receiver);
    // With the pool emptied, the answer depends on the reference kept for the waiting alert alone.
    engine::AutoreleasePool::current().drain();
    java.callNative("com/alert/message/AlertMessageHelperNative", "setMessageInfo", {0});
    javaside::runFrame();
    EXPECT_THAT(first.heard, IsEmpty());
    EXPECT_THAT(receiver.heard, ElementsAre("alert button 0"));
}

class DownloadNativesTest : public JavaTest {
protected:
    void SetUp() override {
        JavaTest::SetUp();
        source = folder + "source.plist";
        copy = folder + "copy.plist";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a download can read it.
        std::ofstream(source) << "<plist/>";
    }

    // Lets the Java side's threads finish, then the frame that delivers.
    void finishDownloads() {
        // Waiting comes first: a frame run while a Java thread is still working could pass before
        // its report is queued, and the completion would be missed.
        java.awaitJavaThreads();
        javaside::runFrame();
    }

    DownloadManager& downloads = *DownloadManager::sharedManager();
    std::string source, copy;
};

// Returns the whole file, or an empty string if it cannot be opened, so a missing copy shows in
// the event text instead of stopping the test.
std::string contentOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The completion itself reads the copy, which proves that the content was there when it ran, not
// merely by the end of the test.
TEST_F(DownloadNativesTest, FileIsWrittenBeforeTheCompletionArrives) {
    java.serve("https://files.example.com/config", source);
    std::vector<std::string> events;
    DMRequest* request = downloads.sendRequest(
        "https://files.example.com/config", copy,
        [&](DMRequest*, bool success, int) {
            events.push_back(std::string(success ? "done: " : "failed: ") + contentOf(copy));
        },
        [&](DMRequest*, float percent) { events.push_back("progress " + std::to_string(percent)); });
    // The request's id travels to Java as the third argument; reports carry it back so that they
    // find their request.
    EXPECT_THAT(java.takeCalls(), ElementsAre("downloadFIleFRromUrl(https://files.example.com/config, " + copy + ", " +
                                              std::to_string(request->getID()) + ")"));
    java.awaitJavaThreads();
    // The threads have finished and the file is written, but the callbacks still wait for the
    // frame.
    EXPECT_THAT(events, IsEmpty());
    javaside::runFrame();
    // std::to_string prints six decimals for a float, so 100 percent reads "100.000000". Progress
    // must come before completion.
    EXPECT_THAT(events, ElementsAre("progress 100.000000", "done: <plist/>"));
}

TEST_F(DownloadNativesTest, ReportsArriveWithTheirValuesConverted) {
    // A service that takes the request and leaves the reports to the test.
    downloads.setTransport([](const std::string&, const std::string&, int) { return true; });
    std::vector<std::string> events;
    const int id = downloads
                       .sendRequest(
                           "https://files.example.com/splash.png", copy,
                           [&](DMRequest*, bool success, int code) {
                               events.push_back((success ? "done " : "failed ") + std::to_string(code));
                           },
                           [&](DMRequest*, float percent) { events.push_back("progress " + std::to_string(percent)); })
                       ->getID();
    // The request is already under way, so the replacement can go now; left in place, it would
    // affect later downloads through the shared manager.
    downloads.setTransport(nullptr);
    java.callNative("com/downloadmanager/DownloadManagerNeitive", "setDownloadPercent", {id, 37});
    // The values are the id, the success flag and the code. A flag of 2 counts as success, and the
    // code 7 is passed on unchanged.
    java.callNative("com/downloadmanager/DownloadManagerNeitive", "setDownloadComplate", {id, 2, 7});
    javaside::runFrame();
    EXPECT_THAT(events, ElementsAre("progress 37.000000", "done 7"));
}

// The request itself is accepted, and the failure to read the source comes back as an ordinary
// report. One completion is expected, with no second one for the same failure.
TEST_F(DownloadNativesTest, MissingSourceCompletesWithFailure) {
    bool succeeded = true;
    int completions = 0;
    downloads.sendRequest(
        "file:///nowhere/AppConfig.plist", copy,
        [&](DMRequest*, bool success, int) {
            succeeded = success;
            ++completions;
        },
        nullptr);
    finishDownloads();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(succeeded);
}

// Guards against reusing an id while a finished request's reports may still come in. The second
// download starts inside the first one's completion, so the manager has to accept a new request in
// the middle of delivering one.
TEST_F(DownloadNativesTest, DownloadStartedInACompletionGetsANewIdAndLateReportsAreIgnored) {
    std::vector<int> completed;
    downloads.sendRequest(
        source, copy,
        [&](DMRequest* request, bool, int) {
            completed.push_back(request->getID());
            // The inner callback refers to the same list, which stays alive through both rounds
            // below.
            downloads.sendRequest(source, copy,
                                  [&](DMRequest* next, bool, int) { completed.push_back(next->getID()); }, nullptr);
        },
        nullptr);
    finishDownloads();
    // The nested download has been started but not delivered, so one id is expected. The check
    // also protects the index on the next line.
    ASSERT_EQ(completed.size(), 1u);
    const int firstId = completed[0];
    // The second round waits for the nested download and runs the frame that delivers it.
    finishDownloads();
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_NE(completed[1], firstId);

    // A second report for a finished id reaches nobody.
    java.callNative("com/downloadmanager/DownloadManagerNeitive", "setDownloadComplate", {firstId, 1, 200});
    javaside::runFrame();
    EXPECT_EQ(completed.size(), 2u);
}

} // namespace
