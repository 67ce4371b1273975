#include "tests/play/spawn/SpawnFixture.h"

#include "actors/FishSchoolAsset.h"
#include "actors/MotherFishAsset.h"
#include "play/SpawnSchoolsAndMother.h"

#include <gtest/gtest.h>

namespace play::testing {
namespace {

class SchoolSpawnTest : public SpawnFixture {};

TEST_F(SchoolSpawnTest, EachKindEntersInItsOwnLanesAndLeavesAtItsLine) {
    struct Case {
        const char* asset;
        spawn::SchoolLanes lanes;
        float leaveLine;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"PiraniaFish", {1, 3}, -100.0f, {213, 320, 426}},
        {"ThroneFish", {0, 5}, -300.0f, {106, 213, 320, 426, 533}},
        {"ZombiAsset", {1, 3}, -100.0f, {213, 320, 426}},
    };
    for (const Case& c : cases) {
        const engine::RefVector<ObstacleAsset> schools =
            c.asset == std::string("PiraniaFish")  ? basePool<PiraniaFishAsset>(c.asset, 1)
            : c.asset == std::string("ThroneFish") ? basePool<ThroneFishAsset>(c.asset, 1)
                                                   : basePool<ZombiFish>(c.asset, 1);
        const std::set<int> seen =
            lanesOf<ObstacleAsset>(schools, c.asset, c.leaveLine, [&](const spawn::SpawnKind<ObstacleAsset>& kind) {
                spawn::updateSchools(kind, c.lanes, lanes, frame);
            });
        EXPECT_EQ(seen, c.expected) << c.asset;
    }
    const std::set<int> mothers = lanesOf<ObstacleAsset>(
        basePool<MotherFishAsset>("MotherFish", 1), "MotherFish", -800.0f,
        [&](const spawn::SpawnKind<ObstacleAsset>& kind) { spawn::updateMotherFishes(kind, lanes, frame); });
    EXPECT_EQ(mothers, (std::set<int>{320})) << "a mother always takes the middle lane";
    EXPECT_EQ(bag, lanes) << "schools and mothers leave the bag alone";
}

TEST_F(SchoolSpawnTest, ASchoolStartsItsFigureOncePerPassWithin700WhileAlive) {
    engine::RefVector<ObstacleAsset> schools = basePool<PiraniaFishAsset>("PiraniaFish", 2);
    ASSERT_EQ(schools.size(), 2u);
    SpawnTimeline entries;
    auto run = [&] { spawn::updateSchools({"Pirania", entries, schools, kKindSpeed, -100.0f}, {1, 3}, lanes, frame); };
    auto* school = static_cast<PiraniaFishAsset*>(schools[0]);
    school->setActive(true);
    school->setPosition(engine::Vec2(frame.carPosition.x + 700.0f + kStep, 320.0f));
    run();
    EXPECT_FALSE(school->wasAnimated());
    run();
    EXPECT_TRUE(school->wasAnimated());

    auto* shot = static_cast<PiraniaFishAsset*>(schools[1]);
    shot->setActive(true);
    shot->setPosition(engine::Vec2(frame.carPosition.x + 100.0f, 320.0f));
    shot->explosionChild(shot->getTargets()[0]);
    ASSERT_TRUE(shot->wasDied());
    run();
    EXPECT_FALSE(shot->wasAnimated()) << "a school that died never forms its figure";
}

} // namespace
} // namespace play::testing
