#include "play/SpawnRunners.h"

#include "play/SubmarineLayer.h"

#include "actors/RunnerFishes.h"

#include <cmath>

namespace spawn {

namespace {

constexpr float kElectricReach = 300.0f;
constexpr float kHiddenReach = 400.0f;
constexpr float kHiddenReachWhileSucked = 700.0f;

const RunnerReach kTurtleReach{400.0f, 150.0f};
const RunnerReach kFrontalReach{350.0f, 100.0f};
const RunnerReach kManiacReach{400.0f, 150.0f};
const RunnerReach kSamuraiReach{350.0f, 100.0f};

// The cue and the extra speed of the two runner families.
bool isCued(const SpeedingFish* fish) { return fish->wasRunning(); }
void cue(SpeedingFish* fish) { fish->startRunning(); }
bool isCued(const SamuraiFish* fish) { return fish->wasAnimated(); }
void cue(SamuraiFish* fish) { fish->startBeatAnim(); }

bool spawnInDrawnLane(const SpawnKind<ObstacleAsset>& kind, Lanes lanes, const SpawnFrame& frame) {
    return spawnStep(kind.timeline, kind.pool, frame, [&](ObstacleAsset* fish, const engine::Value&) {
        enterInDrawnLane(fish, kind.name, lanes, frame);
    });
}

// Cue, leave, move, suction: the leave test sees the position before the
// frame's move, so a runner is parked on the frame after it crossed the line.
template <class Runner>
void updateRunners(const SpawnKind<ObstacleAsset>& kind, RunnerReach reach, Lanes lanes, const SpawnFrame& frame) {
    if (!spawnInDrawnLane(kind, lanes, frame)) return;
    for (ObstacleAsset* actor : kind.pool) {
        auto* fish = dynamic_cast<Runner*>(actor);
        if (!fish || !fish->isActive()) continue;
        if (!isCued(fish) && !fish->wasDied() && std::fabs(fish->getPositionX() - frame.carPosition.x) < reach.x &&
            std::fabs(fish->getPositionY() - frame.carPosition.y) < reach.y)
            cue(fish);
        if (parkPast(fish, kind.leaveLine)) continue;
        const float innerSpeed = isCued(fish) ? fish->getInnerSpeed() : 0.0f;
        scrollWithWorld(fish, kind.speed + innerSpeed, frame);
    }
}

// Move, suction, cue, leave: the cue sees the moved position. reachOf gives
// the horizontal reach of the fish's cue, or a negative one when it cannot be
// cued now.
template <class Fish, class ReachOf>
void updateElectricKind(const SpawnKind<ObstacleAsset>& kind, Lanes lanes, const SpawnFrame& frame, ReachOf reachOf) {
    if (!spawnInDrawnLane(kind, lanes, frame)) return;
    for (ObstacleAsset* actor : kind.pool) {
        auto* fish = dynamic_cast<Fish*>(actor);
        if (!fish || !fish->isActive()) continue;
        scrollWithWorld(fish, kind.speed, frame);
        if (!fish->wasAnimated() && std::fabs(fish->getPositionX() - frame.carPosition.x) < reachOf(fish))
            fish->startElectricAnim();
        parkPast(fish, kind.leaveLine);
    }
}

} // namespace

void updateSpeedingFishes(const SpawnKind<ObstacleAsset>& kind, RunnerReach reach, Lanes lanes,
                          const SpawnFrame& frame) {
    updateRunners<SpeedingFish>(kind, reach, lanes, frame);
}

void updateSamuraiFishes(const SpawnKind<ObstacleAsset>& kind, RunnerReach reach, Lanes lanes,
                         const SpawnFrame& frame) {
    updateRunners<SamuraiFish>(kind, reach, lanes, frame);
}

void updateElectricFishes(const SpawnKind<ObstacleAsset>& kind, Lanes lanes, const SpawnFrame& frame) {
    // The switch itself refuses a died or sucked fish, so it is asked again
    // every frame within reach.
    updateElectricKind<ElectricFish>(kind, lanes, frame, [](const ElectricFish*) { return kElectricReach; });
}

void updateHiddenFishes(const SpawnKind<ObstacleAsset>& kind, Lanes lanes, const SpawnFrame& frame) {
    updateElectricKind<HiddenFish>(kind, lanes, frame, [](const HiddenFish* fish) {
        if (fish->wasDied()) return -1.0f;
        return fish->isMagnetize() ? kHiddenReachWhileSucked : kHiddenReach;
    });
}

} // namespace spawn

void SubmarineLayer::updateTurtleFishes(float dt) {
    spawn::updateSpeedingFishes(
        spawn::spawnKind("TurtleFish", timelines_[kTurtleFishTimeline], turtleFishes_, speeds_.turtleFish, -200.0f),
        spawn::kTurtleReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateFrontalFishes(float dt) {
    spawn::updateSpeedingFishes(
        spawn::spawnKind("FrontalFish", timelines_[kFrontalFishTimeline], frontalFishes_, speeds_.frontalFish, -200.0f),
        spawn::kFrontalReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateManiacFishes(float dt) {
    spawn::updateSpeedingFishes(
        spawn::spawnKind("ManiacFish", timelines_[kManiacFishTimeline], maniacFishes_, speeds_.maniacFish, -200.0f),
        spawn::kManiacReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateSamuraiFishes(float dt) {
    spawn::updateSamuraiFishes(
        spawn::spawnKind("SamuraiFish", timelines_[kSamuraiFishTimeline], samuraiFishes_, speeds_.samuraiFish, -200.0f),
        spawn::kSamuraiReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateElectricFishes(float dt) {
    spawn::updateElectricFishes(spawn::spawnKind("ElectricFish", timelines_[kElectricFishTimeline], electricFishes_,
                                                 speeds_.electricFish, -100.0f),
                                {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateHiddenFishes(float dt) {
    spawn::updateHiddenFishes(
        spawn::spawnKind("HiddenFish", timelines_[kHiddenFishTimeline], hiddenFishes_, speeds_.hiddenFish, -100.0f),
        {laneBag_, spawnLanes_}, spawnFrame(dt));
}
