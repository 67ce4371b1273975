/*
 * Drives the garage screen as a player would, through its cards, touches and tagged menu buttons,
 * and reads the result from the car, the labels, the store, the analytics trace and the
 * navigator's list. A purchase reaches the screen through boatItemUpgraded(), which moves the help
 * arrow, sets the stored flags and clears a warning; some tests call it directly, one gets there
 * by touching a card. The warning is fixed when the screen is created, so a test opens a new
 * garage for another one.
 */
#include "tests/shop/support/ShopFixture.h"

#include "actors/CarAsset.h"
#include "app/CharacterManager.h"
#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "shop/UpgradeBoatMenu.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class UpgradeBoatMenuTest : public ShopFixture {
protected:
    UpgradeBoatMenu* open(int warning = -1) {
        UpgradeBoatMenu* screen = UpgradeBoatMenu::createSceneWithContentsOfFile(kScene, warning);
        EXPECT_NE(screen, nullptr);
        if (screen) show(screen);
        return screen;
    }
    // Expected positions are design coordinates plus this origin, which shifts when the design
    // area is extended to the screen.
    static engine::Vec2 origin() { return engine::Director::getInstance()->getAppendedOrigin(); }
    static engine::MenuItem* button(UpgradeBoatMenu* screen, int tag) {
        // Looks through the menus directly under the screen and gives null when none holds the
        // tag, or when the tagged child is not a menu item.
        for (engine::Node* child : screen->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                if (engine::Node* item = menu->getChildByTag(tag)) return dynamic_cast<engine::MenuItem*>(item);
            }
        }
        return nullptr;
    }
    static constexpr const char* kScene = "Levels/UpgradeBoatScene.lvplist";
};

TEST_F(UpgradeBoatMenuTest, TheGarageShowsTheCarWithoutPhysicsAndFiveCardsInOrder) {
    UpgradeBoatMenu* screen = open();
    ASSERT_NE(screen->getCar(), nullptr);
    EXPECT_FLOAT_EQ(screen->getCar()->getScale(), 0.6f);
    std::vector<int> kinds;
    for (UpgradeBoatMenuItem* card : screen->getCards()) kinds.push_back(card->getItemType());
    // The order matters beyond the looks: the purchase test below takes the gun card by its index,
    // 3.
    EXPECT_THAT(kinds, ElementsAre(kUpgradeAirTank, kUpgradeBattery, kUpgradePropeller, kUpgradeGun, kUpgradeEngine));
    EXPECT_EQ(traced({"\"analytics\"", "\"screen\":\"UpgradeBoatMenu\""}).size(), 1u);
    EXPECT_EQ(UpgradeBoatMenu::createSceneWithContentsOfFile("Levels/Missing.lvplist", -1), nullptr);
}

TEST_F(UpgradeBoatMenuTest, TheHelpArrowPointsAtAirThenBatteryUntilBothAreUpgraded) {
    struct Case {
        bool air, battery;
        bool visible;
        float x;
    };
    // Without air the arrow stands at 107 whatever the battery says; with air alone it moves to
    // 295. When both are set it is hidden, and its position of 105 is still checked.
    const std::vector<Case> cases = {
        {false, false, true, 107}, {false, true, true, 107}, {true, false, true, 295}, {true, true, false, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("air ") + (c.air ? "set" : "absent") + ", battery " + (c.battery ? "set" : "absent"));
        restart();
        store()->setIntegerForKey("UpgradedBoatAir", c.air);
        store()->setIntegerForKey("UpgradedBoatBattary", c.battery);
        UpgradeBoatMenu* screen = open();
        EXPECT_EQ(screen->getHelpArrow()->isVisible(), c.visible);
        EXPECT_FLOAT_EQ(screen->getHelpArrow()->getPositionX(), origin().x + c.x);
    }
    restart();
    UpgradeBoatMenu* screen = open();
    // The battery purchase is remembered although the arrow stays on air, so the air purchase that
    // follows leaves nothing to point at and hides it.
    screen->boatItemUpgraded(kUpgradeBattery, 0, nullptr);
    EXPECT_FLOAT_EQ(screen->getHelpArrow()->getPositionX(), origin().x + 107) << "a battery first leaves it on air";
    screen->boatItemUpgraded(kUpgradeAirTank, 0, nullptr);
    EXPECT_FALSE(screen->getHelpArrow()->isVisible());
    EXPECT_EQ(store()->getIntegerForKey("UpgradedBoatAir"), 1);
    EXPECT_EQ(store()->getIntegerForKey("UpgradedBoatBattary"), 1);
}

