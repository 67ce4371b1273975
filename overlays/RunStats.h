#pragma once

#include "engine/data/Value.h"

// One run as the play scene reports it when the run ends, read from the run
// stats map. A key that is missing or of another type reads as 0 or false.
struct RunStats {
    int stage = 0;
    int level = 0;
    float distance = 0.0f;
    float levelDistance = 0.0f;
    float time = 0.0f;
    bool endless = false;
    int collectedCoins = 0;
    // "DistanceReward" truncated toward zero.
    int distanceReward = 0;
    int killedByRocket = 0;
    int killedByShield = 0;
    int killedByPowerUps = 0;

    static RunStats fromMap(const engine::ValueMap& stats);

    int kills() const;
    // distance / levelDistance; 0 for a level without a length, so the
    // screen never shows NaN or infinity.
    float progress() const { return progressOf(distance); }
    // The same ratio for any distance on this level (the best one).
    float progressOf(float someDistance) const;
    // The run reached the level's length outside the endless mode.
    bool reachedLevelEnd() const { return !endless && distance >= levelDistance; }
};
