/*
 * Copies every field into a new map, so later changes to the struct do not reach it. Readers find
 * the values by these exact strings, and a key renamed here must be renamed there.
 */
#include "play/RunStats.h"

engine::ValueMap RunStats::toValueMap() const {
    engine::ValueMap map;
    map["CollectedCoins"] = engine::Value(collectedCoins);
    map["Stage"] = engine::Value(stage);
    map["Level"] = engine::Value(level);
    map["Distance"] = engine::Value(distance);
    map["LevelDistance"] = engine::Value(levelDistance);
    map["EnemyKilledByRocket"] = engine::Value(enemyKilledByRocket);
    map["EnemyKilledByShield"] = engine::Value(enemyKilledByShield);
    map["EnemyKilledByPowerUps"] = engine::Value(enemyKilledByPowerUps);
    map["Endless"] = engine::Value(endless);
    map["DistanceReward"] = engine::Value(distanceReward);
    map["Time"] = engine::Value(time);
    return map;
}
