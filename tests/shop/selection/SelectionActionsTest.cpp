/*
 * Drives the selection screen through its press and touch handlers and checks what each one
 * changes: the car or driver in view, ownership, selection, coins, the popup and the destinations
 * the navigator records. Two conditions hold presses back throughout, a running slide and an open
 * popup, so the cases let 0.6 seconds pass after an arrow and 0.4 after a popup button before they
 * go on. Purchases go from the select press to the popup and from its first button to the payment,
 * while free cars are taken by the select press itself. Some cases also restart, to read back what
 * was really stored.
 */
#include "tests/shop/selection/SelectionFixture.h"

#include "actors/CarAsset.h"
#include "engine/effects/ClippingNode.h"
#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItemSprite.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SelectionActionsTest : public SelectionFixture {
protected:
    // Passes one began touch directly to the screen, without the director's event dispatch. The
    // reference keeps the touch alive during the call.
    static void touchAt(UpgradeCharacterMenu* screen, engine::Vec2 point) {
        engine::RefPtr<engine::Touch> finger = engine::Touch::create();
        finger->setTouchInfo(0, point.x, point.y);
        screen->onTouchesBegan({finger.get()}, nullptr);
    }
    // The drivers page with the given driver in view.
    UpgradeCharacterMenu* onDriver(DriverType driver, int lastUnlockedLevel) {
        UpgradeCharacterMenu* screen = open(lastUnlockedLevel);
        screen->characterItemPressed(nullptr);
        // Steps right from the stored driver until the wanted one is in view, so the driver must
        // be one the page offers. Each step waits 36 frames, since an arrow pressed during a slide
        // is ignored.
        while (screen->getCurrentDriverType() != driver) {
            screen->rightArrowItemPressed(nullptr);
            runSeconds(0.6f);
        }
        return screen;
    }
};

TEST_F(SelectionActionsTest, ArrowsWrapAroundAndWaitForTheSlideToEnd) {
    UpgradeCharacterMenu* screen = open();
    screen->leftArrowItemPressed(nullptr);
    EXPECT_EQ(screen->getCurrentCarType(), kCarCarroty) << "before the first car comes the last";
    EXPECT_TRUE(screen->isSliding());
    screen->leftArrowItemPressed(nullptr);
    EXPECT_EQ(screen->getCurrentCarType(), kCarCarroty) << "a press during the slide does nothing";
    runSeconds(0.6f);
    EXPECT_FALSE(screen->isSliding());
    ASSERT_NE(screen->getCurrentItem(), nullptr);
    EXPECT_EQ(screen->getCurrentItem()->getName(), "CarrotyCarAsset");
    // The neighbours wrap as well: after the last car, the next one is the first.
    EXPECT_EQ(screen->getNextItem()->getName(), "YellowCarAsset");
    screen->rightArrowItemPressed(nullptr);
    EXPECT_EQ(screen->getCurrentCarType(), kCarYellow);
    // Left was pressed twice, but the press ignored during the slide is not reported.
    EXPECT_EQ(eventsLabelled("Left Arrow"), 1u);

    runSeconds(0.6f);
    screen->characterItemPressed(nullptr);
    screen->leftArrowItemPressed(nullptr);
    EXPECT_EQ(screen->getCurrentDriverType(), kDriverOrvik);
    EXPECT_EQ(screen->getCurrentCarType(), kCarYellow) << "the drivers page leaves the car alone";
}

TEST_F(SelectionActionsTest, AUsableCarIsTakenFreeAndAnOutdatedOneOnlyExplains) {
    java.answer("getLocalizedString", "too old");
    setCoins(50);
    // At level 5 Green is usable (4 to 8) and Yellow, the car in view at first, is outdated (from
    // 4). One step right therefore reaches a car that can be taken.
    UpgradeCharacterMenu* screen = open(5);
    screen->rightArrowItemPressed(nullptr);
    runSeconds(0.6f);
    screen->selectItemPressed(nullptr);
    EXPECT_TRUE(garage().isCarBought(kCarGreen));
    EXPECT_EQ(garage().getSelectedCarType(), kCarGreen);
    // Taking the car makes it both owned and selected, and the 50 coins stay as they were.
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(screen->getSelectedItem()->isVisible());
    EXPECT_EQ(eventsLabelled("Select Car Green"), 1u);

    screen->leftArrowItemPressed(nullptr);
    runSeconds(0.6f);
    screen->selectItemPressed(nullptr);
    ASSERT_NE(screen->getBuyPopup(), nullptr) << "Yellow is outdated at level 5";
    // One button means a message with nothing to accept; a purchase shows two.
    EXPECT_EQ(popupButtons(screen->getBuyPopup()).size(), 1u);
    EXPECT_EQ(garage().getSelectedCarType(), kCarGreen);
}

