#include "overlays/RunRewards.h"

#include "overlays/CoinArithmetic.h"
#include "overlays/RunStats.h"
#include "platform/ConfigValues.h"

namespace {

// Single precision, as the rates are kept.
int killReward(int kills, float rate) {
    return coins::truncate(static_cast<float>(kills) * rate);
}

bool isNumber(const engine::Value& value) {
    switch (value.getType()) {
    case engine::Value::Type::INTEGER:
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE: return true;
    case engine::Value::Type::STRING: return !value.asString().empty();
    default: return false;
    }
}

} // namespace

RunRewards RunRewards::of(const RunStats& run, const KillRates& rates) {
    RunRewards rewards;
    rewards.rocketKillReward = killReward(run.enemyKilledByRocket, rates.rocket);
    rewards.shieldKillReward = killReward(run.enemyKilledByShield, rates.shield);
    rewards.powerUpKillReward = killReward(run.enemyKilledByPowerUps, rates.powerUps);
    rewards.collectedCoins = collectedCoinsReward(run.collectedCoins);
    // Truncated toward zero before the multiplier.
    rewards.distanceReward = coins::times(coins::truncate(run.distanceReward), kCoinMultiplier);
    rewards.earnedCoins = coins::sum({rewards.collectedCoins, rewards.distanceReward, rewards.killRewards()});
    return rewards;
}

int RunRewards::killRewards() const {
    return coins::sum({rocketKillReward, shieldKillReward, powerUpKillReward});
}

int collectedCoinsReward(int collectedCoins) {
    return coins::times(collectedCoins, RunRewards::kCoinMultiplier);
}

bool perLevelEntry(const engine::Value& list, int level, int& entry) {
    if (list.getType() != engine::Value::Type::VECTOR) return false;
    const engine::ValueVector& entries = list.asValueVector();
    if (entries.empty()) return false;
    const int last = static_cast<int>(entries.size()) - 1;
    const engine::Value& chosen = entries[level < 0 ? 0 : level > last ? last : level];
    if (!isNumber(chosen)) return false;
    entry = chosen.asInt();
    return true;
}

OfferRewards OfferRewards::fromConfig(const engine::ValueMap& details, int level, int earnedCoins,
                                      int perLevelCoins) {
    OfferRewards rewards;
    int entry = 0;
    if (perLevelEntry(configValue(details, "VideoAdsCoins"), level, entry)) {
        // The larger of the two; earned coins when they are equal.
        const int base = perLevelCoins > earnedCoins ? perLevelCoins : earnedCoins;
        rewards.video = coins::truncate(base * (entry / 100.0));
    }
    if (perLevelEntry(configValue(details, "ShareCoins"), level, entry) && entry > 0) rewards.share = entry;
    if (perLevelEntry(configValue(details, "InviteCoins"), level, entry) && entry > 0) rewards.invite = entry;
    return rewards;
}

int perLevelCoins(const engine::ValueVector& coinsOnLevels, int currentLevelIndex) {
    if (coinsOnLevels.empty()) return 0;
    const auto index = static_cast<unsigned>(currentLevelIndex);
    return (index < coinsOnLevels.size() ? coinsOnLevels[index] : coinsOnLevels.back()).asInt();
}
