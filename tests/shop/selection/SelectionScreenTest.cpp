/*
 * Checks what the selection screen shows for a given stored state: the page and pair it opens
 * with, the info monitor, the gauges, the driver prices, the scrolling strips and the coin icon.
 * The cases write selection, ownership, level or balance first and open the screen afterwards.
 * Where a table of states is run, each round opens a screen of its own.
 */
#include "tests/shop/selection/SelectionFixture.h"

#include "actors/CarAsset.h"
#include "app/ThumbProgressPrimer.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItemSprite.h"

#include <gmock/gmock.h>

namespace {

class SelectionScreenTest : public SelectionFixture {};

TEST_F(SelectionScreenTest, ItOpensOnTheCarsPageWithTheStoredPairAndBothNeighbours) {
    // Set before the screen opens, since it takes the pair in view from the stored selection.
    garage().setSelectCarWithCarType(kCarGreen);
    garage().setSelectDriverWithCarType(kDriverBiker);
    UpgradeCharacterMenu* screen = open(5);
    EXPECT_TRUE(screen->isCarPage());
    EXPECT_EQ(screen->getCurrentCarType(), kCarGreen);
    EXPECT_EQ(screen->getCurrentDriverType(), kDriverBiker);
    // The button of the page already in view is disabled and the other one stays enabled.
    EXPECT_FALSE(screen->getBoatItem()->isEnabled());
    EXPECT_TRUE(screen->getCharacterItem()->isEnabled());
    EXPECT_FALSE(screen->getPriceLabel()->isVisible());
    EXPECT_FALSE(screen->getCharacterNameLabel()->isVisible());
    EXPECT_TRUE(screen->getSelectedItem()->isVisible());
    EXPECT_FALSE(screen->getSelectItem()->isVisible());
    ASSERT_NE(screen->getCurrentItem(), nullptr);
    ASSERT_NE(screen->getNextItem(), nullptr);
    ASSERT_NE(screen->getPreviousItem(), nullptr);
    // Green stands between Yellow and Carroty, so both neighbours are known.
    EXPECT_EQ(screen->getNextItem()->getName(), "CarrotyCarAsset");
    EXPECT_EQ(screen->getPreviousItem()->getName(), "YellowCarAsset");
    EXPECT_NE(screen->getCoinMonitor(), nullptr);
    EXPECT_EQ(UpgradeCharacterMenu::createSceneWithContentsOfFile("Levels/Missing.lvplist"), nullptr);
}

TEST_F(SelectionScreenTest, TheInfoMonitorFollowsTheCarStateByTheLastUnlockedLevel) {
    java.answer("getLocalizedString", "how to unlock");
    struct Case {
        CarType car;
        int last;
        bool gauges, lock, outdated;
    };
    // Each row expects exactly one of the three displays. Yellow shows that the state does not
    // simply move on with the level: gauges at 3, outdated at 5, gauges again at 8. Green at 0 and
    // Carroty at 7 are still below their first levels, 4 and 8, and show the lock.
    const std::vector<Case> cases = {
        {kCarYellow, 3, true, false, false},  {kCarYellow, 5, false, false, true},
        {kCarYellow, 8, true, false, false},  {kCarGreen, 0, false, true, false},
        {kCarCarroty, 7, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " at level " + std::to_string(c.last));
        // Starts each row with a restart, before the car is selected and the level stored for it.
        restart();
        garage().setSelectCarWithCarType(c.car);
        UpgradeCharacterMenu* screen = open(c.last);
        EXPECT_EQ(screen->getCarNameLabel()->isVisible(), c.gauges);
        EXPECT_EQ(screen->getValueBar(0)->isVisible(), c.gauges);
        EXPECT_EQ(screen->getLockSprite()->isVisible(), c.lock);
        EXPECT_EQ(screen->getDescriptionLabel()->isVisible(), c.lock);
        EXPECT_EQ(screen->getChangeBoatLabel()->isVisible(), c.outdated);
        if (c.lock) {
            EXPECT_EQ(screen->getDescriptionLabel()->getString(), "how to unlock");
        }
    }
}

TEST_F(SelectionScreenTest, GaugesShowTheCarsStartAndCeilingAsShares) {
    UpgradeCharacterMenu* screen = open();
    runSeconds(0.1f);
    // Yellow's engine: 10 of 80, its ceiling 60 percent of the scale.
    EXPECT_FLOAT_EQ(screen->getValueBar(0)->getPercentage(), 12.5f);
    EXPECT_FLOAT_EQ(screen->getCeilingBar(0)->getPercentage(), 60);
    EXPECT_EQ(screen->getCarNameLabel()->getString(), "Yellow Diver");
}

TEST_F(SelectionScreenTest, InterferenceStripsScrollDownAndJumpBackAboveTheScreen) {
    UpgradeCharacterMenu* screen = open();
    engine::Sprite* first = screen->getInterferenceStrips()[0];
    const float height = first->getContentSize().height;
    const float start = first->getPositionY();
    runSeconds(0.2f);
    // The strips move 50 units a second, so 0.2 seconds bring this one down by 10.
    EXPECT_NEAR(first->getPositionY(), start - 10, 0.5f);
    // This is the time for the whole way from the start down to -H. The 10 units already covered
    // carry the strip past that point, so the jump has happened by the end.
    runSeconds((height + start) / 50.0f);
    EXPECT_GT(first->getPositionY(), height) << "past -H it jumps to 2H";
}

TEST_F(SelectionScreenTest, DriverPricesShowOnlyForPricedDriversNotOwned) {
    java.answer("getLocalizedString", "");
    struct Case {
        DriverType driver;
        bool owned;
        bool price;
    };
    // Red costs 500 coins, so its price depends on ownership; Aviator is free and shows none even
    // when not owned.
    const std::vector<Case> cases = {{kDriverRed, false, true}, {kDriverRed, true, false}, {kDriverAviator, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("driver " + std::to_string(c.driver) + (c.owned ? " owned" : ""));
        restart();
        // Selecting does not make a driver owned: the first row selects Red unbought and still
        // expects its price.
        garage().setSelectDriverWithCarType(c.driver);
        if (c.owned) garage().buyDriver(c.driver);
        UpgradeCharacterMenu* screen = open(3);
        // The screen opens on the cars page, where the price and the driver's name are hidden.
        screen->characterItemPressed(nullptr);
        EXPECT_FALSE(screen->isCarPage());
        EXPECT_EQ(screen->getPriceLabel()->isVisible(), c.price);
        EXPECT_TRUE(screen->getCharacterNameLabel()->isVisible());
    }
    garage().setSelectDriverWithCarType(kDriverAviator);
    UpgradeCharacterMenu* screen = open(3);
    screen->characterItemPressed(nullptr);
    // The name is shown on two lines, so the line break is part of the label's string.
    EXPECT_EQ(screen->getCharacterNameLabel()->getString(), "Old\nAviator");
}

TEST_F(SelectionScreenTest, TheCoinIconMeetsTheBalanceWhateverItsWidth) {
    // One digit against six, so the label's width differs clearly between the rounds.
    for (int balance : {0, 123456}) {
        setCoins(balance);
        UpgradeCharacterMenu* screen = open();
        const engine::Node* label = screen->getCoinsLabel();
        // The label is centred on its position, so its left edge lies half the scaled width to the
        // left. At position 100 with width 60 and scale 0.5 that is 100 - 15 = 85, and the icon
        // has to stand there.
        const float left = label->getPositionX() - label->getContentSize().width * label->getScaleX() / 2;
        EXPECT_FLOAT_EQ(screen->getCoinsIcon()->getPositionX(), left) << balance;
        EXPECT_EQ(screen->getCoinsLabel()->getString(), std::to_string(balance));
    }
}

} // namespace
