// Any map in place of the run stats the play scene hands the result screen,
// with kill rates, per-level coins and remote "Details" of any shape beside
// it: the run, its rewards and the three offers' rewards read as the result
// screen reads them. Nothing crashes and no progress shown is NaN or
// infinite.

#include "fuzz/FuzzCheck.h"

#include "overlays/RunRewards.h"
#include "overlays/RunStats.h"
#include "platform/ConfigValues.h"

#include "engine/data/PropertyList.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::ValueMap stats;
    engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), stats);

    const RunStats run = RunStats::fromMap(stats);
    FUZZ_CHECK(std::isfinite(run.progress()));
    FUZZ_CHECK(std::isfinite(run.progressOf(run.levelDistance)));
    (void)run.kills();
    (void)run.reachedLevelEnd();

    KillRates rates;
    rates.rocket = configValue(stats, "KilledByRocketCoins").asFloat();
    rates.shield = configValue(stats, "KilledByShieldCoins").asFloat();
    rates.powerUps = configValue(stats, "KilledByPowerUpsCoins").asFloat();
    const RunRewards rewards = RunRewards::of(run, rates);
    (void)rewards.killRewards();

    const int floor = perLevelCoins(configValue(stats, "CoinsCountOnLevels").asValueVector(), run.level);
    (void)OfferRewards::fromConfig(configMap(stats, "Details"), run.level, rewards.earnedCoins, floor);
    return 0;
}
