/*
 * Drives two groups of fish that react once they come near the car. Runners are tested before they
 * move and add their inner speed once cued; the electric and hidden fish move first and are tested
 * at their new position. Both groups begin with the shared spawn step and skip the rest of the
 * frame when it returns false. The isCued and cue overloads let one runner template serve two
 * actor classes whose methods have different names.
 */
#include "play/SpawnRunners.h"

#include "play/SubmarineLayer.h"

#include "actors/RunnerFishes.h"

#include <cmath>

namespace spawn {

namespace {

constexpr float kElectricReach = 300.0f;
constexpr float kHiddenReach = 400.0f;
constexpr float kHiddenReachWhileSucked = 700.0f;

// Lanes lie about 107 points apart, so with the car level with a lane, a vertical reach of 150
// takes in the neighbouring lanes and one of 100 does not.
const RunnerReach kTurtleReach{400.0f, 150.0f};
const RunnerReach kFrontalReach{350.0f, 100.0f};
const RunnerReach kManiacReach{400.0f, 150.0f};
const RunnerReach kSamuraiReach{350.0f, 100.0f};

// The cue and the extra speed of the two runner families.
bool isCued(const SpeedingFish* fish) { return fish->wasRunning(); }
void cue(SpeedingFish* fish) { fish->startRunning(); }
bool isCued(const SamuraiFish* fish) { return fish->wasAnimated(); }
void cue(SamuraiFish* fish) { fish->startBeatAnim(); }

// Passes on spawnStep's answer: false only when a due entry was spent under the turbo. A full pool
// also spends the entry but returns true, so the fish in play keep moving.
template <class Fish>
bool spawnInDrawnLane(const SpawnKind<Fish>& kind, Lanes lanes, const SpawnFrame& frame) {
    return spawnStep(kind.timeline, kind.pool, frame,
                     [&](Fish* fish, const engine::Value&) { enterInDrawnLane(fish, kind.name, lanes, frame); });
}

// Move, suction, cue, leave: the cue sees the moved position. reachOf gives
// the horizontal reach of the fish's cue, or a negative one when it cannot be
// cued now.
template <class Fish, class ReachOf>
void updateElectricKind(const SpawnKind<Fish>& kind, Lanes lanes, const SpawnFrame& frame, ReachOf reachOf) {
    if (!spawnInDrawnLane(kind, lanes, frame)) return;
    for (Fish* fish : kind.pool) {
        if (!fish->isActive()) continue;
        // The loop runs after the spawn, so a fish that entered this frame is already moved here.
        scrollWithWorld(fish, kind.speed, frame);
        if (!fish->wasAnimated() && std::fabs(fish->getPositionX() - frame.carPosition.x) < reachOf(fish))
            fish->startElectricAnim();
        parkPast(fish, kind.leaveLine);
    }
}

} // namespace

// Cue, leave, move, suction: the leave test sees the position before the
// frame's move, so a runner is parked on the frame after it crossed the line.
template <class Runner>
void updateRunners(const SpawnKind<Runner>& kind, RunnerReach reach, Lanes lanes, const SpawnFrame& frame) {
    if (!spawnInDrawnLane(kind, lanes, frame)) return;
    for (Runner* fish : kind.pool) {
        if (!fish->isActive()) continue;
        if (!isCued(fish) && !fish->wasDied() && std::fabs(fish->getPositionX() - frame.carPosition.x) < reach.x &&
            std::fabs(fish->getPositionY() - frame.carPosition.y) < reach.y)
            cue(fish);
        // A fish parked here skips the move, so neither the scroll nor the suction touches it once
        // it is out of play.
        if (parkPast(fish, kind.leaveLine)) continue;
        // Asked again after the cue, so a fish whose cue took in this frame already swims faster.
        // With a kind speed of 100, an inner speed of 50 and the car at 200, a 0.02 s frame moves
        // it 7 points instead of 6.
        const float innerSpeed = isCued(fish) ? fish->getInnerSpeed() : 0.0f;
        scrollWithWorld(fish, kind.speed + innerSpeed, frame);
    }
}

// The header only declares the template and its body is here, so each runner kind needs its own
// instantiation; a kind without one fails to link when another source file uses it.
template void updateRunners(const SpawnKind<TurtleFish>&, RunnerReach, Lanes, const SpawnFrame&);
template void updateRunners(const SpawnKind<FrontalFish>&, RunnerReach, Lanes, const SpawnFrame&);
template void updateRunners(const SpawnKind<ManiacFish>&, RunnerReach, Lanes, const SpawnFrame&);
template void updateRunners(const SpawnKind<SamuraiFish>&, RunnerReach, Lanes, const SpawnFrame&);

void updateElectricFishes(const SpawnKind<ElectricFish>& kind, Lanes lanes, const SpawnFrame& frame) {
    // The switch itself refuses a died or sucked fish, so it is asked again
    // every frame within reach.
    updateElectricKind(kind, lanes, frame, [](const ElectricFish*) { return kElectricReach; });
}

void updateHiddenFishes(const SpawnKind<HiddenFish>& kind, Lanes lanes, const SpawnFrame& frame) {
    updateElectricKind(kind, lanes, frame, [](const HiddenFish* fish) {
        // An absolute distance is never below zero, so a reach of -1 fails the strict test
        // wherever the fish is.
        if (fish->wasDied()) return -1.0f;
        // The reach is asked for after scrollWithWorld has applied the suction, so it goes by this
        // frame's pull.
        return fish->isMagnetize() ? kHiddenReachWhileSucked : kHiddenReach;
    });
}

} // namespace spawn

// The reach constants sit in an unnamed namespace inside spawn, so they can be named as
// spawn::kTurtleReach here but not from another source file.
void SubmarineLayer::updateTurtleFishes(float dt) {
    spawn::updateRunners(
        spawn::spawnKind("TurtleFish", timelines_[kTurtleFishTimeline], turtleFishes_, speeds_.turtleFish, -200.0f),
        spawn::kTurtleReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateFrontalFishes(float dt) {
    spawn::updateRunners(
        spawn::spawnKind("FrontalFish", timelines_[kFrontalFishTimeline], frontalFishes_, speeds_.frontalFish, -200.0f),
        spawn::kFrontalReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateManiacFishes(float dt) {
    spawn::updateRunners(
        spawn::spawnKind("ManiacFish", timelines_[kManiacFishTimeline], maniacFishes_, speeds_.maniacFish, -200.0f),
        spawn::kManiacReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateSamuraiFishes(float dt) {
    spawn::updateRunners(
        spawn::spawnKind("SamuraiFish", timelines_[kSamuraiFishTimeline], samuraiFishes_, speeds_.samuraiFish, -200.0f),
        spawn::kSamuraiReach, {laneBag_, spawnLanes_}, spawnFrame(dt));
}

// The bag goes in by reference, so a lane drawn here is gone for the other lane kinds until the
// bag is refilled.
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
