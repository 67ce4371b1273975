/*
 * Turns a run's stats and the remote per-level lists into whole coin amounts. RunRewards::of works
 * out what the run earned, and OfferRewards::fromConfig takes an earned amount as one of the two
 * bases of the video reward. The list readers write their output only on success, which is how the
 * default rewards survive an unusable list.
 */
#include "overlays/RunRewards.h"

#include "overlays/CoinArithmetic.h"
#include "overlays/RunStats.h"
#include "platform/ConfigValues.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A remote number as the configuration gives it: a number, or a text that
// is one number and nothing else.
bool readNumber(const engine::Value& value, double& number) {
    switch (value.getType()) {
    case engine::Value::Type::INTEGER:
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE: number = value.asDouble(); return true;
    case engine::Value::Type::STRING: {
        const std::string& text = value.asString();
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        // strtod skips blanks in front but stops at the first character it cannot use: " 50"
        // passes, "50 " and "50%" do not. An empty text would pass the end test, hence its own
        // check.
        return !text.empty() && end == text.c_str() + text.size();
    }
    default: return false;
    }
}

int atLeastZero(int coins) { return coins < 0 ? 0 : coins; }

// Single precision, as the rates are kept.
int killReward(int kills, float rate) {
    return atLeastZero(coins::truncate(static_cast<float>(kills) * rate));
}

} // namespace

RunRewards RunRewards::of(const RunStats& run, const KillRates& rates) {
    RunRewards rewards;
    rewards.rocketKillReward = killReward(run.enemyKilledByRocket, rates.rocket);
    rewards.shieldKillReward = killReward(run.enemyKilledByShield, rates.shield);
    rewards.powerUpKillReward = killReward(run.enemyKilledByPowerUps, rates.powerUps);
    rewards.collectedCoins = collectedCoinsReward(run.collectedCoins);
    // Truncated toward zero before the multiplier.
    rewards.distanceReward = atLeastZero(coins::times(coins::truncate(run.distanceReward), kCoinMultiplier));
    // killRewards() reads the three kill fields of this object, so they must be filled before this
    // sum.
    rewards.earnedCoins = coins::sum({rewards.collectedCoins, rewards.distanceReward, rewards.killRewards()});
    return rewards;
}

int RunRewards::killRewards() const {
    return coins::sum({rocketKillReward, shieldKillReward, powerUpKillReward});
}

int collectedCoinsReward(int collectedCoins) {
    return atLeastZero(coins::times(collectedCoins, RunRewards::kCoinMultiplier));
}

bool perLevelNumber(const engine::Value& list, int level, double& entry) {
    if (list.getType() != engine::Value::Type::VECTOR) return false;
    const engine::ValueVector& entries = list.asValueVector();
    if (entries.empty()) return false;
    const int last = static_cast<int>(entries.size()) - 1;
    double number = 0.0;
    // With three entries, level -1 reads index 0 and level 7 reads index 2. strtod also accepts
    // "nan" and "inf", which the finite test turns away.
    if (!readNumber(entries[level < 0 ? 0 : level > last ? last : level], number) || !std::isfinite(number) ||
        number < 0.0)
        return false;
    entry = number;
    return true;
}

bool perLevelEntry(const engine::Value& list, int level, int& entry) {
    double number = 0.0;
    if (!perLevelNumber(list, level, number)) return false;
    entry = coins::truncate(number);
    return true;
}

OfferRewards OfferRewards::fromConfig(const engine::ValueMap& details, int level, int earnedCoins,
                                      int perLevelCoins) {
    OfferRewards rewards;
    int entry = 0;
    if (perLevelEntry(configValue(details, "VideoAdsCoins"), level, entry)) {
        // The larger of the two; earned coins when they are equal.
        const int base = perLevelCoins > earnedCoins ? perLevelCoins : earnedCoins;
        // Dividing by 100.0 keeps the fraction: an entry of 150 on a base of 400 pays 600, where
        // integer division would pay 400.
        rewards.video = atLeastZero(coins::truncate(base * (entry / 100.0)));
    }
    // The entry is already truncated here, so 0.5 counts as 0 and keeps the default.
    if (perLevelEntry(configValue(details, "ShareCoins"), level, entry) && entry > 0) rewards.share = entry;
    if (perLevelEntry(configValue(details, "InviteCoins"), level, entry) && entry > 0) rewards.invite = entry;
    return rewards;
}

int perLevelCoins(const engine::ValueVector& coinsOnLevels, int currentLevelIndex) {
    if (coinsOnLevels.empty()) return 0;
    // A negative index turns into a huge unsigned one and so takes the last entry, while
    // perLevelNumber gives it the first.
    const auto index = static_cast<unsigned>(currentLevelIndex);
    return (index < coinsOnLevels.size() ? coinsOnLevels[index] : coinsOnLevels.back()).asInt();
}
