/*
 * Presses the buttons of a shown reward popup and checks the coins, the stored time, the trace
 * events and the lock on the main menu. showPopup stores kStart and answers with a time one day
 * later, so a popup is due. The free button pays at once, while the video button starts a Java
 * call whose result comes back through a native callback. After a payment or a finished video call
 * the main menu is unlocked first and the popup leaves about a second later.
 */
#include "RewardFixture.h"

#include "app/CoinsManager.h"
#include "app/SettingsManager.h"
#include "engine/labels/Label.h"
#include "engine/menus/MenuItemSprite.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class RewardMenuTest : public RewardFixture {
protected:
    // The tag doubles as the item's index in the menu. The handler is called directly, so a press
    // gets through even when the menu is disabled, and the popup itself has to refuse it.
    static void press(RewardMenu* popup, int tag) {
        popup->menuItemPressed(popup->getButtonMenu()->getChildren().at(tag));
    }
    // Looks at direct children only; a label nested deeper is not found.
    static std::vector<std::string> labelsOn(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
    std::vector<std::string> events(const char* action) { return traced({"\"category\":\"Reward Menu\"", action}); }
    // The level is flushed before the restart so that the new run reads it from the store, and
    // buildMenu then gives the new manager a parent for its popup.
    void unlockedLevel(int level) {
        store()->setIntegerForKey("LastUnlockedLevelIndex", level);
        store()->flush();
        restart();
        buildMenu();
    }
    int coins() { return CoinsManager::getInstance()->getCoinsCount(); }
};

TEST_F(RewardMenuTest, TheOffersGrowWithTheLastUnlockedLevelAndShowOnBothButtonImages) {
    // Level 0 offers 300 and 600 coins, level 3 offers 1200 and 2400.
    for (int level : {0, 3}) {
        unlockedLevel(level);
        RewardMenu* popup = showPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getFreeAmount(), 300 * (level + 1));
        EXPECT_EQ(popup->getVideoAmount(), 600 * (level + 1));
        auto* free = dynamic_cast<engine::MenuItemSprite*>(popup->getButtonMenu()->getChildren().at(RewardMenu::kFreeTag));
        ASSERT_NE(free, nullptr);
        // A menu item swaps its image while held down, so an amount on the normal image alone
        // would vanish during the press.
        for (engine::Node* image : {free->getNormalImage(), free->getSelectedImage()}) {
            EXPECT_THAT(labelsOn(image), Contains(HasSubstr(std::to_string(300 * (level + 1))))) << level;
        }
    }
}

TEST_F(RewardMenuTest, ALocalisedTextIsDataNeverAFormat) {
    // A translation with conversions that would read or write memory as a format.
    java.answer("getLocalizedString", "%n%s coins %s%p");
    RewardMenu* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    auto* free = dynamic_cast<engine::MenuItemSprite*>(popup->getButtonMenu()->getChildren().at(RewardMenu::kFreeTag));
    ASSERT_NE(free, nullptr);
    // Only the first %s gives way to the amount, 300 at level 0. The other conversions stay as
    // plain text.
    EXPECT_THAT(labelsOn(free->getNormalImage()), Contains(std::string("%n300 coins %s%p")));
}

TEST_F(RewardMenuTest, TheFreeButtonPaysRecordsAndLeavesWithTheCoinSoundWhateverTheSwitch) {
    unlockedLevel(3);
    // The coin sound is still expected in the trace below, although sound is switched off here.
    SettingsManager::sharedSettingsManager()->setIsSoundOn(false, true);
    RewardMenu* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    const int before = coins();
    press(popup, RewardMenu::kFreeTag);
    // Comes while the popup is already leaving. One payment of 300 * 4 = 1200 and one event must
    // remain.
    press(popup, RewardMenu::kFreeTag);
    EXPECT_EQ(coins(), before + 1200) << "a second press pays nothing";
    ASSERT_THAT(events("Press Coins"), SizeIs(1));
    EXPECT_THAT(events("Press Coins").front(), HasSubstr("\"label\":\"Level => 3\""));
    EXPECT_THAT(traced({"\"sound\"", "Coins_Treasure"}), Not(IsEmpty()));
    EXPECT_TRUE(buttons->isEnabled()) << "the menu works again while the popup leaves";
    // At 60 frames a second this is one second, and the popup is still there. The 30 frames after
    // it cover its exit.
    runFrames(60);
    EXPECT_THAT(popups(), SizeIs(1)) << "it stays a second";
    runFrames(30);
    EXPECT_THAT(popups(), IsEmpty());
    EXPECT_FALSE(DailyRewardManager::getInstance()->isPopupShowing());
}

