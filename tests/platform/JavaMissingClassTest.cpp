/*
 * Runs the platform layer against a Java side where the service classes cannot be found. Queries
 * must return their defaults, a download must still complete, as a failure, and receivers must
 * still be registered for answers that arrive later. Those answers and the download's completion
 * are delivered by running a frame, so the tests call the frame before checking them.
 */
#include "JavaTest.h"

#include "platform/DownloadManager.h"
#include "platform/FeaturedAppDelegate.h"
#include "platform/NativeAlertView.h"
#include "platform/SharedMediator.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/NativeCallbacks.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// An app whose Java side has none of the service classes.
class JavaMissingClassTest : public JavaTest {
protected:
    // The class path is fixed when the fixture is built and holds just the recorder.
    JavaMissingClassTest() : JavaTest(javaside::kRecorderOnly) {}
};

TEST_F(JavaMissingClassTest, CallsGiveTheirDefaultsWithoutAskingForTheMethod) {
    SharedMediator& mediator = *SharedMediator::sharedMediator();
    EXPECT_EQ(mediator.getAppVersion(), "1");
    EXPECT_FALSE(mediator.isSDDevices());
    EXPECT_FALSE(mediator.authenticated());
    EXPECT_EQ(mediator.getLocalizationString("leaderboard_total_distance"), "");
    EXPECT_THAT(mediator.getContentsOfDirectoryAtPath("sounds"), IsEmpty());
    EXPECT_FALSE(mediator.isFileExist("/"));

    const auto bridge = loggedUnder("AndroidMediator");
    EXPECT_THAT(bridge, Contains("Failed to find class of com/system/action/SystemAction"));
    // A failed class lookup must end the attempt: no method lookup may follow on a class that does
    // not exist.
    EXPECT_THAT(bridge, Not(Contains(HasSubstr("static method id"))));
    EXPECT_THAT(bridge, Contains("call From java isSignedIn"));
    EXPECT_THAT(bridge, Not(Contains("Found call From java isSignedIn")));
}

TEST_F(JavaMissingClassTest, DownloadCompletesWithFailureAtTheNextFrame) {
    int completions = 0;
    bool succeeded = true;
    DownloadManager::sharedManager()->sendRequest(
        "file:///nowhere", "nowhere.plist",
        [&](DMRequest*, bool success, int) {
            ++completions;
            succeeded = success;
        },
        nullptr);
    // The failure is known early but must not call back from inside the request, since the caller
    // may not be ready for it. It waits for the frame.
    EXPECT_EQ(completions, 0);
    javaside::runFrame();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(succeeded);
}

struct Answer : NativeAlertViewDelegate, FeaturedAppDelegate {
    // Starts at -1, which no button index uses, so an answer of 0 would also be noticed.
    int button = -1;
    int backKeys = 0;
    void clickedAlertViewAtButtonIndex(NativeAlertView*, int index) override { button = index; }
    void shouldShowFeaturedApp() override { ++backKeys; }
};

TEST_F(JavaMissingClassTest, AlertReceiverIsInPlaceEvenWithoutTheDialogClass) {
    Answer answer;
    NativeAlertView::createWithTitlesAndDelegate("Title", "Message", "Ok", "", "", &answer);
    Java_com_alert_message_AlertMessageHelperNative_setMessageInfo(java.env(), nullptr, 3);
    javaside::runFrame();
    EXPECT_EQ(answer.button, 3);
}

TEST_F(JavaMissingClassTest, BackKeyReceiverIsInPlaceEvenWithoutTheBackKeyClass) {
    Answer answer;
    showMoreAndFeaturedAppVariable(false, true, &answer);
    Java_com_event_back_button_BackButtonEventNative_didPressBackBattonNative(java.env(), nullptr);
    javaside::runFrame();
    // The receiver is a local object, so its registration is cleared before it goes out of scope.
    showMoreAndFeaturedAppVariable(false, false, nullptr);
    EXPECT_EQ(answer.backKeys, 1);
}

} // namespace
