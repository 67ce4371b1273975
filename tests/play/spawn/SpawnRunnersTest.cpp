/*
 * Drives the runner and electric updaters one frame at a time and checks when a fish is cued, how
 * far it moves, when it leaves and which lane it takes. Tests put fish into play by hand or let
 * the timeline in entries bring them in, then call runRunners or runElectric and read the fish.
 * The two families differ in the order inside a frame: runners are tested before their move,
 * electric kinds after it.
 */
#include "tests/play/spawn/SpawnFixture.h"

#include "actors/RunnerFishes.h"
#include "play/SpawnRunners.h"

#include <gtest/gtest.h>

namespace play::testing {
namespace {

bool isCued(const SpeedingFish* fish) { return fish->wasRunning(); }
bool isCued(const SamuraiFish* fish) { return fish->wasAnimated(); }

class RunnerSpawnTest : public SpawnFixture {
public:
    template <class Kind>
    void runRunners(engine::RefVector<Kind>& fishes, spawn::RunnerReach reach = {400.0f, 150.0f}) {
        // Kind is spelled out because it cannot be deduced from a braced argument. While entries
        // is empty nothing enters by itself, so the frame acts on hand-placed fish.
        spawn::updateRunners<Kind>({"Runner", entries, fishes, kKindSpeed, -200.0f}, reach, {bag, lanes}, frame);
    }
    template <class Kind>
    void runElectric(engine::RefVector<Kind>& fishes) {
        const spawn::SpawnKind<Kind> kind{"Electric", entries, fishes, kKindSpeed, -100.0f};
        // The branch must be chosen at compile time: in a template the discarded call is not
        // instantiated, so neither updater has to accept the other's kind.
        if constexpr (std::is_same_v<Kind, HiddenFish>)
            spawn::updateHiddenFishes(kind, {bag, lanes}, frame);
        else
            spawn::updateElectricFishes(kind, {bag, lanes}, frame);
    }
    // A fresh fish in play at (dx, dy) from the car, plus the step it moves
    // before its cue is tested.
    void placeNearCar(ObstacleAsset* fish, float dx, float dy, float stepBeforeCue) {
        fish->setActive(false);
        fish->setActive(true);
        // For electric kinds the offset is kStep: a fish meant to be tested at 299 starts at 299 +
        // kStep and moves back to 299 before the test.
        fish->setPosition(frame.carPosition + engine::Vec2(dx + stepBeforeCue, dy));
    }

    // Whether one frame cues a fresh runner of the kind at (dx, dy) from the car.
    template <class Kind>
    bool cuedAt(const char* asset, spawn::RunnerReach reach, float dx, float dy) {
        engine::RefVector<Kind> fishes = pool<Kind>(asset, 1);
        if (fishes.empty()) return false;
        // The runners' cue sees the position before the move.
        placeNearCar(fishes[0], dx, dy, 0.0f);
        runRunners(fishes, reach);
        return isCued(fishes[0]);
    }