TEST_F(SelectionActionsTest, APricedDriverIsBoughtOnceThroughThePopup) {
    // Only %d is replaced by the price. The %n and %s must come through unchanged: used as a
    // printf format, they would read arguments that were not passed.
    java.answer("getLocalizedString", "Hire for %d coins? %n %s");
    setCoins(500);
    UpgradeCharacterMenu* screen = onDriver(kDriverRed, 3);
    screen->selectItemPressed(nullptr);
    BuyPopupLayer* popup = screen->getBuyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTextLabel()->getString(), "Hire for 500 coins? %n %s") << "the text is data, not a format";
    EXPECT_EQ(popup->getCoins(), 500);
    std::vector<engine::MenuItem*> buttons = popupButtons(popup);
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->activate();
    // The popup is still sliding out here, so the second press reaches a live button and has to be
    // ignored.
    buttons[0]->activate();
    EXPECT_EQ(coins(), 0) << "a double press pays once";
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "0");
    EXPECT_TRUE(garage().isDriverBought(kDriverRed));
    EXPECT_EQ(garage().getSelectedDriverType(), kDriverRed);
    EXPECT_TRUE(screen->getSelectedItem()->isVisible());
    EXPECT_FALSE(screen->getPriceLabel()->isVisible());
    runSeconds(0.4f);
    EXPECT_EQ(screen->getBuyPopup(), nullptr);
    // After the restart the values come from the store, so this shows that the payment and the
    // driver were saved and not just held in memory.
    restart();
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(CharacterManager::getInstance()->isDriverBought(kDriverRed));
}

TEST_F(SelectionActionsTest, AKillAtAnyWriteOfTakingADriverOrACarLeavesAllOfItOrNothing) {
    const auto driverStored = [] {
        return garage().isDriverBought(kDriverRed) && garage().getSelectedDriverType() == kDriverRed;
    };
    // Not the plain opposite of driverStored: a driver bought but not selected, or selected but
    // not bought, satisfies neither, and that is how a half-stored purchase is caught.
    const auto driverUntouched = [] {
        return !garage().isDriverBought(kDriverRed) && garage().getSelectedDriverType() == kDriverSergeant;
    };
    // With 600 coins and a price of 500, the balance after the restart must be 100 if the driver
    // is stored and 600 if not.
    expectBothOrNeitherAtEveryKill(
        500, [] { setCoins(600); },
        [this] {
            // The screen is opened anew in each round, after the write hook is set, so any write
            // made by opening it counts as a point to be killed at too.
            UpgradeCharacterMenu* screen = onDriver(kDriverRed, 3);
            screen->selectItemPressed(nullptr);
            ASSERT_NE(screen->getBuyPopup(), nullptr);
            popupButtons(screen->getBuyPopup())[0]->activate();
        },
        driverStored, driverUntouched);

    // A usable car is taken for nothing: owned and selected together.
    expectBothOrNeitherAtEveryKill(
        0, [] { setCoins(50); },
        [this] {
            // The price is 0, so the balance is 50 either way and only the two conditions on
            // ownership and selection can tell the outcomes apart.
            UpgradeCharacterMenu* screen = open(5);
            screen->rightArrowItemPressed(nullptr);
            runSeconds(0.6f);
            screen->selectItemPressed(nullptr);
        },
        [] { return garage().isCarBought(kCarGreen) && garage().getSelectedCarType() == kCarGreen; },
        [] { return !garage().isCarBought(kCarGreen) && garage().getSelectedCarType() == kCarYellow; });
}

TEST_F(SelectionActionsTest, TooFewCoinsLeadToTheCoinShopAndABalanceSpentMeanwhileBuysNothing) {
    // One coin short of the 500 that Red costs.
    setCoins(499);
    UpgradeCharacterMenu* screen = onDriver(kDriverRed, 3);
    screen->selectItemPressed(nullptr);
    ASSERT_NE(screen->getBuyPopup(), nullptr);
    // The popup carries an amount only when it offers a purchase. Here it is 0, and the first
    // button leads to the coin shop instead of paying.
    EXPECT_EQ(screen->getBuyPopup()->getCoins(), 0);
    popupButtons(screen->getBuyPopup())[0]->activate();
    EXPECT_THAT(navigator.opened, ElementsAre("coins"));
    // Lets the first popup slide away, since the select press below has to open another one.
    runSeconds(0.4f);

    setCoins(500);
    screen->selectItemPressed(nullptr);
    ASSERT_NE(screen->getBuyPopup(), nullptr);
    // The popup was made while 500 coins were there, so it offers the purchase. The balance drops
    // between the offer and the press, and the payment must go by the new one.
    setCoins(100);
    popupButtons(screen->getBuyPopup())[0]->activate();
    EXPECT_EQ(coins(), 100) << "the balance is checked again at payment";
    EXPECT_FALSE(garage().isDriverBought(kDriverRed));
    // Just this refused payment is traced as unpaid; the earlier way to the coin shop is not.
    EXPECT_EQ(traced({"shop.purchase", "\"paid\":false"}).size(), 1u);
}

