/*
 * Covers coin patterns, bonus patterns and the marker at the level's end. Both kinds of pattern
 * are fed by two timelines: plain entries, where the spawner chooses the lane, and segmented
 * entries, which name it. Coins draw their plain lanes from the shared bag, while bonus patterns
 * leave the bag alone. Patterns have no speed of their own and scroll with the car, so one frame
 * moves them by step.
 */
#include "tests/play/spawn/SpawnFixture.h"

#include "actors/CoinsAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "play/SpawnCoins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace play::testing {
namespace {

// The lane is an index into the fixture's lanes, not a height: 0 stands for 106 and 4 for 533.
engine::Value segment(float time, int lane) {
    return engine::Value(engine::ValueMap{{"Time", engine::Value(time)}, {"SegmentIndex", engine::Value(lane)}});
}

class CoinSpawnTest : public SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        // Asset names count from 1 and the pools from 0, so coins[0] is Coin_1 and bonus[5] is
        // Bonus_Coin_6.
        for (int i = 1; i <= 6; ++i) {
            coins.pushBack(make<CoinsAsset>("Coin_" + std::to_string(i)));
            bonus.pushBack(make<CoinsAsset>("Bonus_Coin_" + std::to_string(i)));
        }
    }

    void runCoins(float distance) {
        frame.timelineDistance = distance;
        spawn::updateCoins({entries, segmented, coins}, spawn::Lanes{bag, lanes}, frame);
    }
    // Takes the lanes without the bag, unlike runCoins.
    void runBonus(float distance) {
        frame.timelineDistance = distance;
        spawn::updateBonusCoins({entries, segmented, bonus}, lanes, frame);
    }

    static std::vector<CoinsAsset*> inPlay(const engine::RefVector<CoinsAsset>& pool) {
        std::vector<CoinsAsset*> active;
        for (CoinsAsset* pattern : pool)
            if (pattern->isActive()) active.push_back(pattern);
        return active;
    }

    engine::RefVector<CoinsAsset> coins, bonus;
    SpawnTimeline entries, segmented;
    const float step = kCarSpeed * kDt;
};

TEST_F(CoinSpawnTest, AllCoinsActiveCountsOnlyThePoolsFirstPatterns) {
    // Asked while every pattern is parked, so the true answer can come only from the negative
    // count.
    EXPECT_TRUE(spawn::isAllCoinActive(coins, -1)) << "a negative count always holds";
    EXPECT_FALSE(spawn::isAllCoinActive(coins, 1));
    coins[0]->setActive(true);
    EXPECT_TRUE(spawn::isAllCoinActive(coins, 1));
    // The second pattern is parked, so a count of 2 fails although a count of 1 holds.
    EXPECT_FALSE(spawn::isAllCoinActive(coins, 2));
    for (CoinsAsset* pattern : coins) pattern->setActive(true);
    EXPECT_TRUE(spawn::isAllCoinActive(coins, 9)) << "a pool shorter than the count counts what it has";
}

