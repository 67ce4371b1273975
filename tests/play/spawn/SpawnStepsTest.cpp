#include "play/SpawnSteps.h"

#include "app/GameRandom.h"

#include "engine/data/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

engine::Value timed(float time) { return engine::Value(engine::ValueMap{{"Time", engine::Value(time)}}); }

TEST(SpawnTimeline, AnEntryFiresOnlyOnceTheDistanceIsStrictlyPastIt) {
    const engine::ValueVector entries{engine::Value(10.0f), timed(12.0f), engine::Value("junk")};
    struct Case {
        int cursor;
        float distance;
        bool due;
    };
    const Case cases[] = {
        {0, 10.0f, false},
        {0, 10.01f, true},
        {1, 12.0f, false},
        {1, 12.5f, true},
        // A number entry that is no number reads 0, so it fires at once.
        {2, 0.5f, true},
        // Past the end and before the start nothing is due.
        {3, 100.0f, false},
        {-1, 100.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spawn::dueEntry(entries, c.cursor, c.distance) != nullptr, c.due)
            << "cursor " << c.cursor << " at " << c.distance;
}

TEST(SpawnTimeline, EntriesPassedInOneJumpFireOnConsecutiveFrames) {
    const engine::ValueVector entries{engine::Value(10.0f), engine::Value(10.0f), engine::Value(12.0f)};
    int cursor = 0;
    EXPECT_EQ(spawn::takeDueEntry(entries, cursor, 9.0f), nullptr);
    int fired = 0;
    for (int frame = 0; frame < 5; ++frame) fired += spawn::takeDueEntry(entries, cursor, 15.0f) ? 1 : 0;
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(cursor, 3);
}

TEST(LaneBag, FiveDrawsTakeEveryLaneOnceAndTheBagRefillsAtOnce) {
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    for (long seed : {0L, 1L, 99L}) {
        GameRandom::seed(seed);
        std::vector<int> bag = lanes;
        std::set<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.insert(spawn::drawLane(bag, lanes));
        EXPECT_EQ(drawn.size(), 5u) << "seed " << seed;
        EXPECT_EQ(bag, lanes) << "the fifth draw refills the bag";
        int sixth = spawn::drawLane(bag, lanes);
        EXPECT_EQ(bag.size(), 4u);
        EXPECT_TRUE(std::count(lanes.begin(), lanes.end(), sixth));
    }
}

TEST(LaneBag, DrawsWithAFixedSeedRepeat) {
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    auto drawTen = [&lanes] {
        GameRandom::seed(42);
        std::vector<int> bag = lanes, drawn;
        for (int i = 0; i < 10; ++i) drawn.push_back(spawn::drawLane(bag, lanes));
        return drawn;
    };
    EXPECT_EQ(drawTen(), drawTen());
}

TEST(LaneBag, NoLanesAtAllGiveZeroInsteadOfReadingOutside) {
    std::vector<int> bag;
    EXPECT_EQ(spawn::drawLane(bag, {}), 0);
}

TEST(SpawnLane, AnIndexOutsideTheLanesIsRefused) {
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    int y = -1;
    EXPECT_TRUE(spawn::laneAt(lanes, 4, "EyeFish", y));
    EXPECT_EQ(y, 533);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(spawn::laneAt(lanes, 5, "EyeFish", y));
    EXPECT_FALSE(spawn::laneAt(lanes, -1, "EyeFish", y));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ERROR:"), std::string::npos);
    EXPECT_EQ(y, 533);
}

} // namespace
