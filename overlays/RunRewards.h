#pragma once

#include "engine/data/Value.h"

struct RunStats;

// Coins paid per enemy of each kind, set by the play scene per level.
struct KillRates {
    float rocket = 0.0f;
    float shield = 0.0f;
    float powerUps = 0.0f;
};

// What a run earns. Collected coins and the distance reward are paid eight
// times over; the kill rewards are not. No reward is below 0, whatever the
// stats and rates hold.
struct RunRewards {
    static constexpr int kCoinMultiplier = 8;

    int collectedCoins = 0;
    int distanceReward = 0;
    int rocketKillReward = 0;
    int shieldKillReward = 0;
    int powerUpKillReward = 0;
    // What Continue banks.
    int earnedCoins = 0;

    static RunRewards of(const RunStats& run, const KillRates& rates);
    int killRewards() const;
};

// The bank value of coins picked up in a run (also what leaving a paused
// run through the garage banks); never below 0.
int collectedCoinsReward(int collectedCoins);

// What the three free offers of the result screen pay.
struct OfferRewards {
    static constexpr int kDefaultReward = 100;

    int video = kDefaultReward;
    int share = kDefaultReward;
    int invite = kDefaultReward;

    // From the remote configuration's "Details": "VideoAdsCoins" (percent
    // of the larger of earnedCoins and perLevelCoins), "ShareCoins" and
    // "InviteCoins" (coins), each a list by level index. A list that is
    // missing, empty or not a list, or an entry that is no configured number
    // (see perLevelNumber), leaves the default; a share or invite reward of 0
    // is ignored too. No offer pays less than 0.
    static OfferRewards fromConfig(const engine::ValueMap& details, int level, int earnedCoins, int perLevelCoins);
};

// The entry of a remote per-level list for a level index: clamped into the
// list, so a level before the first uses the first entry and one past the
// end the last. False when the list is missing, empty or not a list, or the
// entry is no configured number: a number, or a text that is one whole
// ("12abc" is not), finite and not below 0. Such an entry counts as absent.
bool perLevelNumber(const engine::Value& list, int level, double& entry);
// The same, truncated to whole coins.
bool perLevelEntry(const engine::Value& list, int level, int& entry);

// The floor of the video reward: the coins of "Files/CoinsCountOnLevels.plist"
// for the current level index, the last entry past the end; 0 for an empty list.
int perLevelCoins(const engine::ValueVector& coinsOnLevels, int currentLevelIndex);
