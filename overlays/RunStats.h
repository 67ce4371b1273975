#pragma once

#include "engine/data/Value.h"

// One run as the play scene reports it to the result screen, and the run
// stats map that carries it: the play scene writes every key once, the
// result screen reads each once. A key that is missing or of another type
// reads as 0 or false.
struct RunStats {
    RunStats() = default;

    int stage = 0;
    // The level index the run played (before a completed run advances it).
    int level = 0;
    float distance = 0.0f;
    float levelDistance = 0.0f;
    // Seconds of play; kept, not shown.
    float time = 0.0f;
    bool endless = false;
    int collectedCoins = 0;
    // The distance times the level's rate; paid truncated.
    float distanceReward = 0.0f;
    int enemyKilledByRocket = 0;
    int enemyKilledByShield = 0;
    int enemyKilledByPowerUps = 0;

    static RunStats fromMap(const engine::ValueMap& stats);
    // The map under the keys the result screen reads.
    engine::ValueMap toValueMap() const;

    int kills() const;
    // distance / levelDistance; 0 for a level without a length, so the
    // screen never shows NaN or infinity.
    float progress() const { return progressOf(distance); }
    // The same ratio for any distance on this level (the best one).
    float progressOf(float someDistance) const;
    // The run reached the level's length outside the endless mode.
    bool reachedLevelEnd() const { return !endless && distance >= levelDistance; }
};
