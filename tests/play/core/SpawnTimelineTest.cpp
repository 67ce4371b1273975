/*
 * Checks the two pieces that decide when and where something spawns, without a scene. A timeline
 * is a list of distances with a cursor: updateTimeIndex places the cursor for a distance, isDue
 * and dueEntry look at the entry under it, and advance moves it on. Lanes are heights drawn from a
 * bag that refills itself from the full list.
 */
#include "play/SpawnLanes.h"
#include "play/SpawnTimeline.h"

#include "app/GameRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace {

engine::ValueVector numbers(std::initializer_list<float> distances) {
    engine::ValueVector times;
    for (float distance : distances) times.emplace_back(distance);
    return times;
}

engine::Value timed(float time) { return engine::Value(engine::ValueMap{{"Time", engine::Value(time)}}); }

TEST(SpawnTimelineTest, CursorsMoveToTheFirstEntryBeyondADistance) {
    const struct {
        engine::ValueVector times;
        float distance;
        int cursor;
    } cases[] = {
        {numbers({10, 20, 30}), 20.0f, 2}, {numbers({10, 20, 30}), 35.0f, 3}, {numbers({10, 20, 30}), 5.0f, 0},
        {numbers({}), 20.0f, 7},  // an empty timeline keeps its cursor
        {engine::ValueVector{timed(10), timed(60), timed(70)}, 50.0f, 1},  // dictionary entries by "Time"
    };
    for (const auto& c : cases) {
        // Starts beyond every list here, so a case passes only if the cursor was really moved, or,
        // for the empty list, left alone. An entry equal to the distance counts as passed: 20 in
        // 10, 20, 30 gives 2.
        int cursor = 7;
        updateTimeIndex(c.times, cursor, c.distance);
        EXPECT_EQ(cursor, c.cursor) << c.distance;
    }
}

// Entries passed in one frame fire on consecutive frames, each only once
// the distance is strictly beyond it.
TEST(SpawnTimelineTest, OneDueEntryAFrameStrictlyBeyondItsDistance) {
    SpawnTimeline timeline;
    timeline.times = numbers({10, 10, 12});
    EXPECT_FALSE(timeline.isDue(9.0f));
    EXPECT_FALSE(timeline.isDue(10.0f)) << "at 10 exactly it waits";
    int fired = 0;
    for (int frame = 0; frame < 5; ++frame) {
        if (timeline.isDue(15.0f)) {
            // isDue leaves the cursor where it is; the caller must advance after firing, or the
            // same entry stays due. All three entries are beyond reach at 15, yet the count goes
            // 1, 2, 3, 3, 3.
            timeline.advance();
            ++fired;
        }
        EXPECT_EQ(fired, std::min(frame + 1, 3)) << "frame " << frame;
    }
    EXPECT_EQ(timeline.dueEntry(100.0f), nullptr) << "used up";

    SpawnTimeline odd;
    odd.times = engine::ValueVector{engine::Value("soon"), engine::Value(engine::ValueVector{})};
    EXPECT_NE(odd.dueEntry(0.001f), nullptr) << "an entry that is no number fires at once";
}

TEST(SpawnLanesTest, FiveLanesAboveTheOriginAndABagThatNeverRepeatsWithinFive) {
    // The heights equal the sixths of 640 cut to whole numbers, such as 106 for 106.67; an origin
    // is added to each.
    EXPECT_EQ(spawn_lanes::makeLanes(0.0f), (std::vector<int>{106, 213, 320, 426, 533}));
    EXPECT_EQ(spawn_lanes::makeLanes(40.0f), (std::vector<int>{146, 253, 360, 466, 573}));

    GameRandom::seed(7);
    const std::vector<int> lanes = spawn_lanes::makeLanes(0.0f);
    std::vector<int> bag = lanes;
    for (int round = 0; round < 3; ++round) {
        // A set drops repeats, so five members after five draws mean that each lane came once.
        std::set<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.insert(spawn_lanes::drawFromBag(bag, lanes));
        EXPECT_EQ(drawn.size(), 5u) << "round " << round;
        // The fifth draw itself refills the bag, so it is full again before the next round begins.
        EXPECT_EQ(bag, lanes) << "refilled in lane order";
    }
    std::vector<int> empty;
    EXPECT_NE(spawn_lanes::drawFromBag(empty, lanes), 0) << "an empty bag refills before it is drawn from";
    EXPECT_EQ(spawn_lanes::laneAt(lanes, 9), 533) << "a lane index past the top takes the top lane";
    EXPECT_EQ(spawn_lanes::laneAt(lanes, -2), 106);
}

} // namespace
