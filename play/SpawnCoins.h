#pragma once

#include "play/SpawnSteps.h"

#include <string_view>
#include <vector>

class CoinsAsset;
class LevelCompleteAsset;

namespace spawn {

// A family of coin patterns as the run holds it: the six patterns, the
// timeline of random patterns and the timeline of patterns in a named lane.
struct CoinFamily {
    SpawnTimeline& timeline;
    SpawnTimeline& segmented;
    const engine::RefVector<CoinsAsset>& pool;
};

// True when n is negative or each of the pool's first n patterns is in play
// (a pool shorter than n counts what it has).
bool isAllCoinActive(const engine::RefVector<CoinsAsset>& pool, int n);

// The coin patterns' frame: a "Coins" entry brings a random free pattern in
// at a lane of the shared bag, a "SegmentedCoins" entry one of the first
// three patterns in its named lane (none under turbo, which also holds every
// pattern still that frame); patterns in play scroll with the car, follow its
// magnet, animate near it and are parked past x -300.
void updateCoins(const CoinFamily& coins, Lanes lanes, const SpawnFrame& frame);

// The bonus patterns' frame: as the coins, 400 points beyond the right edge,
// random entries on one of the three middle lanes without the bag, segmented
// ones drawn among all six; parked past x -400.
void updateBonusCoins(const CoinFamily& bonusCoins, const std::vector<int>& spawnLanes, const SpawnFrame& frame);

// The level-end marker comes in once the travelled distance is within 5
// units of the level's end (the stage sign higher than the gold box) and
// then scrolls with the car until the run is over.
void updateLevelEndMarker(LevelCompleteAsset* marker, bool isStageMarker, float levelDistance, const SpawnFrame& frame);

} // namespace spawn
