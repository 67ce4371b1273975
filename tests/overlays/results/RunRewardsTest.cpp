/*
 * Checks the coin arithmetic behind the result screen on plain values, without showing a screen. A
 * stats map goes through RunStats::fromMap, and RunRewards::of combines the result with the kill
 * rates into earned coins. OfferRewards::fromConfig takes the remote lists, the run's level, the
 * earned coins and the per-level coins and gives what each offer pays. Much of the rest pins the
 * handling of odd outside data: unreadable stats count as 0, unusable offer entries fall back to
 * 100, and large sums stop at INT_MAX.
 */
#include "overlays/RunRewards.h"
#include "overlays/RunStats.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The worked-run case asserts the fixed stage, level and time, so changing them here breaks it.
ValueMap runStats(int collected, float distanceReward, int rocketKills, int shieldKills, int powerUpKills) {
    return ValueMap{{"Stage", Value(1)},
                    {"Level", Value(2)},
                    {"Distance", Value(412.5f)},
                    {"LevelDistance", Value(1000.0f)},
                    {"Time", Value(31.0f)},
                    {"Endless", Value(false)},
                    {"CollectedCoins", Value(collected)},
                    {"DistanceReward", Value(distanceReward)},
                    {"EnemyKilledByRocket", Value(rocketKills)},
                    {"EnemyKilledByShield", Value(shieldKills)},
                    {"EnemyKilledByPowerUps", Value(powerUpKills)}};
}

ValueVector list(std::initializer_list<int> entries) {
    ValueVector values;
    for (int entry : entries) values.emplace_back(entry);
    return values;
}

TEST(RunRewards, TheWorkedRunEarns339Coins) {
    const RunStats run = RunStats::fromMap(runStats(12, 30.9f, 3, 2, 0));
    // Coins count eightfold: 12 x 8 = 96, and 30.9 is cut to 30 before 30 x 8 = 240. Kills give 3
    // x 0.5 = 1.5, cut to 1, and 2 x 1.0 = 2, so the sum is 96 + 240 + 1 + 2 = 339.
    const RunRewards rewards = RunRewards::of(run, KillRates{0.5f, 1.0f, 0.5f});
    EXPECT_EQ(rewards.collectedCoins, 96);
    EXPECT_EQ(rewards.distanceReward, 240);
    EXPECT_EQ(rewards.rocketKillReward, 1);
    EXPECT_EQ(rewards.shieldKillReward, 2);
    EXPECT_EQ(rewards.powerUpKillReward, 0);
    EXPECT_EQ(rewards.earnedCoins, 339);
    EXPECT_EQ(run.kills(), 5);
    EXPECT_EQ(run.stage, 1);
    EXPECT_EQ(run.level, 2);
    EXPECT_FLOAT_EQ(run.time, 31.0f);
}

struct EarnedCase {
    int collected;
    float distanceReward;
    int rocketKills, shieldKills, powerUpKills;
    // Given in the order rocket, shield, power-up, matching the kill counts above.
    KillRates rates;
    int earned;
};

class EarnedCoins : public ::testing::TestWithParam<EarnedCase> {};

TEST_P(EarnedCoins, AddTheMultipliedCoinsAndTheTruncatedKillRewards) {
    const EarnedCase& c = GetParam();
    const RunStats run = RunStats::fromMap(runStats(c.collected, c.distanceReward, c.rocketKills, c.shieldKills,
                                                    c.powerUpKills));
    EXPECT_EQ(RunRewards::of(run, c.rates).earnedCoins, c.earned);
}

// In the row with a rate of -5, two rocket kills would take 10 coins away. They count as 0
// instead, which leaves 3 x 8 = 24. The row with all parts filled comes to 898.
INSTANTIATE_TEST_SUITE_P(
    Runs, EarnedCoins,
    ::testing::Values(
        // Nothing earned: counts and rates of 0 pay 0.
        EarnedCase{0, 0.0f, 0, 0, 0, KillRates{0.5f, 1.0f, 0.5f}, 0},
        EarnedCase{0, 0.0f, 7, 7, 7, KillRates{0.0f, 0.0f, 0.0f}, 0},
        // The distance reward is truncated before it is multiplied: 0.99 pays 0.
        EarnedCase{1, 0.99f, 0, 0, 0, KillRates{}, 8},
        // A negative distance reward or rate pays nothing, and takes nothing
        // from the rest.
        EarnedCase{0, -2.7f, 0, 0, 0, KillRates{}, 0},
        EarnedCase{3, -24260.0f, 2, 0, 0, KillRates{-5.0f, 0.0f, 0.0f}, 24},
        // Each kind truncates on its own: 3 x 0.5 and 3 x 0.5 pay 1 + 1, not 3.
        EarnedCase{0, 0.0f, 3, 0, 3, KillRates{0.5f, 0.0f, 0.5f}, 2},
        EarnedCase{10, 100.0f, 4, 1, 2, KillRates{2.5f, 3.0f, 2.5f}, 80 + 800 + 10 + 3 + 5},
        // Outside data cannot overflow the balance.
        EarnedCase{INT_MAX, 0.0f, 0, 0, 0, KillRates{}, INT_MAX},
        EarnedCase{INT_MIN / 2, -1e12f, 0, 0, 0, KillRates{}, 0}));

