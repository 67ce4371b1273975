/*
 * Runs the daily reward check from request to popup, with the device clock and the time service's
 * answer both set by the test. A typical case stores a last reward time, moves now, prepares an
 * answer, calls checkAvailability and settles the downloads before it counts popups. The device
 * clock decides only whether a request goes out. The answered time decides whether a popup shows
 * and which time is stored once the reward is taken.
 */
#include "RewardFixture.h"

#include "app/CoinsManager.h"
#include "engine/base/RefPtr.h"

#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class DailyRewardTest : public RewardFixture {
protected:
    // Reading the calls also empties the record, so a second look in the same step would find
    // nothing.
    std::size_t requests() { return javaCalls("downloadFIleFRromUrl").size(); }
};

TEST_F(DailyRewardTest, TheFirstMenuStoresTheClockAndTheDeviceClockDecidesWhenToAsk) {
    // SetUp has already made the manager while now was kStart, so that is the time expected in the
    // store.
    DailyRewardManager::getInstance();
    EXPECT_EQ(storedRewardKey(), kStart) << "the first reward is a day away";
    struct Case {
        int64_t offset;
        bool asks;
    };
    // Asking starts at exactly kDay, and one second less stays silent. A clock set back an hour
    // before the stored reward asks too, which leaves the decision to the server.
    for (const Case& c : {Case{0, false}, Case{kDay - 1, false}, Case{kDay, true}, Case{-3600, true}}) {
        now = kStart + c.offset;
        // Drops what was recorded while the previous answer settled, so the count covers this
        // check alone.
        java.takeCalls();
        DailyRewardManager::getInstance()->checkAvailability();
        EXPECT_EQ(requests(), c.asks ? 1u : 0u) << "device clock " << c.offset << " s after the reward";
        settleDownloads();
    }
}

