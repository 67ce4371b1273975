/*
 * Pins down the calculations behind a contact without any scene: what a hit leaves of a volume,
 * what a coin is worth, where the shield pushes a part, how an electric death is labelled and
 * which power-up a level code gives. It also checks the map of figures handed to the result
 * screen. Each test calls one function or fills one RunStats and shares nothing with the others,
 * so their order does not matter. Volumes and codes are run through tables of cases.
 */
#include "play/HitRules.h"
#include "play/PowerupCodes.h"
#include "overlays/RunStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The loss is given as a positive amount, and after is what must remain of before.
struct VolumeCase {
    float before;
    float loss;
    bool endless;
    float after;
};

class VolumeAfterHit : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeAfterHit, NeverLethalAndNeverAGainOutsideTheEndlessRun) {
    const VolumeCase& c = GetParam();
    EXPECT_FLOAT_EQ(volumeAfterHit(c.before, c.loss, c.endless), c.after);
}

// Outside the endless run the result is the larger of before - loss and the smaller of before and
// 100. For 180 that is the larger of 30 and 100, for 60 the larger of -90 and 60. In the endless
// run it is before - loss alone.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeAfterHit,
                         ::testing::Values(VolumeCase{500, 150, false, 350},  // an ordinary hit
                                           VolumeCase{180, 150, false, 100},  // floored at 100
                                           VolumeCase{60, 150, false, 60},    // below 100 it stays, no gain
                                           VolumeCase{100, 150, false, 100},
                                           VolumeCase{0, 150, false, 0},
                                           VolumeCase{180, 150, true, 30},    // endless: the full loss
                                           VolumeCase{60, 150, true, -90}));  // endless: can empty it

TEST(CoinsPerPickup, DoubleCoinsWinOverFourfold) {
    EXPECT_EQ(coinsPerPickup(false, false), 1);
    EXPECT_EQ(coinsPerPickup(true, false), 2);
    EXPECT_EQ(coinsPerPickup(false, true), 4);
    // With both on, the values are neither multiplied nor is the higher one taken.
    EXPECT_EQ(coinsPerPickup(true, true), 2);
}

TEST(ShieldPushDirection, PointsFromTheCarToTheContactTurnedByTheEnemy) {
    // The contact comes first, the car second and the enemy's rotation in degrees last. The
    // difference here is (120, 0), which has the direction (1, 0).
    engine::Vec2 straight = shieldPushDirection({300, 240}, {180, 240}, 0.0f);
    EXPECT_FLOAT_EQ(straight.x, 1.0f);
    EXPECT_FLOAT_EQ(straight.y, 0.0f);

    // A difference of (10, 10) is scaled to length 1, so each part becomes the square root of one
    // half.
    engine::Vec2 diagonal = shieldPushDirection({190, 250}, {180, 240}, 0.0f);
    EXPECT_FLOAT_EQ(diagonal.x, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(diagonal.y, std::sqrt(0.5f));

    // 90 degrees with 3.14 for pi: not quite a quarter turn.
    engine::Vec2 turned = shieldPushDirection({300, 240}, {180, 240}, 90.0f);
    // 90 * 3.14 / 180 is 1.57, so x comes out near 0.0008 and not 0. A more exact pi in the
    // function would fail this comparison.
    EXPECT_FLOAT_EQ(turned.x, std::cos(1.57f));
    EXPECT_FLOAT_EQ(turned.y, std::sin(1.57f));
}

TEST(ShieldPushDirection, AContactAtTheCarsOwnPositionPushesAlongX) {
    // The difference is (0, 0) and has no direction of its own; the function has to give a unit
    // vector all the same.
    engine::Vec2 d = shieldPushDirection({180, 240}, {180, 240}, 0.0f);
    EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y));
    EXPECT_FLOAT_EQ(d.x, 1.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
}

TEST(ElectricDeathLabel, WritesStageLevelAndPositionAsWholeNumbers) {
    EXPECT_EQ(electricDeathLabel(2, 6, 340), "ST2-LV6-340");
    // The level is written as it is passed in: index 0 stays LV0 and is not raised to 1.
    EXPECT_EQ(electricDeathLabel(1, 0, 0), "ST1-LV0-0");
}

