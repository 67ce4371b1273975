/*
 * Checks the upgrade ladders in two parts: the rules for the next step, the shown variant and the
 * gain text on small ladders built in memory, then the real item data and the stored progress
 * through the app fixture. A ladder is a list of variants, each with parallel Costs and Values
 * lists, and a step names the variant and segment it leads to and its price. The rule tests need
 * no app state, while the storing test writes steps, restarts and reads the indices back from the
 * character manager.
 */
#include "tests/app/support/AppTest.h"

#include "app/CharacterManager.h"
#include "shop/BoatUpgradeData.h"

#include <climits>
#include <gmock/gmock.h>

namespace {

// Two variants of three segments: c(i, j) = 100 i + 10 j + 1, values 10 i + j.
engine::ValueVector smallLadder() {
    engine::ValueVector variants;
    for (int i = 0; i < 2; ++i) {
        engine::ValueVector costs, values;
        for (int j = 0; j < 3; ++j) {
            // Variant 0 costs 1, 11, 21 and variant 1 costs 101, 111, 121, so a wrong price shows
            // which place it was read from.
            costs.emplace_back(100 * i + 10 * j + 1);
            values.emplace_back(10 * i + j);
        }
        variants.emplace_back(engine::ValueMap{{"Costs", costs}, {"Values", values}});
    }
    return variants;
}

TEST(UpgradeStepRule, WalksSegmentsThenEntersTheNextVariantAndEndsAtTheTop) {
    const engine::ValueVector ladder = smallLadder();
    struct Case {
        int variant, segment;
        std::optional<UpgradeStep> next;
    };
    const std::vector<Case> cases = {
        {0, 0, UpgradeStep(0, 1, 11)},  // the first price is c(0, 1), never c(0, 0)
        {0, 1, UpgradeStep(0, 2, 21)},
        {0, 2, UpgradeStep(1, 0, 101)}, // a complete variant waits for the next purchase
        {1, 0, UpgradeStep(1, 1, 111)},
        {1, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<UpgradeStep> next = nextUpgradeStep(ladder, c.variant, c.segment);
        // Presence is compared with ASSERT so that the lines below read c.next only when it holds
        // a step; the top of the ladder leaves through the continue.
        ASSERT_EQ(next.has_value(), c.next.has_value()) << c.variant << "/" << c.segment;
        if (!next) continue;
        EXPECT_EQ(next->variant, c.next->variant) << c.variant << "/" << c.segment;
        EXPECT_EQ(next->segment, c.next->segment) << c.variant << "/" << c.segment;
        EXPECT_EQ(next->price, c.next->price) << c.variant << "/" << c.segment;
    }
    // Segment 1 of 0 to 2 is not the end of variant 0, so that variant is still the one shown.
    EXPECT_EQ(firstShownVariant(ladder, 0, 1), 0);
    EXPECT_EQ(firstShownVariant(ladder, 0, 2), 1) << "the variant after a complete one is shown";
    EXPECT_EQ(firstShownVariant(ladder, 1, 2), 1) << "nothing follows the last";
}

TEST(UpgradeStepRule, ADamagedLadderHasNoStepInsteadOfACrash) {
    EXPECT_FALSE(nextUpgradeStep({}, 0, 0).has_value());
    EXPECT_FALSE(nextUpgradeStep({engine::Value("not a variant")}, 0, 0).has_value());
    EXPECT_FALSE(nextUpgradeStep(smallLadder(), 7, 0).has_value()) << "a stored variant past the file";
    // Reading a value outside the ladder gives a null value, so a caller can test for it before
    // converting.
    EXPECT_TRUE(upgradeValueAt(smallLadder(), 5, 9).isNull());
}

TEST(UpgradeGainText, EachKindLabelsWhatTheStepAdds) {
    engine::ValueVector numbers = smallLadder();
    // One variant with two segments, costing 0 and 5; the shape of the values is what differs
    // between kinds, plain numbers for some and maps for others.
    auto withValues = [](engine::ValueVector values) {
        return engine::ValueVector{engine::ValueMap{{"Costs", engine::ValueVector{0, 5}}, {"Values", values}}};
    };
    const engine::ValueVector air = withValues({1000, 2500});
    const engine::ValueVector engineLadder =
        withValues({engine::ValueMap{{"Speed", 3}}, engine::ValueMap{{"Speed", 7}}});
    const engine::ValueVector gun = withValues({engine::ValueMap{{"bulletQuantity", 3}},
                                                engine::ValueMap{{"bulletQuantity", 5}}});
    const UpgradeStep step(0, 1, 5);
    // The text holds the whole value after the step, 2500 / 1000 = 2.50, and not the difference of
    // 1.50.
    EXPECT_EQ(upgradeGainText(kUpgradeAirTank, air, 0, 0, step), "+2.50") << "the total bonus in thousands";
    EXPECT_EQ(upgradeGainText(kUpgradeBattery, air, 0, 0, step), "+2.50");
    // The same two values give 2500 - 1000 = 1500 here, because the propeller is labelled with the
    // difference.
    EXPECT_EQ(upgradeGainText(kUpgradePropeller, air, 0, 0, step), "+1500") << "the increase";
    // The speed goes from 3 to 7 and the label is 7, not 4; the gun below goes from 3 to 5 and is
    // labelled with the difference, 2.
    EXPECT_EQ(upgradeGainText(kUpgradeEngine, engineLadder, 0, 0, step), "+7") << "the speed after the step";
    EXPECT_EQ(upgradeGainText(kUpgradeGun, gun, 0, 0, step), "+2") << "the ammunition it adds";
}

// A damaged file may put the ends of the int range on two neighbouring places.
TEST(UpgradeGainText, AnIncreaseAcrossTheWholeIntRangeIsLabelledInFull) {
    const engine::ValueVector propeller{engine::ValueMap{
        {"Costs", engine::ValueVector{0, 5}}, {"Values", engine::ValueVector{INT_MIN, INT_MAX}}}};
    const engine::ValueVector gun{engine::ValueMap{
        {"Costs", engine::ValueVector{0, 5}},
        {"Values", engine::ValueVector{engine::ValueMap{{"bulletQuantity", INT_MIN}},
                                       engine::ValueMap{{"bulletQuantity", INT_MAX}}}}}};
    const UpgradeStep step(0, 1, 5);
    // 2147483647 - (-2147483648) = 4294967295 does not fit a 32-bit int, so the subtraction has to
    // be done in a wider type.
    EXPECT_EQ(upgradeGainText(kUpgradePropeller, propeller, 0, 0, step), "+4294967295");
    EXPECT_EQ(upgradeGainText(kUpgradeGun, gun, 0, 0, step), "+4294967295");
}

class BoatItemsFileTest : public AppTest {};

TEST_F(BoatItemsFileTest, EveryKindHasFiveFullVariantsPerCarAndAFreshCarStartsAtTheBottom) {
    for (int kind = 0; kind < kUpgradeKindCount; ++kind) {
        const engine::ValueMap item = readBoatItem(UpgradeBoatMenuItemType(kind));
        for (const char* key : {"SpritesheetFileName", "LogoPath", "Name", "Description", "LogoDescription"}) {
            EXPECT_EQ(item.count(key), 1u) << key << " of kind " << kind;
        }
        for (const char* car : {"Yellow", "Green", "Carroty"}) {
            const engine::ValueVector& variants = variantsForCar(item, car);
            ASSERT_EQ(variants.size(), 5u) << car << " kind " << kind;
            // Five segments are numbered 0 to 4, which makes variant 4, segment 4 the top, where
            // no next step may exist.
            for (int v = 0; v < 5; ++v) EXPECT_EQ(segmentCountOf(variants, v), 5) << car << " " << v;
            std::optional<UpgradeStep> first = nextUpgradeStep(variants, 0, 0);
            ASSERT_TRUE(first.has_value());
            EXPECT_GT(first->price, 0);
            EXPECT_FALSE(nextUpgradeStep(variants, 4, 4).has_value());
        }
    }
}

TEST_F(BoatItemsFileTest, StoringAStepKeepsEachCarsLadderApartAndSurvivesARestart) {
    storeUpgradeStep(kUpgradeEngine, kCarYellow, UpgradeStep(0, 1, 0));
    // Entering variant 1 must leave the segment reached in variant 0 at 1, since segments are kept
    // per variant.
    storeUpgradeStep(kUpgradeEngine, kCarYellow, UpgradeStep(1, 0, 0));
    restart();
    // The manager is fetched after the restart, so no pointer taken before it is used.
    CharacterManager* garage = CharacterManager::getInstance();
    EXPECT_EQ(garage->getItemIndex(kUpgradeEngine, kCarYellow), 1);
    EXPECT_EQ(garage->getItemSegmentIndex(kUpgradeEngine, kCarYellow, 0), 1);
    EXPECT_EQ(garage->getItemSegmentIndex(kUpgradeEngine, kCarYellow, 1), 0);
    // The other two cars, and another kind on the same car, must still stand at 0 after the yellow
    // engine's two steps.
    EXPECT_EQ(garage->getItemIndex(kUpgradeEngine, kCarGreen), 0);
    EXPECT_EQ(garage->getItemIndex(kUpgradeEngine, kCarCarroty), 0);
    EXPECT_EQ(garage->getItemIndex(kUpgradeGun, kCarYellow), 0);
}

} // namespace
