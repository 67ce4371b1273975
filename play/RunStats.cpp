#include "play/RunStats.h"

#include "engine/base/Trace.h"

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

void RunStats::trace(bool levelCompleted) const {
    engine::trace::Event("play.end")
        .field("completed", levelCompleted)
        .field("CollectedCoins", collectedCoins)
        .field("Stage", stage)
        .field("Level", level)
        .field("Distance", static_cast<double>(distance))
        .field("LevelDistance", static_cast<double>(levelDistance))
        .field("EnemyKilledByRocket", enemyKilledByRocket)
        .field("EnemyKilledByShield", enemyKilledByShield)
        .field("EnemyKilledByPowerUps", enemyKilledByPowerUps)
        .field("Endless", endless)
        .field("DistanceReward", static_cast<double>(distanceReward))
        .field("Time", static_cast<double>(time));
}
