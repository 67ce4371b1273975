/*
 * Tests two spawn helpers: taking due entries from a timeline and drawing lanes from a bag. Both
 * change the object passed in, which is why the tests look at timeIndex and at the bag after the
 * calls.
 */
#include "play/SpawnSteps.h"
#include "play/SpawnLanes.h"

#include "app/GameRandom.h"

#include "engine/data/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

TEST(SpawnTimeline, EntriesPassedInOneJumpFireOnConsecutiveFrames) {
    SpawnTimeline timeline;
    timeline.times = {engine::Value(10.0f), engine::Value(10.0f), engine::Value(12.0f)};
    EXPECT_EQ(spawn::takeDueEntry(timeline, 10.0f), nullptr) << "due only strictly past its distance";
    int fired = 0;
    // One call takes at most one entry, so three due entries need three frames; the two further
    // frames must give null.
    for (int frame = 0; frame < 5; ++frame) fired += spawn::takeDueEntry(timeline, 15.0f) ? 1 : 0;
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(timeline.timeIndex, 3);
}

TEST(LaneBag, FiveDrawsTakeEveryLaneOnceAndTheBagRefillsAtOnce) {
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    for (long seed : {0L, 1L, 99L}) {
        GameRandom::seed(seed);
        std::vector<int> bag = lanes;
        std::set<int> drawn;
        // A lane drawn twice would be merged by the set and leave fewer than five.
        for (int i = 0; i < 5; ++i) drawn.insert(spawn_lanes::drawFromBag(bag, lanes));
        EXPECT_EQ(drawn.size(), 5u) << "seed " << seed;
        EXPECT_EQ(bag, lanes) << "the fifth draw refills the bag";
        int sixth = spawn_lanes::drawFromBag(bag, lanes);
        EXPECT_EQ(bag.size(), 4u);
        EXPECT_TRUE(std::count(lanes.begin(), lanes.end(), sixth));
    }
}

TEST(LaneBag, DrawsWithAFixedSeedRepeat) {
    const std::vector<int> lanes{106, 213, 320, 426, 533};
    auto drawTen = [&lanes] {
        GameRandom::seed(42);
        std::vector<int> bag = lanes, drawn;
        // Ten draws run past the refill at the fifth, so the repeat covers a refilled bag too.
        for (int i = 0; i < 10; ++i) drawn.push_back(spawn_lanes::drawFromBag(bag, lanes));
        return drawn;
    };
    EXPECT_EQ(drawTen(), drawTen());
}

} // namespace