// The draw decides only for codes that offer several kinds. An empty kind means the code gives no
// power-up.
struct CodeCase {
    int code;
    std::uint32_t draw;
    std::optional<PowerupAssetType> kind;
};

class PowerupCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PowerupCode, ResolvesToItsKind) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(powerupKindForCode(c.code, c.draw), c.kind);
}

// Codes 1 to 9 stand for one kind each. From 20 on a code offers a group, and the draw picks from
// it, wrapping round at its end: for code 20 a draw of 5 gives the third car, as 5 mod 3 is 2.
// Code 21 behaves as a group of two, so draw 2 is the elephant car and draw 3 the chicken car. The
// codes 0, 10, -3 and 34 lie outside these ranges and give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerupCode,
    ::testing::Values(CodeCase{1, 0, kPowerupMagnet}, CodeCase{2, 0, kPowerupShield}, CodeCase{3, 0, kPowerupTurbo},
                      CodeCase{4, 0, kPowerupDoubleCoins},
                      // 5 and 6 cross over.
                      CodeCase{5, 0, kPowerupAutomaticBullets}, CodeCase{6, 0, kPowerupFourfoldCoins},
                      CodeCase{7, 0, kPowerupPropellerCar}, CodeCase{8, 0, kPowerupElephantCar},
                      CodeCase{9, 0, kPowerupChickenCar},
                      CodeCase{20, 0, kPowerupPropellerCar}, CodeCase{20, 1, kPowerupElephantCar},
                      CodeCase{20, 5, kPowerupChickenCar},
                      CodeCase{21, 2, kPowerupElephantCar}, CodeCase{21, 3, kPowerupChickenCar},
                      CodeCase{30, 0, kPowerupMagnet}, CodeCase{30, 2, kPowerupTurbo},
                      CodeCase{30, 7, kPowerupAutomaticBullets},
                      CodeCase{31, 3, kPowerupDoubleCoins}, CodeCase{31, 4, kPowerupAutomaticBullets},
                      CodeCase{32, 2, kPowerupTurbo}, CodeCase{32, 3, kPowerupAutomaticBullets},
                      CodeCase{32, 9, kPowerupFourfoldCoins},
                      CodeCase{33, 1, kPowerupShield}, CodeCase{33, 2, kPowerupDoubleCoins},
                      CodeCase{0, 0, std::nullopt}, CodeCase{10, 0, std::nullopt}, CodeCase{-3, 0, std::nullopt},
                      CodeCase{34, 0, std::nullopt}));

TEST(RunStats, CarriesEveryKeyTheResultScreenReads) {
    // The numbers set below all differ, so a value stored under the wrong key shows up.
    RunStats stats;
    stats.collectedCoins = 12;
    stats.stage = 2;
    stats.level = 5;
    stats.distance = 42.6f;
    stats.levelDistance = 300.0f;
    stats.enemyKilledByRocket = 3;
    stats.enemyKilledByShield = 1;
    stats.enemyKilledByPowerUps = 4;
    stats.endless = false;
    stats.distanceReward = 3.0f * 42.6f;
    stats.time = 20.5f;
    engine::ValueMap map = stats.toValueMap();
    // The exact size makes the test fail when a key is added to the map without a check here.
    EXPECT_EQ(map.size(), 11u);
    EXPECT_EQ(map.at("CollectedCoins").asInt(), 12);
    EXPECT_EQ(map.at("Stage").asInt(), 2);
    EXPECT_EQ(map.at("Level").asInt(), 5);
    EXPECT_FLOAT_EQ(map.at("Distance").asFloat(), 42.6f);
    EXPECT_FLOAT_EQ(map.at("LevelDistance").asFloat(), 300.0f);
    EXPECT_EQ(map.at("EnemyKilledByRocket").asInt(), 3);
    EXPECT_EQ(map.at("EnemyKilledByShield").asInt(), 1);
    EXPECT_EQ(map.at("EnemyKilledByPowerUps").asInt(), 4);
    EXPECT_FALSE(map.at("Endless").asBool());
    EXPECT_FLOAT_EQ(map.at("DistanceReward").asFloat(), 127.8f);
    // Read as a whole number, 127.8 is cut to 127 and not rounded to 128.
    EXPECT_EQ(map.at("DistanceReward").asInt(), 127);
    EXPECT_FLOAT_EQ(map.at("Time").asFloat(), 20.5f);
}

} // namespace