TEST_F(SelectionActionsTest, WhileThePopupIsUpNothingElseActs) {
    java.answer("getLocalizedString", "too old");
    UpgradeCharacterMenu* screen = open(5);
    // Yellow is outdated at level 5, so the select press brings up the message.
    screen->selectItemPressed(nullptr);
    ASSERT_NE(screen->getBuyPopup(), nullptr);
    screen->rightArrowItemPressed(nullptr);
    screen->characterItemPressed(nullptr);
    screen->backItemPressed(nullptr);
    // The point lies 5 units inside the lower left corner of the coin monitor, so the touch does
    // hit it.
    touchAt(screen, screen->getCoinMonitor()->getBoundingBox().origin + engine::Vec2(5, 5));
    EXPECT_EQ(screen->getCurrentCarType(), kCarYellow);
    EXPECT_TRUE(screen->isCarPage());
    EXPECT_THAT(navigator.opened, IsEmpty());
}

TEST_F(SelectionActionsTest, TouchesOnTheMonitorsThePreviewAndTheCoinMonitor) {
    UpgradeCharacterMenu* screen = open();
    touchAt(screen, screen->getRightMonitor()->getPosition());
    // A touch on the right monitor works like the right arrow: Yellow gives way to Green.
    EXPECT_EQ(screen->getCurrentCarType(), kCarGreen);
    touchAt(screen, screen->getLeftMonitor()->getPosition());
    EXPECT_EQ(screen->getCurrentCarType(), kCarGreen) << "the slide runs";
    // Unlike an arrow press, a monitor touch is reported even when the slide keeps it from acting.
    EXPECT_EQ(eventsLabelled("Left Monitor"), 1u) << "but the touch is reported";
    touchAt(screen, screen->getCoinMonitor()->getBoundingBox().origin + engine::Vec2(5, 5));
    EXPECT_THAT(navigator.opened, IsEmpty()) << "no coin shop during a slide";
    runSeconds(0.6f);
    // Goes back to Yellow, the stored car, because the touch on the preview below is expected to
    // open the garage for the stored pair.
    screen->leftArrowItemPressed(nullptr);
    runSeconds(0.6f);
    touchAt(screen, screen->getCurrentItem()->getPosition());
    EXPECT_THAT(navigator.opened, ElementsAre("boat -1")) << "the stored pair leads to the garage";
}

TEST_F(SelectionActionsTest, AWayOutWhoseScreenCannotBeMadeLeavesTheOthersOpen) {
    UpgradeCharacterMenu* screen = open();
    navigator.failing = true;
    screen->backItemPressed(nullptr);
    screen->upgradeBoatItemPressed(nullptr);
    navigator.failing = false;
    screen->upgradeBoatItemPressed(nullptr);
    screen->backItemPressed(nullptr);
    // The navigator records failed attempts as well. The first "menu" and "boat -1" fail and leave
    // the screen usable, the second "boat -1" succeeds, and the last back press then adds nothing.
    EXPECT_THAT(navigator.opened, ElementsAre("menu", "boat -1", "boat -1"));
}

TEST_F(SelectionActionsTest, BackReturnsToTheGarageOnlyWhenOpenedFromThereAndActsOnce) {
    struct Case {
        int previous;
        std::string opened;
    };
    const std::vector<Case> cases = {{kSceneUpgradeBoat, "boat -1"}, {kSceneCoinsShop, "menu"},
                                     {kSceneMainMenu, "menu"}, {kSceneGameplay, "menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.previous));
        // The navigator is shared by all rounds, so its record is emptied before each.
        navigator.opened.clear();
        navigator.previous = c.previous;
        UpgradeCharacterMenu* screen = open();
        screen->backItemPressed(nullptr);
        // The first press has already left the screen, so neither a second back press nor the
        // garage button may add a destination.
        screen->backItemPressed(nullptr);
        screen->upgradeBoatItemPressed(nullptr);
        EXPECT_THAT(navigator.opened, ElementsAre(c.opened));
    }
}

} // namespace
