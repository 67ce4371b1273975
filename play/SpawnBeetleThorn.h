#pragma once

#include "play/SpawnSteps.h"

#include <vector>

class BeetleBulletAsset;
class BeetleFishAsset;

namespace spawn {

// The level's one beetle as the run holds it: its timeline, speed, thorns
// and the state of its volley.
struct BeetleRun {
    BeetleFishAsset* beetle;
    SpawnTimeline& timeline;
    float speed;
    const engine::RefVector<BeetleBulletAsset>& thorns;
    float thornSpeed;
    // Seconds the mouth has been open since the spawn or the last thorn.
    float& shotTimer;
    // The thorn the next shot takes.
    int& volleyCounter;
};

// A due entry brings the beetle in at a lane of the bag when it is not in
// play already; in play it scrolls with the world and the suction, opens its
// mouth once per pass within 700 points of the car and leaves at x -100.
void updateBeetleFish(const BeetleRun& run, Lanes lanes, const SpawnFrame& frame);

// While the mouth is open a thorn leaves every 0.2 s toward where the car is
// then, three a volley, after which the mouth closes; a beetle found dead at
// a shot closes it without firing. Thorns fly along their direction and
// leave at x -100.
void updateBeetleFishBullets(const BeetleRun& run, const SpawnFrame& frame);

} // namespace spawn
