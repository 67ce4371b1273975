/*
 * Exercises one shop card for a boat upgrade: which variant it opens on, how browsing differs from
 * buying, and what a purchase changes. A place is a variant from 0 to 4 with a segment from 0 to
 * 4, and segment 4 completes the variant. The first buy() opens the panel and the next one pays
 * for the step after the stored place. Tests set coins and the stored place before making the
 * card, then compare the card, the balance, CharacterManager and the recording delegate.
 */
#include "tests/shop/support/ShopFixture.h"

#include "app/CharacterManager.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "shop/UpgradeBoatMenuItem.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// Generated prices: c(v, 0) = 400 v, c(v, s) = 100 (v + 1) + 50 s.
int cost(int variant, int segment) { return segment == 0 ? 400 * variant : 100 * (variant + 1) + 50 * segment; }

// Keeps only whether a gun sprite came with the purchase, not the pointer, so a record stays valid
// after the sprite is gone. The constructor lets emplace_back build it from the three values.
struct Purchase {
    Purchase(UpgradeBoatMenuItemType kind, int price, bool gun) : kind(kind), price(price), gun(gun) {}
    UpgradeBoatMenuItemType kind;
    int price;
    bool gun;
};

class RecordingCardDelegate : public UpgradeBoatMenuItemDelegate {
public:
    void boatItemUpgraded(UpgradeBoatMenuItemType kind, int price, engine::Sprite* gun) override {
        purchases.emplace_back(kind, price, gun != nullptr);
    }
    std::vector<Purchase> purchases;
};

class UpgradeCardTest : public ShopWidgetFixture {
protected:

    // The scene holds the card, so the returned pointer is good only while the card stays in it.
    UpgradeBoatMenuItem* card(UpgradeBoatMenuItemType kind) {
        UpgradeBoatMenuItem* made = UpgradeBoatMenuItem::createNodeWithItemType(kind);
        made->setDelegate(&delegate);
        scene->addChild(made);
        return made;
    }
    // Fills every variant below the chosen one up to segment 4, as a player would have had to. For
    // 1/2 that makes variant 0 complete and puts variant 1 at segment 2.
    static void storePlace(UpgradeBoatMenuItemType kind, int variant, int segment) {
        CharacterManager* garage = CharacterManager::getInstance();
        garage->unlockItem(kind, kCarYellow, variant);
        for (int v = 0; v < variant; ++v) garage->unlockItemSegment(kind, kCarYellow, v, 4);
        garage->unlockItemSegment(kind, kCarYellow, variant, segment);
    }
    // A lamp counts as lit only at full opacity, so one that is dimmed or still fading is left
    // out.
    static std::vector<int> litLamps(const UpgradeBoatMenuItem* item) {
        std::vector<int> lit;
        for (int j = 0; j < 5; ++j) if (item->getLamps().at(j)->getOpacity() == 255) lit.push_back(j);
        return lit;
    }
    static std::vector<int> padlocks(const UpgradeBoatMenuItem* item) {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i) if (item->getPadlocks().at(i)->isVisible()) shown.push_back(i);
        return shown;
    }
    // Opens the panel with a touch and waits for it to settle.
    void openPanel(UpgradeBoatMenuItem* item) {
        // With the panel closed this call only opens it. The wait matters, because a purchase is
        // tried on a panel that has settled.
        item->buy();
        runSeconds(0.4f);
    }

    RecordingCardDelegate delegate;
};

TEST_F(UpgradeCardTest, ACardOpensOnTheNextPurchasableVariantOfTheStoredPlace) {
    struct Case {
        int variant, segment;
        int shown;
        std::vector<int> lamps, locks;
        bool shop;
        std::string price;
    };
    // The price is that of the next step: 150 from 0/0, 350 from 1/2, and 800 from 1/4, which is
    // the price of entering variant 2. That variant has no lit lamps since it is not owned yet. At
    // 4/4 nothing follows, so the shop item and the price are hidden.
    const std::vector<Case> cases = {
        {0, 0, 0, {0}, {1, 2, 3, 4}, true, std::to_string(cost(0, 1))},
        {1, 2, 1, {0, 1, 2}, {2, 3, 4}, true, std::to_string(cost(1, 3))},
        // A complete variant that another follows: the next one is in view, already without its padlock.
        {1, 4, 2, {}, {3, 4}, true, std::to_string(cost(2, 0))},
        {4, 4, 4, {0, 1, 2, 3, 4}, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.variant) + "/" + std::to_string(c.segment));
        restart();
        storePlace(kUpgradeAirTank, c.variant, c.segment);
        UpgradeBoatMenuItem* item = card(kUpgradeAirTank);
        EXPECT_EQ(item->getDisplayedVariant(), c.shown);
        EXPECT_EQ(litLamps(item), c.lamps);
        EXPECT_EQ(padlocks(item), c.locks);
        EXPECT_EQ(item->getShopItem()->isVisible(), c.shop);
        EXPECT_EQ(item->getPriceLabel()->isVisible(), !c.price.empty());
        // An empty price stands for a hidden label, whose text does not matter.
        if (!c.price.empty()) {
            EXPECT_EQ(item->getPriceLabel()->getString(), c.price);
        }
        // There is an active item only while the strip is at rest, so a card must not open in the
        // middle of a slide.
        ASSERT_NE(item->getActiveBoatItem(), nullptr);
    }
}