TEST_F(CoinSpawnTest, CoinEntriesBringRandomFreePatternsInAtLanesOfTheBag) {
    // Seven entries for six patterns: the last one meets a full pool.
    entries = timelineOf({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    // Five lanes are drawn without putting any back: 4, 3, 2 and 1 remain, the fifth draw empties
    // the bag and it is filled to 5 at once, and the sixth draw leaves 4.
    const std::size_t bagSizes[] = {4, 3, 2, 1, 5, 4};
    std::set<int> firstFiveLanes;
    for (int frameIndex = 0; frameIndex < 6; ++frameIndex) {
        const std::vector<CoinsAsset*> before = inPlay(coins);
        runCoins(2.0f);
        EXPECT_EQ(entries.timeIndex, frameIndex + 1) << "one entry a frame";
        std::vector<CoinsAsset*> now = inPlay(coins);
        ASSERT_EQ(now.size(), before.size() + 1);
        // Finds the one pattern that was not in play before. The size check above guarantees there
        // is one, so the result can be dereferenced.
        CoinsAsset* entered = *std::find_if(now.begin(), now.end(), [&](CoinsAsset* p) {
            return std::find(before.begin(), before.end(), p) == before.end();
        });
        EXPECT_NEAR(entered->getPositionX(), kEntryX - step, 1e-3);
        if (frameIndex < 5) firstFiveLanes.insert(static_cast<int>(entered->getPositionY()));
        EXPECT_EQ(bag.size(), bagSizes[frameIndex]) << "the fifth lane refills the bag";
    }
    // Five different heights in five draws show that no lane repeats until the bag has been used
    // up.
    EXPECT_EQ(firstFiveLanes.size(), 5u);

    const std::vector<int> before = bag;
    runCoins(2.0f);
    EXPECT_EQ(entries.timeIndex, 7) << "with all six in play the entry is spent";
    EXPECT_EQ(bag, before) << "and takes no lane";
}

TEST_F(CoinSpawnTest, SegmentedCoinsUseTheFirstThreePatternsInTheirLaneAndNoneUnderTurbo) {
    // The first four are due together and come in one per call; the fifth waits at 5 for the turbo
    // part. Indices 4, 0 and 2 give the heights 533, 106 and 320.
    segmented.times = {segment(1.0f, 4), segment(1.0f, 0), segment(1.0f, 2), segment(1.0f, 2), segment(5.0f, 1)};
    for (int i = 0; i < 4; ++i) runCoins(2.0f);
    EXPECT_EQ(segmented.timeIndex, 4);
    std::set<int> heights;
    for (CoinsAsset* pattern : inPlay(coins)) heights.insert(static_cast<int>(pattern->getPositionY()));
    EXPECT_EQ(inPlay(coins).size(), 3u) << "the fourth finds the first three in play";
    EXPECT_EQ(heights, (std::set<int>{533, 106, 320}));
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(coins[i]->isActive());
    EXPECT_EQ(bag.size(), 5u) << "segmented coins leave the bag alone";

    // Frees one of the three patterns open to segmented entries, so turbo is the only thing left
    // that can keep the last entry out.
    coins[0]->setActive(false);
    const float x = coins[1]->getPositionX();
    frame.turbo = true;
    runCoins(6.0f);
    EXPECT_EQ(segmented.timeIndex, 5);
    EXPECT_FALSE(coins[0]->isActive());
    EXPECT_FLOAT_EQ(coins[1]->getPositionX(), x) << "the patterns stand still that frame";
}

TEST_F(CoinSpawnTest, ASegmentIndexOutsideTheLanesTakesTheNearestLane) {
    // Index 5 is held to 4, which is 533, and -2 is held to 0, which is 106.
    segmented.times = {segment(1.0f, 5), segment(1.0f, -2)};
    runCoins(2.0f);
    runCoins(2.0f);
    std::set<int> heights;
    for (CoinsAsset* pattern : inPlay(coins)) heights.insert(static_cast<int>(pattern->getPositionY()));
    EXPECT_EQ(heights, (std::set<int>{533, 106}));
}

TEST_F(CoinSpawnTest, BonusPatternsComeFurtherOutOnTheMiddleLanes) {
    entries = timelineOf({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    for (int i = 0; i < 6; ++i) runBonus(2.0f);
    ASSERT_EQ(inPlay(bonus).size(), 6u);
    for (CoinsAsset* pattern : bonus) {
        const int y = static_cast<int>(pattern->getPositionY());
        EXPECT_TRUE(y == 213 || y == 320 || y == 426) << y;
        // Patterns enter at 1360 and have moved at most six small steps, so even the first is
        // still right of 1260, where ordinary coins enter.
        EXPECT_GT(pattern->getPositionX(), kWidth + 300.0f) << "entered 400 beyond the edge";
    }
    EXPECT_EQ(bag.size(), 5u);

    segmented.times = {segment(3.0f, 0)};
    // Leaves the last pattern as the only free one. A draw limited to the first three, as for
    // segmented coins, could not reach it.
    bonus[5]->setActive(false);
    runBonus(4.0f);
    EXPECT_TRUE(bonus[5]->isActive()) << "segmented bonus patterns draw among all six";
    EXPECT_NEAR(bonus[5]->getPositionX(), kWidth + 400.0f - step, 1e-3);
    // 106 is not among the heights the plain bonus entries use, so it must come from the segmented
    // entry's lane 0.
    EXPECT_EQ(bonus[5]->getPositionY(), 106.0f);
}

TEST_F(CoinSpawnTest, PatternsFollowTheMagnetAnimateNearTheCarAndParkAtTheirLine) {
    struct Case {
        engine::RefVector<CoinsAsset>* pool;
        float leaveLine;
    };
    for (const Case& c : {Case{&coins, -300.0f}, Case{&bonus, -400.0f}}) {
        CoinsAsset* pattern = (*c.pool)[0];
        auto run = [&] { c.pool == &coins ? runCoins(0.0f) : runBonus(0.0f); };
        pattern->setActive(true);
        // After the first run the pattern is 701 from the car and stays still; the second run
        // takes it one more step, to under 700, and it animates.
        pattern->setPosition(engine::Vec2(frame.carPosition.x + 700.0f + step + 1.0f, 320.0f));
        frame.magnetPulls = true;
        run();
        EXPECT_TRUE(pattern->isMagnetized());
        EXPECT_FALSE(pattern->wasAnimated()) << "701 points away";
        frame.magnetPulls = false;
        run();
        EXPECT_FALSE(pattern->isMagnetized()) << "no magnet, or the run is over";
        EXPECT_TRUE(pattern->wasAnimated());

        // The first run leaves it half a point right of the line and the second carries it past,
        // so both sides of the line are checked.
        pattern->setPositionX(c.leaveLine + step + 0.5f);
        run();
        EXPECT_TRUE(pattern->isActive());
        run();
        EXPECT_FALSE(pattern->isActive());
    }
}

TEST_F(CoinSpawnTest, TheLevelEndMarkerComesInFiveUnitsBeforeTheEndAtItsHeight) {
    frame.layoutOriginY = 10.0f;
    struct Case {
        // Held by the common base type so that one loop can check both kinds of marker.
        LevelCompleteAsset* marker;
        bool stage;
        float height;
    };
    const Case cases[] = {{make<GoldBoxAsset>("GoldBoxAsset"), false, 130.0f},
                          {make<StageCompleteAsset>("StageCompleteAsset"), true, 210.0f}};
    for (const Case& c : cases) {
        ASSERT_NE(c.marker, nullptr);
        // Set again for each case, because the case before leaves the distance at 200.
        frame.travelledDistance = 95.0f;
        spawn::updateLevelEndMarker(c.marker, c.stage, 100.0f, frame);
        EXPECT_FALSE(c.marker->isActive());
        // The level is 100 long, so the marker is due past 95: exactly 95 is not enough, 95.01 is.
        frame.travelledDistance = 95.01f;
        spawn::updateLevelEndMarker(c.marker, c.stage, 100.0f, frame);
        ASSERT_TRUE(c.marker->isActive());
        EXPECT_NEAR(c.marker->getPositionX(), kEntryX - step, 1e-3);
        EXPECT_FLOAT_EQ(c.marker->getPositionY(), c.height);
        frame.travelledDistance = 200.0f;
        spawn::updateLevelEndMarker(c.marker, c.stage, 100.0f, frame);
        EXPECT_NEAR(c.marker->getPositionX(), kEntryX - 2 * step, 1e-3) << "placed once, then it only scrolls";
    }
    // A level may have no marker; the check is simply that the call returns.
    spawn::updateLevelEndMarker(nullptr, false, 100.0f, frame);
}

} // namespace
} // namespace play::testing