TEST_F(RewardMenuTest, WithoutAVideoThePressRecordsTheRewardAndThePopupStaysUsable) {
    java.answer("isRewardVideoAdsAvailable", "false");
    RewardMenu* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    const int before = coins();
    press(popup, RewardMenu::kVideoTag);
    EXPECT_THAT(events("Press Video"), SizeIs(1));
    // The reward time is stored on this press although no coins were paid.
    EXPECT_EQ(storedRewardKey(), kStart + kDay);
    // The popup keeps working and the main menu stays locked, so the player can still take the
    // free 300.
    EXPECT_TRUE(popup->getButtonMenu()->isEnabled());
    EXPECT_FALSE(buttons->isEnabled());
    press(popup, RewardMenu::kFreeTag);
    EXPECT_EQ(coins(), before + 300);
}

TEST_F(RewardMenuTest, AWatchedVideoPaysTwiceAsMuchAndAnUnfinishedOneNothing) {
    for (bool watched : {true, false}) {
        // showPopup stores kStart again afterwards, so the second pass has a reward due just as
        // the first did.
        restart();
        buildMenu();
        java.answer("isRewardVideoAdsAvailable", "true");
        RewardMenu* popup = showPopup();
        ASSERT_NE(popup, nullptr);
        const int before = coins();
        java.takeCalls();
        press(popup, RewardMenu::kVideoTag);
        EXPECT_THAT(javaCalls("playRewardVideoAds"), SizeIs(1));
        // The popup's buttons stay off while the video result is outstanding.
        EXPECT_FALSE(popup->getButtonMenu()->isEnabled());
        // The argument is the result, 1 for watched and 0 for unfinished. Both unlock the main
        // menu and send the popup away; only 1 pays.
        java.callNative("com/video/ads/RewardedVideoNative", "setRewardVideoNative", {watched ? 1 : 0});
        runFrames(1);
        EXPECT_EQ(coins(), before + (watched ? 600 : 0));
        EXPECT_TRUE(buttons->isEnabled());
        runFrames(90);
        EXPECT_THAT(popups(), IsEmpty());
    }
}

TEST_F(RewardMenuTest, APopupTakenAlongByTheMenuUnlocksItAndHearsNoMoreVideos) {
    java.answer("isRewardVideoAdsAvailable", "true");
    RewardMenu* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    press(popup, RewardMenu::kVideoTag);
    // The menu belongs to the scene replaced below. Without this extra reference, the later check
    // of its state would read a destroyed object.
    buttons->retain();
    // The main menu leaves (its fade ends) with the popup still on it.
    DailyRewardManager::getInstance()->setParentLayer(nullptr, nullptr);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    EXPECT_TRUE(buttons->isEnabled());
    EXPECT_FALSE(DailyRewardManager::getInstance()->isPopupShowing());
    const int before = coins();
    // A watched result arriving after the popup has gone must find no listener and pay nothing.
    java.callNative("com/video/ads/RewardedVideoNative", "setRewardVideoNative", {1});
    runFrames(1);
    EXPECT_EQ(coins(), before);
    // Balances the retain above. The pointer is not used again until buildMenu assigns a new menu.
    buttons->release();

    // The next menu can show the next day's popup.
    buildMenu();
    // The clock becomes kStart + 2 * kDay, the same time the service answers next.
    now += kDay;
    serverAnswers(std::to_string(kStart + 2 * kDay));
    checkAndAnswer();
    EXPECT_THAT(popups(), SizeIs(1));
}

TEST_F(RewardMenuTest, TheCoinAmountFliesFromLeftOfTheCentreAboveTheTop) {
    RewardMenu* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    // The call adds two nodes at the end, so the old count is the index of the first one, the
    // amount.
    const std::size_t before = popup->getChildren().size();
    popup->showCointLabel(1200);
    ASSERT_EQ(popup->getChildren().size(), before + 2);
    engine::Node* amount = popup->getChildren().at(before);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_FLOAT_EQ(amount->getPositionX(), visible.width / 2 - 15);
    runFrames(36);  // 0.6 s: still rising
    EXPECT_GT(amount->getPositionY(), visible.height / 2);
    // Brings the total to 48 frames, or 0.8 s, just past the end of the flight.
    runFrames(12);
    EXPECT_EQ(popup->getChildren().size(), before) << "both gone after 0.7 s";
}

} // namespace