TEST_F(DailyRewardTest, OnlyAPositiveServerTimeADayAfterTheLastRewardShowsThePopup) {
    struct Case {
        std::string body;
        bool shows;
        int64_t serverTime;
    };
    // Blanks before the number and text after it are tolerated. One second short of a day is still
    // a valid time, so it is kept but shows nothing. Text, zero, negatives, a time before the
    // stored reward and a value too large for the 32-bit key all count as 0.
    const std::vector<Case> cases = {
        {std::to_string(kStart + kDay) + "\n", true, kStart + kDay},
        {"  " + std::to_string(kStart + 2 * kDay) + "<html>", true, kStart + 2 * kDay},
        {std::to_string(kStart + kDay - 1), false, kStart + kDay - 1},
        {"", false, 0},
        {"<html>error</html>", false, 0},
        {"0", false, 0},
        {"-" + std::to_string(kStart + kDay), false, 0},
        {std::to_string(kStart - 10), false, 0},
        {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        restart();
        buildMenu();
        // Put back for each case, because saveRewardTime below may have stored the previous case's
        // server time.
        storedRewardTime(kStart);
        now = kStart + kDay;
        serverAnswers(c.body);
        checkAndAnswer();
        EXPECT_THAT(popups(), SizeIs(c.shows ? 1 : 0)) << "answer \"" << c.body << "\"";
        EXPECT_EQ(DailyRewardManager::getInstance()->getServerTime(), c.serverTime) << "answer \"" << c.body << "\"";
        // Nothing is recorded from a failed answer, whatever asks for it.
        DailyRewardManager::getInstance()->saveRewardTime();
        // The answer one second short is stored here as well: saving depends on having a server
        // time, not on a popup.
        EXPECT_EQ(storedRewardKey(), c.serverTime ? c.serverTime : kStart) << "answer \"" << c.body << "\"";
    }
}

TEST_F(DailyRewardTest, AnAnswerLeftByAnEarlierRequestNeverCountsForThisOne) {
    storedRewardTime(kStart);
    now = kStart + kDay;
    // A due time that an earlier session's answer left behind.
    std::ofstream(engine::FileUtils::getInstance()->getWritablePath() + DailyRewardManager::kServerTimeFile)
        << kStart + kDay;
    // The leftover file holds a time that would be due, so a popup here would mean the failed
    // download fell back to it.
    serverFails();
    checkAndAnswer();
    EXPECT_THAT(popups(), IsEmpty());
    // A success reported without a file of its own is no answer either.
    DailyRewardManager::getInstance()->requestCompleteBlock(nullptr, true, 200);
    EXPECT_THAT(popups(), IsEmpty());
    EXPECT_EQ(DailyRewardManager::getInstance()->getServerTime(), 0);
}

TEST_F(DailyRewardTest, AnswersOfSeveralMenuBuildsShowOnePopupThatPaysOnce) {
    storedRewardTime(kStart);
    now = kStart + kDay;
    serverAnswers(std::to_string(kStart + kDay));
    // Both requests leave before either answer arrives, and both answers are due, so the second
    // must find the first one's popup and add none.
    DailyRewardManager::getInstance()->checkAvailability();
    DailyRewardManager::getInstance()->checkAvailability();
    settleDownloads();
    ASSERT_THAT(popups(), SizeIs(1));
    EXPECT_FALSE(buttons->isEnabled()) << "the menu is locked under the popup";

    const int coins = CoinsManager::getInstance()->getCoinsCount();
    popups().front()->menuItemPressed(popups().front()->getButtonMenu()->getChildren().at(RewardMenu::kFreeTag));
    EXPECT_EQ(CoinsManager::getInstance()->getCoinsCount(), coins + RewardMenu::kFreeCoinsPerLevel);
    EXPECT_EQ(storedRewardKey(), kStart + kDay) << "the server's time, not the device's";
    EXPECT_EQ(store()->getIntegerForKey(DailyRewardManager::kRewardDaysKey), 1);
    EXPECT_TRUE(buttons->isEnabled());

    // The same server time again is no new day.
    checkAndAnswer();
    // Long enough for the paid popup to leave, so an empty list shows both that it went and that
    // the repeated answer opened no other.
    runFrames(90);
    EXPECT_THAT(popups(), IsEmpty());
    restart();
    EXPECT_EQ(storedRewardKey(), kStart + kDay) << "flushed at once";
}

TEST_F(DailyRewardTest, APopupWhoseMenuWentBeforeItEnteredBlocksNoLaterReward) {
    storedRewardTime(kStart);
    now = kStart + kDay;
    serverAnswers(std::to_string(kStart + kDay));
    // A menu built and dropped within a fade: its nodes never enter.
    engine::RefPtr<engine::Node> neverEntered = engine::Node::create();
    // This node is in no running scene, so the popup is created and counts as showing without ever
    // entering.
    DailyRewardManager::getInstance()->setParentLayer(neverEntered.get(), buttons);
    checkAndAnswer();
    ASSERT_TRUE(DailyRewardManager::getInstance()->isPopupShowing());
    DailyRewardManager::getInstance()->setParentLayer(nullptr, nullptr);
    // The popup goes with its parent. As it never entered, no scene exit can clear the showing
    // state or unlock the buttons, and its end has to do both.
    neverEntered = nullptr;
    runFrames(1);
    EXPECT_FALSE(DailyRewardManager::getInstance()->isPopupShowing());
    EXPECT_TRUE(buttons->isEnabled());

    // No reward was collected, so the stored time is still kStart and the same answer is due
    // again.
    DailyRewardManager::getInstance()->setParentLayer(popupParent, buttons);
    checkAndAnswer();
    EXPECT_THAT(popups(), SizeIs(1)) << "the next menu shows its reward";
}

TEST_F(DailyRewardTest, TheRequestGoesToTheTimeServicesPath) {
    storedRewardTime(kStart);
    now = kStart + kDay;
    serverAnswers(std::to_string(kStart + kDay));
    java.takeCalls();
    checkAndAnswer();
    EXPECT_THAT(javaCalls("https://time.example.com/apps/pomerink/GetTime.php"), SizeIs(1));
}

TEST_F(DailyRewardTest, AnAnswerAfterTheMenuWentShowsNothing) {
    storedRewardTime(kStart);
    now = kStart + kDay;
    serverAnswers(std::to_string(kStart + kDay));
    DailyRewardManager::getInstance()->checkAvailability();
    // Taken away after the request started but before settleDownloads delivers the answer, which
    // then finds no parent to show on.
    DailyRewardManager::getInstance()->setParentLayer(nullptr, nullptr);
    settleDownloads();
    EXPECT_THAT(popups(), IsEmpty());
    EXPECT_FALSE(DailyRewardManager::getInstance()->isPopupShowing());
}

} // namespace