TEST(RunStats, MissingOrWronglyTypedKeysReadAsZero) {
    // Text that reads as a number or a truth value is accepted, so "12" and "true" count. The list
    // has no numeric reading and gives 0, as does the absent level.
    ValueMap stats{{"CollectedCoins", Value("12")}, {"Distance", Value(ValueVector{})}, {"Endless", Value("true")}};
    const RunStats run = RunStats::fromMap(stats);
    EXPECT_EQ(run.collectedCoins, 12);
    EXPECT_EQ(run.distance, 0.0f);
    EXPECT_TRUE(run.endless);
    EXPECT_EQ(run.level, 0);
    EXPECT_EQ(RunRewards::of(run, KillRates{}).earnedCoins, 96);
}

TEST(RunStats, ProgressOfALevelWithoutLengthIsZero) {
    RunStats run;
    run.distance = 250.0f;
    run.levelDistance = 1000.0f;
    EXPECT_FLOAT_EQ(run.progress(), 0.25f);
    // A length of 0 must be caught before dividing, since 250 / 0 would give infinity and 0 / 0
    // NaN. A NaN distance over a valid length has to end as 0 as well.
    run.levelDistance = 0.0f;
    EXPECT_EQ(run.progress(), 0.0f);
    run.distance = 0.0f;
    EXPECT_EQ(run.progress(), 0.0f) << "0 / 0";
    run.distance = NAN;
    run.levelDistance = 10.0f;
    EXPECT_EQ(run.progress(), 0.0f);
}

TEST(RunRewards, GarageBanksCollectedCoinsEightTimesOver) {
    EXPECT_EQ(collectedCoinsReward(12), 96);
    // A quarter of INT_MAX times eight is about twice the int range, so the result stops at
    // INT_MAX instead of wrapping.
    EXPECT_EQ(collectedCoinsReward(INT_MAX / 4), INT_MAX);
}

// --- the offers -------------------------------------------------------------

TEST(OfferRewards, WithoutRemoteListsEveryOfferPays100) {
    // The video's fallback is a flat 100 coins, not 100 percent: a percentage of the 339 earned
    // would have given 339.
    const OfferRewards rewards = OfferRewards::fromConfig(ValueMap{}, 3, 339, 300);
    EXPECT_EQ(rewards.video, 100);
    EXPECT_EQ(rewards.share, 100);
    EXPECT_EQ(rewards.invite, 100);
}

TEST(OfferRewards, TheVideoPaysAPercentOfTheLargerOfEarnedAndPerLevelCoins) {
    const ValueMap details{{"VideoAdsCoins", Value(list({10, 20, 50, 70}))}};
    // Level 2 picks the third entry, 50 percent. Of 339 that is 169.5, cut to 169. With 400
    // per-level coins the larger base wins and pays 200.
    EXPECT_EQ(OfferRewards::fromConfig(details, 2, 339, 300).video, 169);
    EXPECT_EQ(OfferRewards::fromConfig(details, 2, 339, 400).video, 200);
    EXPECT_EQ(OfferRewards::fromConfig(details, 2, 339, 339).video, 169);
}

struct ListCase {
    int level;
    // Expected for the invite too, as both lists hold the same numbers.
    int share;
};

class OfferIndex : public ::testing::TestWithParam<ListCase> {};

TEST_P(OfferIndex, IsTheRunsLevelClampedIntoTheList) {
    const ValueMap details{{"ShareCoins", Value(list({11, 22, 33}))}, {"InviteCoins", Value(list({11, 22, 33}))}};
    // The coin arguments can be 0 because share and invite pay the list entry itself, not a
    // percentage of a base.
    const OfferRewards rewards = OfferRewards::fromConfig(details, GetParam().level, 0, 0);
    EXPECT_EQ(rewards.share, GetParam().share);
    EXPECT_EQ(rewards.invite, GetParam().share);
}

INSTANTIATE_TEST_SUITE_P(Levels, OfferIndex,
                         ::testing::Values(ListCase{-1, 11}, ListCase{INT_MIN, 11}, ListCase{0, 11},
                                           ListCase{1, 22}, ListCase{2, 33}, ListCase{3, 33},
                                           ListCase{INT_MAX, 33}));

