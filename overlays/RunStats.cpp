/*
 * Carries a run through a string-keyed map and derives figures from its fields. fromMap and
 * toValueMap have to agree on all eleven keys and their types: a key renamed in only one of them
 * would silently read back as 0 or false. A new field therefore needs a line in both.
 */
#include "overlays/RunStats.h"

#include "overlays/CoinArithmetic.h"

#include <cmath>

namespace {

// Hands out a reference, either into the map or to the shared Null value, so the map must outlive
// its use. find works on a const map and, unlike operator[], adds no key.
const engine::Value& entry(const engine::ValueMap& stats, const char* key) {
    auto found = stats.find(key);
    return found == stats.end() ? engine::Value::Null : found->second;
}

} // namespace

RunStats RunStats::fromMap(const engine::ValueMap& stats) {
    RunStats run;
    run.stage = entry(stats, "Stage").asInt();
    run.level = entry(stats, "Level").asInt();
    run.distance = entry(stats, "Distance").asFloat();
    run.levelDistance = entry(stats, "LevelDistance").asFloat();
    run.time = entry(stats, "Time").asFloat();
    run.endless = entry(stats, "Endless").asBool();
    run.collectedCoins = entry(stats, "CollectedCoins").asInt();
    run.distanceReward = entry(stats, "DistanceReward").asFloat();
    run.enemyKilledByRocket = entry(stats, "EnemyKilledByRocket").asInt();
    run.enemyKilledByShield = entry(stats, "EnemyKilledByShield").asInt();
    run.enemyKilledByPowerUps = entry(stats, "EnemyKilledByPowerUps").asInt();
    return run;
}

engine::ValueMap RunStats::toValueMap() const {
    return engine::ValueMap{{"Stage", engine::Value(stage)},
                            {"Level", engine::Value(level)},
                            {"Distance", engine::Value(distance)},
                            {"LevelDistance", engine::Value(levelDistance)},
                            {"Time", engine::Value(time)},
                            {"Endless", engine::Value(endless)},
                            {"CollectedCoins", engine::Value(collectedCoins)},
                            {"DistanceReward", engine::Value(distanceReward)},
                            {"EnemyKilledByRocket", engine::Value(enemyKilledByRocket)},
                            {"EnemyKilledByShield", engine::Value(enemyKilledByShield)},
                            {"EnemyKilledByPowerUps", engine::Value(enemyKilledByPowerUps)}};
}

int RunStats::kills() const {
    return coins::sum({enemyKilledByRocket, enemyKilledByShield, enemyKilledByPowerUps});
}

float RunStats::progressOf(float someDistance) const {
    // A float division by 0 gives infinity, or NaN for 0 / 0, and both fail the finite test below.
    // The ratio is not capped: 150 on a level of 100 gives 1.5.
    const float ratio = someDistance / levelDistance;
    return std::isfinite(ratio) ? ratio : 0.0f;
}
