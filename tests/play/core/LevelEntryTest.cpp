/*
 * Checks how level_entry reads numbers and lists out of loosely typed level dictionaries, where a
 * value may be missing, of the wrong type or not finite. The functions take their maps as
 * arguments, so the tests need no running game and share no state. One table covers the choice
 * between an entry's own reward rate and a remote list; the other tests cover the plain readers,
 * which fall back to 0 or an empty list.
 */
#include "play/LevelEntry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The entry holds a single number under the same key that holds a list, indexed by level, in the
// remote details.
engine::ValueMap entryPaying(float rate) { return {{"DistanceCoins", engine::Value(rate)}}; }

engine::ValueMap remoteRates(engine::ValueVector rates) { return {{"DistanceCoins", engine::Value(std::move(rates))}}; }

engine::ValueVector eightRates() {
    engine::ValueVector rates;
    // Gives 10 to 17, so a result names the element it came from: 13 is index 3 and 17 is the
    // last, index 7.
    for (int i = 0; i < 8; ++i) rates.emplace_back(10.0f + static_cast<float>(i));
    return rates;
}

TEST(LevelEntryTest, TheDistanceRewardRateByLevelRemoteListAndProgress) {
    const struct {
        const char* what;
        engine::ValueMap details;
        int level;
        int lastUnlocked;
        float rate;
    } cases[] = {
        {"the entry's own rate", {}, 2, 2, 0.5f},
        {"a passed story level pays nothing", {}, 2, 5, 0.0f},
        {"the endless run keeps its rate", {}, 8, 9, 0.5f},
        {"the remote element of the level", remoteRates(eightRates()), 3, 3, 13.0f},
        {"past the remote list: its last element", remoteRates(eightRates()), 8, 8, 17.0f},
        {"a negative index: the first element", remoteRates(eightRates()), -1, -1, 10.0f},
        {"the remote rate is zeroed on a replay too", remoteRates(eightRates()), 3, 4, 0.0f},
        {"an empty remote list counts as absent", remoteRates({}), 3, 3, 0.5f},
        {"a remote value that is no list counts as absent", {{"DistanceCoins", engine::Value(7)}}, 3, 3, 0.5f},
        {"a remote rate below 0 counts as absent", remoteRates({engine::Value(-1000)}), 0, 0, 0.5f},
        {"a remote text that is no number counts as absent", remoteRates({engine::Value("abc")}), 0, 0, 0.5f},
        {"a remote text with more than a number counts as absent", remoteRates({engine::Value("12abc")}), 0, 0, 0.5f},
        {"a remote rate that is not finite counts as absent", remoteRates({engine::Value(HUGE_VAL)}), 0, 0, 0.5f},
        {"a remote text that is a number is one", remoteRates({engine::Value("1.5")}), 0, 0, 1.5f},
    };
    // Every row uses an entry rate of 0.5, so 0.5 means the remote value was passed over and 0
    // means the level was already passed. Level 3 with 4 as the last unlocked pays 0 although its
    // remote rate is 13. Level 8 is past the eight rates and takes index 7, so 17; level -1 takes
    // index 0, so 10.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(level_entry::distanceRewardRate(entryPaying(0.5f), c.details, c.level, c.lastUnlocked), c.rate)
            << c.what;
    }
}

// A broken entry plays a thin run: missing or mistyped keys read as nothing.
TEST(LevelEntryTest, MissingAndMistypedKeysReadAsNothing) {
    // "Distance" is a text that still reads as a number, "Bomb" has a number where a list belongs,
    // and "Rocket" is a number where a dictionary belongs. "GreenFish" is well formed, which shows
    // that its broken neighbours do not spoil it.
    engine::ValueMap entry = {
        {"Distance", engine::Value("120")},
        {"GreenFish", engine::Value(engine::ValueMap{{"Speed", engine::Value(60)},
                                                     {"Times", engine::Value(engine::ValueVector{engine::Value(5)})}})},
        {"Bomb", engine::Value(engine::ValueMap{{"Times", engine::Value(3)}})},
        {"Rocket", engine::Value(4)},
    };
    EXPECT_FLOAT_EQ(level_entry::number(entry, "Distance"), 120.0f);
    EXPECT_FLOAT_EQ(level_entry::number(entry, "Stage"), 0.0f);
    EXPECT_EQ(level_entry::times(entry, "GreenFish").size(), 1u);
    EXPECT_FLOAT_EQ(level_entry::kindNumber(entry, "GreenFish", "Speed"), 60.0f);
    EXPECT_TRUE(level_entry::times(entry, "Bomb").empty()) << "\"Times\" that is no list";
    EXPECT_TRUE(level_entry::times(entry, "Rocket").empty()) << "a kind that is no dictionary";
    EXPECT_TRUE(level_entry::times(entry, "Beetle").empty()) << "a missing kind";
    EXPECT_FLOAT_EQ(level_entry::kindNumber(entry, "Beetle", "Speed"), 0.0f);
}

// Such a speed would put every enemy of the kind at no place at all.
TEST(LevelEntryTest, NumbersThatAreNotFiniteReadAsNothing) {
    // Three ways to a number that is not finite: a text that parses to infinity, a NaN and a
    // negative infinity. Testing for infinity alone would let the NaN through.
    const engine::ValueMap entry = {
        {"Distance", engine::Value("inf")},
        {"GreenFish", engine::Value(engine::ValueMap{{"Speed", engine::Value(std::nanf(""))}})},
        {"Bomb", engine::Value(engine::ValueMap{{"Speed", engine::Value(-HUGE_VAL)}})},
    };
    EXPECT_FLOAT_EQ(level_entry::number(entry, "Distance"), 0.0f);
    // NaN equals nothing, itself included, so this comparison would fail if the value came through
    // unchanged.
    EXPECT_FLOAT_EQ(level_entry::kindNumber(entry, "GreenFish", "Speed"), 0.0f);
    EXPECT_FLOAT_EQ(level_entry::kindNumber(entry, "Bomb", "Speed"), 0.0f);
}

} // namespace