    SpawnTimeline entries;
};

TEST_F(RunnerSpawnTest, RunnersAreCuedStrictlyWithinTheirReachOnBothAxes) {
    // With the car at 600 the leftmost case starts at 600 - 399 = 201, far right of the leave line
    // at -200, so leaving cannot interfere with the cue.
    frame.carPosition.x = 600.0f;
    struct Case {
        bool (RunnerSpawnTest::*cued)(const char*, spawn::RunnerReach, float, float);
        const char* asset;
        spawn::RunnerReach reach;
        float dx, dy;
        bool expected;
    };
    const Case cases[] = {
        {&RunnerSpawnTest::cuedAt<TurtleFish>, "TurtleAsset", {400.0f, 150.0f}, 399.0f, 149.0f, true},
        {&RunnerSpawnTest::cuedAt<TurtleFish>, "TurtleAsset", {400.0f, 150.0f}, 400.0f, 0.0f, false},
        {&RunnerSpawnTest::cuedAt<TurtleFish>, "TurtleAsset", {400.0f, 150.0f}, 0.0f, -150.0f, false},
        {&RunnerSpawnTest::cuedAt<ManiacFish>, "ManiacFish", {400.0f, 150.0f}, -399.0f, 149.0f, true},
        {&RunnerSpawnTest::cuedAt<FrontalFish>, "FrontalAsset", {350.0f, 100.0f}, 349.0f, 99.0f, true},
        {&RunnerSpawnTest::cuedAt<FrontalFish>, "FrontalAsset", {350.0f, 100.0f}, 350.0f, 0.0f, false},
        {&RunnerSpawnTest::cuedAt<SamuraiFish>, "SamuraiAsset", {350.0f, 100.0f}, 349.0f, -99.0f, true},
        {&RunnerSpawnTest::cuedAt<SamuraiFish>, "SamuraiAsset", {350.0f, 100.0f}, 0.0f, 100.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ((this->*c.cued)(c.asset, c.reach, c.dx, c.dy), c.expected)
            << c.asset << " at " << c.dx << ", " << c.dy;
}

TEST_F(RunnerSpawnTest, ARunningFishSwimsFasterAndADeadOneIsNeverCued) {
    engine::RefVector<TurtleFish> fishes = pool<TurtleFish>("TurtleAsset", 2);
    TurtleFish* turtle = fishes[0];
    placeNearCar(turtle, 100.0f, 0.0f, 0.0f);
    const float x = turtle->getPositionX();
    runRunners(fishes);
    ASSERT_TRUE(turtle->wasRunning());
    // The cue comes before the move, so the inner speed already counts in the frame that sets the
    // fish running.
    EXPECT_NEAR(turtle->getPositionX(), x - (kKindSpeed + kCarSpeed + turtle->getInnerSpeed()) * kDt, 1e-3);

    TurtleFish* shot = fishes[1];
    placeNearCar(shot, 100.0f, 0.0f, 0.0f);
    shot->explosionChild(shot->getMainSprite());
    ASSERT_TRUE(shot->wasDied());
    runRunners(fishes);
    EXPECT_FALSE(shot->wasRunning());
}

TEST_F(RunnerSpawnTest, RunnersLeaveOnTheFrameAfterTheLineElectricKindsInTheSameFrame) {
    engine::RefVector<TurtleFish> turtles = pool<TurtleFish>("TurtleAsset", 1);
    turtles[0]->setActive(true);
    // The leave test sees -199 in the first frame, still right of -200; the move then takes the
    // fish past the line, and the second frame removes it.
    turtles[0]->setPosition(engine::Vec2(-199.0f, 600.0f));
    runRunners(turtles);
    EXPECT_TRUE(turtles[0]->isActive()) << "moved past the line and kept";
    runRunners(turtles);
    EXPECT_FALSE(turtles[0]->isActive());

    engine::RefVector<ElectricFish> electric = pool<ElectricFish>("ElectricFish", 1);
    electric[0]->setActive(true);
    // The move ends at -100 - 0.5 = -100.5, and the leave test after it removes the fish at once.
    electric[0]->setPosition(engine::Vec2(-100.0f + kStep - 0.5f, 600.0f));
    runElectric(electric);
    EXPECT_FALSE(electric[0]->isActive());
}

TEST_F(RunnerSpawnTest, ElectricKindsSwitchByTheHorizontalGapAloneAfterTheirMove) {
    struct Case {
        bool hidden;
        float dx;
        bool sucked, died, switches;
    };
    // Electric fish switch below a gap of 300; hidden ones at 399 but not at 401, and as far out
    // as 699 while suction is on. A dead fish stays as it is even at 100.
    const Case cases[] = {
        {false, 299.0f, false, false, true}, {false, 300.0f, false, false, false}, {true, 399.0f, false, false, true},
        {true, 401.0f, false, false, false}, {true, 699.0f, true, false, true},    {true, 100.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.hidden ? "hidden" : "electric") << " at " << c.dx);
        auto check = [&](auto fishes) {
            ASSERT_EQ(fishes.size(), 1u);
            // Far above the car: no height test.
            placeNearCar(fishes[0], c.dx, 250.0f, kStep);
            if (c.died) fishes[0]->explosionChild(fishes[0]->getTargets()[0]);
            frame.suction = c.sucked;
            frame.suctionPoint = fishes[0]->getPosition() + engine::Vec2(-20.0f, 0.0f);
            runElectric(fishes);
            EXPECT_EQ(fishes[0]->wasAnimated(), c.switches);
        };
        if (c.hidden)
            check(pool<HiddenFish>("HiddenFish", 1));
        else
            check(pool<ElectricFish>("ElectricFish", 1));
    }
}

TEST_F(RunnerSpawnTest, RunnersTakeLanesFromTheSharedBag) {
    engine::RefVector<ManiacFish> fishes = pool<ManiacFish>("ManiacFish", 2);
    // Both entries are due at once, but one frame takes one entry, hence the two runs; two draws
    // leave 5 - 2 = 3 lanes in the bag.
    entries = timelineOf({1.0f, 1.0f});
    frame.timelineDistance = 2.0f;
    runRunners(fishes);
    runRunners(fishes);
    EXPECT_EQ(activeCount(fishes), 2);
    EXPECT_EQ(bag.size(), 3u);
    EXPECT_NE(fishes[0]->getPositionY(), fishes[1]->getPositionY());
}

} // namespace
} // namespace play::testing
