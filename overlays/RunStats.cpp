#include "overlays/RunStats.h"

#include "overlays/CoinArithmetic.h"

#include <cmath>

namespace {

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
    run.distanceReward = entry(stats, "DistanceReward").asInt();
    run.killedByRocket = entry(stats, "EnemyKilledByRocket").asInt();
    run.killedByShield = entry(stats, "EnemyKilledByShield").asInt();
    run.killedByPowerUps = entry(stats, "EnemyKilledByPowerUps").asInt();
    return run;
}

int RunStats::kills() const {
    return coins::sum({killedByRocket, killedByShield, killedByPowerUps});
}

float RunStats::progressOf(float someDistance) const {
    const float ratio = someDistance / levelDistance;
    return std::isfinite(ratio) ? ratio : 0.0f;
}
