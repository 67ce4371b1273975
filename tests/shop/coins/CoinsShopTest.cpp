/*
 * Opens the coin shop on the fixture's navigator and checks where back leads, how often it may act
 * and where the coin icon stands. The navigator keeps its list of opened names from one screen to
 * the next, so the loop over previous scenes clears it before it opens another. The balance is set
 * before the screen is created, and the icon is then compared with the label instead of a fixed
 * position.
 */
#include "tests/shop/support/ShopFixture.h"

#include "engine/labels/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "shop/CoinsShopMenu.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class CoinsShopTest : public ShopFixture {
protected:
    CoinsShopMenu* open() {
        CoinsShopMenu* screen = CoinsShopMenu::createSceneWithContentsOfFile("Levels/CoinsShop.lvplist");
        EXPECT_NE(screen, nullptr);
        if (screen) show(screen);
        return screen;
    }
};

TEST_F(CoinsShopTest, BackReturnsWhereThePlayerCameFromAndLeavesOnce) {
    struct Case {
        int previous;
        std::string opened;
    };
    const std::vector<Case> cases = {{kSceneUpgradeBoat, "boat -1"},
                                     {kSceneMainMenu, "menu"},
                                     {kSceneUpgradeCharacter, "character"},
                                     {kSceneGameplay, "boat -1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.previous));
        navigator.opened.clear();
        navigator.previous = c.previous;
        CoinsShopMenu* screen = open();
        screen->backItemPressed();
        // The second press must add no entry: ElementsAre with one name also fails on a repeated
        // name.
        screen->backItemPressed();
        EXPECT_THAT(navigator.opened, ElementsAre(c.opened));
    }
}

TEST_F(CoinsShopTest, ABackWhoseScreenCannotBeMadeCanBePressedAgain) {
    navigator.previous = kSceneMainMenu;
    CoinsShopMenu* screen = open();
    navigator.failing = true;
    screen->backItemPressed();
    navigator.failing = false;
    screen->backItemPressed();
    screen->backItemPressed();
    // The failed press is recorded too, so three presses leave two entries: one failed, one opened
    // and none for the third.
    EXPECT_THAT(navigator.opened, ElementsAre("menu", "menu"));
}

TEST_F(CoinsShopTest, TheIconMeetsTheBalanceOnItsLeft) {
    for (int balance : {0, 9876543}) {
        setCoins(balance);
        CoinsShopMenu* screen = open();
        const engine::LabelAtlas* label = screen->getCoinsLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(balance));
        // The label's position is its centre: at x 200 with width 100 and scale 0.5 the left edge
        // is 175.
        const float left = label->getPositionX() - label->getContentSize().width * label->getScaleX() / 2;
        EXPECT_FLOAT_EQ(screen->getCoinsIcon()->getPositionX(), left);
    }
    EXPECT_EQ(CoinsShopMenu::createSceneWithContentsOfFile("Levels/Missing.lvplist"), nullptr);
    EXPECT_EQ(traced({"\"analytics\"", "CoinShopMenu"}).size(), 2u);
}

} // namespace
