#pragma once

#include "play/SpawnSteps.h"

class ElectricFish;
class HiddenFish;

namespace spawn {

// How near the car a runner kind must come for its cue: strictly within both
// distances (an electric kind tests only the horizontal one).
struct RunnerReach {
    float x;
    float y;
};

// The turtle, frontal, maniac and samurai fish: each enters at a lane of the
// bag and, cued within its reach while alive, starts running (the samurai
// beats) and from then on swims faster by its inner speed. A fish left of
// x -200 at the start of its frame is parked. Made for those four kinds.
template <class Runner>
void updateRunners(const SpawnKind<Runner>& kind, RunnerReach reach, Lanes lanes, const SpawnFrame& frame);

// The electric fish turns electric as it passes within 300 points of the car
// horizontally, in any lane; the hidden fish lights up within 400 points
// (700 while the elephant sucks it in) unless it has died. Both are parked in
// the frame their move takes them left of x -100.
void updateElectricFishes(const SpawnKind<ElectricFish>& kind, Lanes lanes, const SpawnFrame& frame);
void updateHiddenFishes(const SpawnKind<HiddenFish>& kind, Lanes lanes, const SpawnFrame& frame);

} // namespace spawn
