#pragma once

#include "engine/data/Value.h"

// The end-of-run result the result screen reads once.
struct RunStats {
    RunStats() = default;

    int collectedCoins = 0;
    int stage = 0;
    // The level index the run played (before a completed run advances it).
    int level = 0;
    float distance = 0.0f;
    float levelDistance = 0.0f;
    int enemyKilledByRocket = 0;
    int enemyKilledByShield = 0;
    int enemyKilledByPowerUps = 0;
    bool endless = false;
    float distanceReward = 0.0f;
    float time = 0.0f;

    // The map under the keys the result screen reads.
    engine::ValueMap toValueMap() const;
};