TEST(OfferRewards, BadRemoteListsLeaveTheDefaults) {
    const ValueMap details{
        {"VideoAdsCoins", Value(ValueVector{})},                    // empty
        {"ShareCoins", Value(list({0, -5}))},                      // zero or less
        {"InviteCoins", Value(ValueMap{{"0", Value(70)}})},        // not a list
    };
    // Two levels are needed to reach both share entries: level 0 meets the 0 and level 1 the -5.
    for (int level : {0, 1}) {
        const OfferRewards rewards = OfferRewards::fromConfig(details, level, 339, 300);
        EXPECT_EQ(rewards.video, 100);
        EXPECT_EQ(rewards.share, 100);
        EXPECT_EQ(rewards.invite, 100);
    }
    const ValueMap blanks{{"VideoAdsCoins", Value(ValueVector{Value(), Value("")})},
                          {"ShareCoins", Value(ValueVector{Value(ValueVector{})})},
                          {"InviteCoins", Value("50")}};
    // Level 1 picks the empty text from the video list and is clamped to the single entry of the
    // share list. The invite value reads as a number but is not a list, so it is not used.
    const OfferRewards rewards = OfferRewards::fromConfig(blanks, 1, 339, 300);
    EXPECT_EQ(rewards.video, 100) << "a missing or empty entry counts as absent";
    EXPECT_EQ(rewards.share, 100);
    EXPECT_EQ(rewards.invite, 100);
}

TEST(OfferRewards, AVideoRewardBeyondTheIntRangeIsClamped) {
    const ValueMap details{{"VideoAdsCoins", Value(list({INT_MAX}))}};
    // INT_MAX percent of INT_MAX is far beyond an int, so the product needs a wider type before it
    // is clamped.
    EXPECT_EQ(OfferRewards::fromConfig(details, 0, INT_MAX, 0).video, INT_MAX);
}

TEST(OfferRewards, AnEntryThatIsNoNumberOrBelowZeroCountsAsAbsent) {
    struct Case {
        Value entry;
        int paid; // by each of the three offers
    };
    const std::vector<Case> cases = {
        {Value("abc"), 100},  {Value("12abc"), 100}, {Value(" "), 100},   {Value(-50), 100},
        {Value(-0.5), 100},   {Value("-20"), 100},   {Value(NAN), 100},   {Value(INFINITY), 100},
        {Value("1e400"), 100}, {Value("nan"), 100},  {Value("12"), 12},  {Value(12.9), 12},
    };
    for (const Case& c : cases) {
        const ValueMap details{{"VideoAdsCoins", Value(ValueVector{c.entry})},
                               {"ShareCoins", Value(ValueVector{c.entry})},
                               {"InviteCoins", Value(ValueVector{c.entry})}};
        // A video of 12 percent of 100 coins pays 12.
        const OfferRewards rewards = OfferRewards::fromConfig(details, 0, 100, 0);
        EXPECT_EQ(rewards.video, c.paid) << c.entry.asString();
        EXPECT_EQ(rewards.share, c.paid) << c.entry.asString();
        EXPECT_EQ(rewards.invite, c.paid) << c.entry.asString();
    }
}

TEST(OfferRewards, NoVideoPaysLessThanNothing) {
    const ValueMap details{{"VideoAdsCoins", Value(list({50}))}};
    // The larger base is -200, and 50 percent of it would be -100, so the payment is held at 0. A
    // bad base gives 0, while a bad percentage gives the default 100.
    EXPECT_EQ(OfferRewards::fromConfig(details, 0, -400, -200).video, 0) << "a base below 0";
    const ValueMap negative{{"VideoAdsCoins", Value(list({INT_MIN}))}};
    EXPECT_EQ(OfferRewards::fromConfig(negative, 0, INT_MAX, 0).video, 100) << "a percentage below 0 is absent";
}

TEST(PerLevelCoins, TakeTheCurrentLevelOrTheLastEntry) {
    const ValueVector coinsOnLevels = list({100, 200, 300});
    EXPECT_EQ(perLevelCoins(coinsOnLevels, 1), 200);
    EXPECT_EQ(perLevelCoins(coinsOnLevels, 3), 300);
    // As an unsigned number -1 is huge and so lands past the end, on the last entry. The offer
    // lists differ here: they clamp a negative level to their first entry.
    EXPECT_EQ(perLevelCoins(coinsOnLevels, -1), 300) << "compared as an unsigned number";
    EXPECT_EQ(perLevelCoins(ValueVector{}, 0), 0);
}

} // namespace
