/*
 * Checks how fish schools and mother fishes enter, leave and start their figure. The first test
 * lets lanesOf drive each kind through its updater and compares the lanes it entered in; the
 * second places schools by hand and runs single frames. The updaters get the full lane list and
 * not the bag.
 */
#include "tests/play/spawn/SpawnFixture.h"

#include "actors/FishSchoolAsset.h"
#include "actors/MotherFishAsset.h"
#include "play/SpawnSchoolsAndMother.h"

#include <gtest/gtest.h>

namespace play::testing {
namespace {

class SchoolSpawnTest : public SpawnFixture {
protected:
    template <class School>
    std::set<int> schoolLanes(const char* asset, spawn::SchoolLanes range, float leaveLine) {
        return lanesOf<School>(pool<School>(asset, 1), asset, leaveLine, [&](const spawn::SpawnKind<School>& kind) {
            spawn::updateSchools(kind, range, lanes, frame);
        });
    }
};

TEST_F(SchoolSpawnTest, EachKindEntersInItsOwnLanesAndLeavesAtItsLine) {
    // The range is a first index and a count: {1, 3} takes 213, 320 and 426 out of five lanes, {0,
    // 5} takes all.
    EXPECT_EQ(schoolLanes<PiraniaFishAsset>("PiraniaFish", {1, 3}, -100.0f), (std::set<int>{213, 320, 426}));
    EXPECT_EQ(schoolLanes<ThroneFishAsset>("ThroneFish", {0, 5}, -300.0f), (std::set<int>{106, 213, 320, 426, 533}));
    EXPECT_EQ(schoolLanes<ZombiFish>("ZombiAsset", {1, 3}, -100.0f), (std::set<int>{213, 320, 426}));
    const std::set<int> mothers = lanesOf<MotherFishAsset>(
        pool<MotherFishAsset>("MotherFish", 1), "MotherFish", -800.0f,
        [&](const spawn::SpawnKind<MotherFishAsset>& kind) { spawn::updateMotherFishes(kind, lanes, frame); });
    EXPECT_EQ(mothers, (std::set<int>{320})) << "a mother always takes the middle lane";
    EXPECT_EQ(bag, lanes) << "schools and mothers leave the bag alone";
}

TEST_F(SchoolSpawnTest, ASchoolStartsItsFigureOncePerPassWithin700WhileAlive) {
    engine::RefVector<PiraniaFishAsset> schools = pool<PiraniaFishAsset>("PiraniaFish", 2);
    ASSERT_EQ(schools.size(), 2u);
    // Left empty so that no entry brings a school in besides the placed ones.
    SpawnTimeline entries;
    auto run = [&] {
        spawn::updateSchools<PiraniaFishAsset>({"Pirania", entries, schools, kKindSpeed, -100.0f}, {1, 3}, lanes,
                                               frame);
    };
    PiraniaFishAsset* school = schools[0];
    school->setActive(true);
    // The gap starts at 700 + kStep: one frame brings it to 700, the second below it, and there
    // the figure starts.
    school->setPosition(engine::Vec2(frame.carPosition.x + 700.0f + kStep, 320.0f));
    run();
    EXPECT_FALSE(school->wasAnimated());
    run();
    EXPECT_TRUE(school->wasAnimated());

    PiraniaFishAsset* shot = schools[1];
    shot->setActive(true);
    shot->setPosition(engine::Vec2(frame.carPosition.x + 100.0f, 320.0f));
    // Well within 700 at a gap of 100, so its death alone holds the figure back.
    shot->explosionChild(shot->getTargets()[0]);
    ASSERT_TRUE(shot->wasDied());
    run();
    EXPECT_FALSE(shot->wasAnimated()) << "a school that died never forms its figure";
}

} // namespace
} // namespace play::testing
