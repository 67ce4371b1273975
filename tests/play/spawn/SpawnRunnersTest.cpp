#include "tests/play/spawn/SpawnFixture.h"

#include "actors/RunnerFishes.h"
#include "play/SpawnRunners.h"

#include <gtest/gtest.h>

#include <functional>

namespace play::testing {
namespace {

class RunnerSpawnTest : public SpawnFixture {
protected:
    using Update = std::function<void(const spawn::SpawnKind<ObstacleAsset>&, spawn::Lanes, const SpawnFrame&)>;

    void run(engine::RefVector<ObstacleAsset>& fishes, float leaveLine, const Update& update) {
        update({"Runner", entries, fishes, kKindSpeed, leaveLine}, spawn::Lanes{bag, lanes}, frame);
    }
    // The fish in play, placed so that after this frame's move it stands at
    // (dx, dy) from the car.
    static void placeNearCar(ObstacleAsset* fish, const SpawnFrame& frame, float dx, float dy, float step) {
        fish->setActive(false);
        fish->setActive(true);
        fish->setPosition(frame.carPosition + engine::Vec2(dx + step, dy));
    }

    SpawnTimeline entries;
};

struct CueCase {
    const char* asset;
    spawn::RunnerReach reach;
    float dx, dy;
    bool cued;
};

TEST_F(RunnerSpawnTest, RunnersAreCuedStrictlyWithinTheirReachOnBothAxes) {
    const CueCase cases[] = {
        {"TurtleAsset", {400.0f, 150.0f}, 399.0f, 149.0f, true},
        {"TurtleAsset", {400.0f, 150.0f}, 400.0f, 0.0f, false},
        {"TurtleAsset", {400.0f, 150.0f}, 0.0f, -150.0f, false},
        {"ManiacFish", {400.0f, 150.0f}, -399.0f, 149.0f, true},
        {"FrontalAsset", {350.0f, 100.0f}, 349.0f, 99.0f, true},
        {"FrontalAsset", {350.0f, 100.0f}, 350.0f, 0.0f, false},
        {"SamuraiAsset", {350.0f, 100.0f}, 349.0f, -99.0f, true},
        {"SamuraiAsset", {350.0f, 100.0f}, 0.0f, 100.0f, false},
    };
    frame.carPosition.x = 600.0f;
    for (const CueCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asset << " at " << c.dx << ", " << c.dy);
        const bool samurai = std::string(c.asset) == "SamuraiAsset";
        engine::RefVector<ObstacleAsset> fishes =
            samurai                                 ? basePool<SamuraiFish>(c.asset, 1)
            : std::string(c.asset) == "TurtleAsset" ? basePool<TurtleFish>(c.asset, 1)
            : std::string(c.asset) == "ManiacFish"  ? basePool<ManiacFish>(c.asset, 1)
                                                    : basePool<FrontalFish>(c.asset, 1);
        ASSERT_EQ(fishes.size(), 1u);
        // The cue sees the position before the move.
        placeNearCar(fishes[0], frame, c.dx, c.dy, 0.0f);
        run(fishes, -200.0f, [&](const auto& kind, spawn::Lanes lanes, const SpawnFrame& f) {
            if (samurai)
                spawn::updateSamuraiFishes(kind, c.reach, lanes, f);
            else
                spawn::updateSpeedingFishes(kind, c.reach, lanes, f);
        });
        const bool cued = samurai ? static_cast<SamuraiFish*>(fishes[0])->wasAnimated()
                                  : static_cast<SpeedingFish*>(fishes[0])->wasRunning();
        EXPECT_EQ(cued, c.cued);
    }
}

TEST_F(RunnerSpawnTest, ARunningFishSwimsFasterAndADeadOneIsNeverCued) {
    engine::RefVector<ObstacleAsset> fishes = basePool<TurtleFish>("TurtleAsset", 2);
    auto update = [](const auto& kind, spawn::Lanes lanes, const SpawnFrame& f) {
        spawn::updateSpeedingFishes(kind, {400.0f, 150.0f}, lanes, f);
    };
    auto* turtle = static_cast<TurtleFish*>(fishes[0]);
    placeNearCar(turtle, frame, 100.0f, 0.0f, 0.0f);
    const float x = turtle->getPositionX();
    run(fishes, -200.0f, update);
    ASSERT_TRUE(turtle->wasRunning());
    EXPECT_NEAR(turtle->getPositionX(), x - (kKindSpeed + kCarSpeed + turtle->getInnerSpeed()) * kDt, 1e-3);

    auto* shot = static_cast<TurtleFish*>(fishes[1]);
    placeNearCar(shot, frame, 100.0f, 0.0f, 0.0f);
    shot->explosionChild(shot->getMainSprite());
    ASSERT_TRUE(shot->wasDied());
    run(fishes, -200.0f, update);
    EXPECT_FALSE(shot->wasRunning());
}

TEST_F(RunnerSpawnTest, RunnersLeaveOnTheFrameAfterTheLineElectricKindsInTheSameFrame) {
    engine::RefVector<ObstacleAsset> turtles = basePool<TurtleFish>("TurtleAsset", 1);
    auto turtle = [](const auto& kind, spawn::Lanes lanes, const SpawnFrame& f) {
        spawn::updateSpeedingFishes(kind, {400.0f, 150.0f}, lanes, f);
    };
    turtles[0]->setActive(true);
    turtles[0]->setPosition(engine::Vec2(-199.0f, 600.0f));
    run(turtles, -200.0f, turtle);
    EXPECT_TRUE(turtles[0]->isActive()) << "moved past the line and kept";
    run(turtles, -200.0f, turtle);
    EXPECT_FALSE(turtles[0]->isActive());

    engine::RefVector<ObstacleAsset> electric = basePool<ElectricFish>("ElectricFish", 1);
    electric[0]->setActive(true);
    electric[0]->setPosition(engine::Vec2(-100.0f + kStep - 0.5f, 600.0f));
    run(electric, -100.0f,
        [](const auto& kind, spawn::Lanes lanes, const SpawnFrame& f) { spawn::updateElectricFishes(kind, lanes, f); });
    EXPECT_FALSE(electric[0]->isActive());
}

TEST_F(RunnerSpawnTest, ElectricKindsSwitchByTheHorizontalGapAloneAfterTheirMove) {
    struct Case {
        const char* asset;
        float dx;
        bool sucked, died, switches;
    };
    const Case cases[] = {
        {"ElectricFish", 299.0f, false, false, true}, {"ElectricFish", 300.0f, false, false, false},
        {"HiddenFish", 399.0f, false, false, true},   {"HiddenFish", 401.0f, false, false, false},
        {"HiddenFish", 699.0f, true, false, true},    {"HiddenFish", 100.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asset << " at " << c.dx);
        const bool hidden = std::string(c.asset) == "HiddenFish";
        engine::RefVector<ObstacleAsset> fishes =
            hidden ? basePool<HiddenFish>(c.asset, 1) : basePool<ElectricFish>(c.asset, 1);
        // Far above the car: no height test.
        placeNearCar(fishes[0], frame, c.dx, 250.0f, kStep);
        if (c.died) fishes[0]->explosionChild(fishes[0]->getTargets()[0]);
        frame.suction = c.sucked;
        frame.suctionPoint = fishes[0]->getPosition() + engine::Vec2(-20.0f, 0.0f);
        run(fishes, -100.0f, [hidden](const auto& kind, spawn::Lanes lanes, const SpawnFrame& f) {
            hidden ? spawn::updateHiddenFishes(kind, lanes, f) : spawn::updateElectricFishes(kind, lanes, f);
        });
        const bool switched = hidden ? static_cast<HiddenFish*>(fishes[0])->wasAnimated()
                                     : static_cast<ElectricFish*>(fishes[0])->wasAnimated();
        EXPECT_EQ(switched, c.switches);
    }
}

TEST_F(RunnerSpawnTest, RunnersTakeLanesFromTheSharedBag) {
    engine::RefVector<ObstacleAsset> fishes = basePool<ManiacFish>("ManiacFish", 2);
    entries = timelineOf({1.0f, 1.0f});
    frame.timelineDistance = 2.0f;
    auto maniac = [](const auto& kind, spawn::Lanes lanes, const SpawnFrame& f) {
        spawn::updateSpeedingFishes(kind, {400.0f, 150.0f}, lanes, f);
    };
    run(fishes, -200.0f, maniac);
    run(fishes, -200.0f, maniac);
    EXPECT_EQ(activeCount(fishes), 2);
    EXPECT_EQ(bag.size(), 3u);
    EXPECT_NE(fishes[0]->getPositionY(), fishes[1]->getPositionY());
}

} // namespace
} // namespace play::testing