TEST_F(UpgradeCardTest, BrowsingShowsTheVariantInViewButPricesTheStoredPlace) {
    UpgradeBoatMenuItem* item = card(kUpgradeBattery);
    // Variant 0 is the lower end of the strip, so the press moves nothing and makes no sound.
    item->bottomArrowItemPressed(nullptr);
    EXPECT_EQ(soundsOf("Shop_Light_Box_Slide"), 0u) << "no slide below variant 0";
    EXPECT_EQ(eventsLabelled("Bottom Arrow"), 1u) << "the event is sent all the same";
    item->topArrowItemPressed(nullptr);
    // A few frames put the check inside the slide, when no item is active; the 0.4 s after it let
    // the slide finish.
    runFrames(3);
    EXPECT_EQ(item->getActiveBoatItem(), nullptr) << "the strip slides";
    runSeconds(0.4f);
    EXPECT_EQ(item->getDisplayedVariant(), 1);
    EXPECT_EQ(soundsOf("Shop_Light_Box_Slide"), 1u);
    EXPECT_THAT(litLamps(item), ::testing::IsEmpty());
    EXPECT_FALSE(item->getShopItem()->isVisible()) << "a locked variant after an incomplete one";
    EXPECT_TRUE(item->getPadlocks().at(1)->isVisible());
    // Variant 1 is in view, but the stored place is still 0/0, so the price stays at 150 instead
    // of the 400 for entering variant 1.
    EXPECT_EQ(item->getPriceLabel()->getString(), std::to_string(cost(0, 1)));
}

TEST_F(UpgradeCardTest, ATouchOpensThePanelAndASecondBuysTheNextStepOnce) {
    // Exactly the 150 needed, which tests the edge of the balance check.
    setCoins(cost(0, 1));
    UpgradeBoatMenuItem* item = card(kUpgradePropeller);
    openPanel(item);
    // The panel rests at 40 when open and at 205 when closed.
    EXPECT_FLOAT_EQ(item->getBuyPanel()->getPositionY(), 40);
    EXPECT_TRUE(item->getBuyItem()->isEnabled());
    EXPECT_EQ(item->getGainLabel()->getString(), "+10") << "the propeller's increase";

    // Three attempts with no frame between them, by touch and by button. Only the first may pay,
    // since the panel is already on its way out for the others.
    item->buy();
    item->buy();
    item->buyMenuItemPressed(nullptr);
    EXPECT_EQ(coins(), 0) << "a balance equal to the price buys, once";
    EXPECT_EQ(CharacterManager::getInstance()->getItemSegmentIndex(kUpgradePropeller, kCarYellow, 0), 1);
    ASSERT_EQ(delegate.purchases.size(), 1u);
    EXPECT_EQ(delegate.purchases[0].price, cost(0, 1));
    EXPECT_FALSE(delegate.purchases[0].gun);
    EXPECT_EQ(traced({"shop.purchase", "\"paid\":true"}).size(), 1u);
    EXPECT_EQ(eventsLabelled("upgradePropeller"), 1u);
    runSeconds(0.4f);
    EXPECT_FLOAT_EQ(item->getBuyPanel()->getPositionY(), 205);
    // Reaching segment 1 lights lamps 0 and 1, because the lamp of segment 0 is lit as soon as the
    // variant is owned.
    EXPECT_EQ(litLamps(item), (std::vector<int>{0, 1}));
    EXPECT_TRUE(item->getShopItem()->isEnabled());
    // The balance and the segment are read again after a restart, so both must have reached the
    // store and not just memory.
    restart();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(CharacterManager::getInstance()->getItemSegmentIndex(kUpgradePropeller, kCarYellow, 0), 1);
}

