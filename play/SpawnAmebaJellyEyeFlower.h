#pragma once

#include "play/SpawnSteps.h"

#include <vector>

class AmebaFish;
class BluebberAsset;
class EyeFish;
class FlowerFishAsset;
class FlowerFishChildAsset;

namespace spawn {

// None of these kinds takes lanes from the bag: each reads the spawn lanes
// directly.

// The jellyfish groups enter in the middle lane and light their beam once
// the car is within 500 points horizontally.
void updateBluebbers(const SpawnKind<BluebberAsset>& kind, const std::vector<int>& spawnLanes, const SpawnFrame& frame);

// The flowers enter in one of the four upper lanes and fire their one shot,
// 95 points below them, once the car is within 800 points; the shots stay
// where they were fired in the world and leave at x -200 on their own.
void updateFlowerFishes(const SpawnKind<FlowerFishAsset>& kind, const engine::RefVector<FlowerFishChildAsset>& shots,
                        const std::vector<int>& spawnLanes, const SpawnFrame& frame);

// The ameba fish enter upright in one of the three middle lanes and turn
// slowly clockwise as they come.
void updateAmebaFishes(const SpawnKind<AmebaFish>& kind, const std::vector<int>& spawnLanes, const SpawnFrame& frame);

// An eye fish entry names its lane, the eyes' distance and orientation; the
// fish notes the travelled distance it came at. An entry missing one of
// those is spent without a fish, with an "ERROR:" line; a lane index outside
// the lanes takes the nearest lane.
void updateEyeFishes(const SpawnKind<EyeFish>& kind, const std::vector<int>& spawnLanes, const SpawnFrame& frame);

} // namespace spawn