TEST_F(UpgradeBoatMenuTest, AWarningStaysUntilItsOwnUpgradeIsBought) {
    struct Case {
        int warning;
        bool oxygen, battery;
        UpgradeBoatMenuItemType other, own;
    };
    // Warning 1 shows the oxygen label and ends with the air tank; warning 2 shows the battery
    // label and ends with the battery. The other upgrade is bought first to show that it does not
    // clear the balloon.
    const std::vector<Case> cases = {{1, true, false, kUpgradeBattery, kUpgradeAirTank},
                                     {2, false, true, kUpgradeAirTank, kUpgradeBattery}};
    for (const Case& c : cases) {
        SCOPED_TRACE("warning " + std::to_string(c.warning));
        UpgradeBoatMenu* screen = open(c.warning);
        EXPECT_TRUE(screen->getWarningBalloon()->isVisible());
        EXPECT_EQ(screen->getLowOxygenLabel()->isVisible(), c.oxygen);
        EXPECT_EQ(screen->getLowBatteryLabel()->isVisible(), c.battery);
        screen->boatItemUpgraded(c.other, 0, nullptr);
        EXPECT_TRUE(screen->getWarningBalloon()->isVisible());
        screen->boatItemUpgraded(c.own, 0, nullptr);
        EXPECT_FALSE(screen->getWarningBalloon()->isVisible());
    }
    // A number outside the known warnings opens the garage without a balloon.
    EXPECT_FALSE(open(7)->getWarningBalloon()->isVisible());
}

TEST_F(UpgradeBoatMenuTest, TouchingACardsPictureBuysThroughItAndTheGarageFollows) {
    setCoins(1000);
    UpgradeBoatMenu* screen = open();
    UpgradeBoatMenuItem* gunCard = screen->getCards().at(3);
    engine::Sprite* tile = gunCard->getActiveBoatItem();
    ASSERT_NE(tile, nullptr);
    // Taken once before the first touch, so both touches land on the same point of the screen.
    const engine::Vec2 onPicture = tile->convertToWorldSpace(engine::Vec2(20, 20));
    auto touch = [&] {
        // The reference is held here until the call returns, since the screen is handed a plain
        // pointer.
        engine::RefPtr<engine::Touch> finger = engine::Touch::create();
        finger->setTouchInfo(0, onPicture.x, onPicture.y);
        screen->onTouchesBegan({finger.get()}, nullptr);
    };
    // Kept to compare addresses and not to be read later, because the old gun may be gone once the
    // new one is mounted.
    engine::Node* oldGun = screen->getCar()->getGun();
    touch();
    // Two touches with 0.4 seconds between them make one purchase: 1000 - 150 = 850 coins, one
    // sound and segment 1, where a double purchase would show in all three.
    runSeconds(0.4f);
    touch();
    EXPECT_EQ(coins(), 1000 - 150);
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "850");
    EXPECT_NE(screen->getCar()->getGun(), oldGun) << "the bought gun is mounted at once";
    EXPECT_EQ(screen->getCar()->getGun()->getParent(), screen->getCar()->getBoatSprite());
    EXPECT_EQ(soundsOf("Shop_Gun_Buy"), 1u);
    EXPECT_EQ(CharacterManager::getInstance()->getItemSegmentIndex(kUpgradeGun, kCarYellow, 0), 1);
}

TEST_F(UpgradeBoatMenuTest, EachButtonOpensItsScreenOnce) {
    struct Case {
        int tag;
        std::string opened, label;
    };
    // The GO button passes this level on, which gives the expected name "loading 3".
    navigator.level = 3;
    const std::vector<Case> cases = {{UpgradeBoatMenu::kMapButton, "map", "Open Map"},
                                     {UpgradeBoatMenu::kCarShopButton, "character", "Upgrade Character"},
                                     {UpgradeBoatMenu::kCoinShopButton, "coins", "Coin Shop"},
                                     {UpgradeBoatMenu::kHomeButton, "menu", "Home"},
                                     {UpgradeBoatMenu::kGoButton, "loading 3", "GO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        navigator.opened.clear();
        UpgradeBoatMenu* screen = open();
        engine::MenuItem* item = button(screen, c.tag);
        ASSERT_NE(item, nullptr);
        item->activate();
        // The second press on the same item must neither open the screen again nor log a second
        // event.
        item->activate();
        EXPECT_THAT(navigator.opened, ElementsAre(c.opened));
        EXPECT_EQ(eventsLabelled(c.label), 1u);
    }
    // Five garages were opened by now, yet the reminder is traced once.
    EXPECT_EQ(traced({"\"analytics\"", "Remind Coins"}).size(), 1u);
}

TEST_F(UpgradeBoatMenuTest, AButtonWhoseScreenCannotBeMadeStaysUsable) {
    for (int tag : {UpgradeBoatMenu::kMapButton, UpgradeBoatMenu::kCarShopButton, UpgradeBoatMenu::kCoinShopButton,
                    UpgradeBoatMenu::kHomeButton, UpgradeBoatMenu::kGoButton}) {
        SCOPED_TRACE(tag);
        navigator.opened.clear();
        UpgradeBoatMenu* screen = open();
        engine::MenuItem* item = button(screen, tag);
        ASSERT_NE(item, nullptr);
        navigator.failing = true;
        item->activate();
        // A failed attempt must leave the button enabled, or the player would be stuck in the
        // garage.
        EXPECT_TRUE(item->isEnabled());
        navigator.failing = false;
        item->activate();
        item->activate();
        // The failed try is recorded as well, so the list holds it and the successful one, while
        // the third press adds nothing. The size is asserted first because the next line indexes
        // both entries.
        ASSERT_EQ(navigator.opened.size(), 2u);
        EXPECT_EQ(navigator.opened[0], navigator.opened[1]);
        EXPECT_FALSE(item->isEnabled());
    }
}

} // namespace