TEST_F(UpgradeCardTest, AKillAtAnyWriteOfAPurchaseLeavesBothThePaymentAndTheStepOrNeither) {
    struct Case {
        const char* what;
        UpgradeBoatMenuItemType kind;
        int storedVariant, storedSegment;
        int price;
    };
    // The two kinds of step are stored differently: one raises a segment, the other also unlocks a
    // new variant, so each needs its own run.
    const Case cases[] = {
        {"a segment within a variant", kUpgradePropeller, 0, 0, cost(0, 1)},
        {"the first segment of the next variant", kUpgradeAirTank, 0, 4, cost(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A complete variant leads to segment 0 of the next one, otherwise the segment goes up by
        // one: 0/0 becomes 0/1 for 150 coins, and 0/4 becomes 1/0 for 400.
        const int next = c.storedSegment == 4 ? c.storedVariant + 1 : c.storedVariant;
        const int nextSegment = c.storedSegment == 4 ? 0 : c.storedSegment + 1;
        // Takes the price and four callables: the setup, the purchase, a check that the step is
        // stored, and a check that the old place is untouched.
        expectBothOrNeitherAtEveryKill(
            c.price,
            [&] {
                // Starts from a new scene, so no card from an earlier run is left on it.
                scene = engine::Scene::create();
                show(scene.get());
                // The 7 extra coins leave a balance after payment that cannot be mistaken for an
                // empty or reset one.
                setCoins(c.price + 7);
                storePlace(c.kind, c.storedVariant, c.storedSegment);
            },
            [&] {
                UpgradeBoatMenuItem* item = card(c.kind);
                openPanel(item);
                item->buy();
            },
            [&] {
                CharacterManager* garage = CharacterManager::getInstance();
                return garage->getItemIndex(c.kind, kCarYellow) == next &&
                       garage->getItemSegmentIndex(c.kind, kCarYellow, next) == nextSegment;
            },
            [&] {
                // Asks for exactly the old place instead of negating the check above, so a
                // half-stored step satisfies neither of them.
                CharacterManager* garage = CharacterManager::getInstance();
                return garage->getItemIndex(c.kind, kCarYellow) == c.storedVariant &&
                       garage->getItemSegmentIndex(c.kind, kCarYellow, c.storedVariant) == c.storedSegment;
            });
    }
}

TEST_F(UpgradeCardTest, TooFewCoinsDeclineAndStoreNothing) {
    // One coin short, 149 against a price of 150.
    setCoins(cost(0, 1) - 1);
    UpgradeBoatMenuItem* item = card(kUpgradeEngine);
    openPanel(item);
    item->buy();
    EXPECT_EQ(coins(), cost(0, 1) - 1);
    EXPECT_EQ(CharacterManager::getInstance()->getItemSegmentIndex(kUpgradeEngine, kCarYellow, 0), 0);
    EXPECT_THAT(delegate.purchases, ::testing::IsEmpty());
    EXPECT_EQ(soundsOf("Decline.mp3"), 1u);
    runSeconds(0.4f);
    EXPECT_FLOAT_EQ(item->getBuyPanel()->getPositionY(), 205) << "the panel closes";
}

TEST_F(UpgradeCardTest, TheLastSegmentBringsTheNextVariantIntoViewAndAGunComesWithItsPurchase) {
    // One segment short of completing variant 0. The coins cover exactly two steps, 300 for
    // segment 4 and 400 for entering variant 1, so the final balance of 0 proves both were charged
    // at the right price.
    storePlace(kUpgradeGun, 0, 3);
    setCoins(cost(0, 4) + cost(1, 0));
    UpgradeBoatMenuItem* item = card(kUpgradeGun);
    openPanel(item);
    item->buy();
    EXPECT_EQ(item->getDisplayedVariant(), 1);
    // The card moves on by itself here, yet it sends the same event as a press on the top arrow.
    EXPECT_EQ(eventsLabelled("Top Arrow"), 1u);
    // Longer than the usual wait, because the strip moves on here as well as the panel closing.
    runSeconds(0.7f);
    openPanel(item);
    item->buy();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(CharacterManager::getInstance()->getItemIndex(kUpgradeGun, kCarYellow), 1);
    EXPECT_EQ(item->getDisplayedVariant(), 1) << "entering a variant does not move the strip";
    ASSERT_EQ(delegate.purchases.size(), 2u);
    // The first purchase already hands over a gun sprite, although it only completes a variant.
    // The propeller purchase above passed none.
    EXPECT_TRUE(delegate.purchases[0].gun);
    EXPECT_EQ(delegate.purchases[1].price, cost(1, 0));
}

TEST_F(UpgradeCardTest, AFullyUpgradedKindHasNothingToBuy) {
    storePlace(kUpgradeAirTank, 4, 4);
    setCoins(100000);
    UpgradeBoatMenuItem* item = card(kUpgradeAirTank);
    // The handler is called directly, past the hidden shop item, so the card itself has to notice
    // that no step is left. The coins would be enough for any price.
    item->buyMenuItemPressed(nullptr);
    EXPECT_EQ(coins(), 100000);
    EXPECT_FLOAT_EQ(item->getBuyPanel()->getPositionY(), 205);
    EXPECT_THAT(delegate.purchases, ::testing::IsEmpty());
}

// An install without the card's pictures (the price digits among them) still
// makes the card and prices it, showing nothing where a picture is missing.
TEST_F(UpgradeCardTest, ACardIsMadeAndBrowsedWithoutItsPictures) {
    std::filesystem::create_directories(folder + "empty");
    // Set before the card is made, so its pictures are looked up in an empty folder.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder + "empty");
    setCoins(100000);
    UpgradeBoatMenuItem* item = card(kUpgradeAirTank);
    ASSERT_NE(item, nullptr);
    openPanel(item);
    // Goes on through opening and buying, since those steps also touch the sprites and labels that
    // have no picture. Getting to the end without a crash is the check.
    item->buyMenuItemPressed(nullptr);
    runSeconds(0.4f);
}

} // namespace
