/*
 * Brings in the schools and the mother fish, which read the spawn lanes directly and leave the
 * shared bag untouched. Both go through updateScrollingKind: a due entry puts the first parked
 * actor into play, then those in play move, get their kind's own step and are parked past the
 * leave line. A due entry under the turbo is spent and holds the kind still for that frame.
 */
#include "play/SpawnSchoolsAndMother.h"

#include "play/SubmarineLayer.h"

#include "actors/FishSchoolAsset.h"
#include "actors/MotherFishAsset.h"
#include "app/GameRandom.h"

#include <cmath>

namespace spawn {

namespace {

constexpr float kFigureReach = 700.0f;
// Index 2 of the five lanes, with two below it and two above.
constexpr int kMiddleLane = 2;

// Lanes 1 to 3, which keeps this kind out of the lowest and the highest lane.
const SchoolLanes kPiraniaLanes{1, 3};
// Lanes 0 to 4, the whole set.
const SchoolLanes kThroneLanes{0, 5};
const SchoolLanes kZombiLanes{1, 3};

} // namespace

template <class School>
void updateSchools(const SpawnKind<School>& kind, SchoolLanes lanes, const std::vector<int>& spawnLanes,
                   const SpawnFrame& frame) {
    updateScrollingKind(
        kind, frame,
        [&](School* school, const engine::Value&) {
            enterInLane(
                school, kind.name, spawnLanes,
                [lanes](School*) {
                    // The draw gives 0 to count - 1, so {1, 3} yields lane 1, 2 or 3.
                    return lanes.first + static_cast<int>(GameRandom::below(static_cast<std::uint32_t>(lanes.count)));
                },
                frame);
        },
        [&frame](School* school) {
            if (school->wasAnimated() || school->wasDied()) return;
            // Measured after the frame's move and only horizontally, so a school in any lane can
            // start its figure.
            if (std::fabs(school->getPositionX() - frame.carPosition.x) < kFigureReach)
                school->startFigureAnim(frame.figureDuration);
        });
}

// Other source files see only the declaration, so a further school class needs its own line here
// to link.
template void updateSchools(const SpawnKind<PiraniaFishAsset>&, SchoolLanes, const std::vector<int>&,
                            const SpawnFrame&);
template void updateSchools(const SpawnKind<ThroneFishAsset>&, SchoolLanes, const std::vector<int>&, const SpawnFrame&);
template void updateSchools(const SpawnKind<ZombiFish>&, SchoolLanes, const std::vector<int>&, const SpawnFrame&);

void updateMotherFishes(const SpawnKind<MotherFishAsset>& kind, const std::vector<int>& spawnLanes,
                        const SpawnFrame& frame) {
    updateScrollingKind(
        kind, frame,
        [&](MotherFishAsset* mother, const engine::Value&) {
            enterInLane(
                mother, kind.name, spawnLanes, [](MotherFishAsset*) { return kMiddleLane; }, frame);
        },
        [](MotherFishAsset*) {});
}

} // namespace spawn

void SubmarineLayer::updatePiranies(float dt) {
    spawn::updateSchools(spawn::spawnKind("Pirania", timelines_[kPiraniaTimeline], piranias_, speeds_.pirania, -100.0f),
                         spawn::kPiraniaLanes, spawnLanes_, spawnFrame(dt));
}

void SubmarineLayer::updateThrones(float dt) {
    spawn::updateSchools(spawn::spawnKind("Throne", timelines_[kThroneTimeline], thrones_, speeds_.throne, -300.0f),
                         spawn::kThroneLanes, spawnLanes_, spawnFrame(dt));
}

void SubmarineLayer::updateZombiFishes(float dt) {
    spawn::updateSchools(
        spawn::spawnKind("ZombiFish", timelines_[kZombiFishTimeline], zombiFishes_, speeds_.zombiFish, -100.0f),
        spawn::kZombiLanes, spawnLanes_, spawnFrame(dt));
}

// At a combined speed of 200 points per second, the way from x 0 to -800 keeps a mother in play
// for 4 more seconds.
void SubmarineLayer::updateMotherFishes(float dt) {
    spawn::updateMotherFishes(
        spawn::spawnKind("MotherFish", timelines_[kMotherFishTimeline], motherFishes_, speeds_.motherFish, -800.0f),
        spawnLanes_, spawnFrame(dt));
}
