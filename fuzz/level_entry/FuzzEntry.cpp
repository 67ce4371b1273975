// A level table entry of any shape, read the way a run sets itself up: every
// number and kind dictionary of the entry, every spawn timeline walked from
// the start to past its end as a run moves, and the distance reward under
// the entry's "Details" taken as the remote configuration's. Nothing crashes,
// every number read is finite, a timeline's cursor stays within its list and
// a walk always ends.

#include "fuzz/FuzzCheck.h"

#include "play/LevelEntry.h"
#include "play/SpawnTimeline.h"
#include "platform/ConfigValues.h"

#include "engine/data/PropertyList.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr const char* kEntryNumbers[] = {"Stage",        "Level", "Distance", "DistanceCoins", "KilledByRocketCoins",
                                         "KilledByShieldCoins", "LevelBonusCoins"};
constexpr const char* kPowerupDistances[] = {"Turbo",  "Magnet",       "Shield",      "DoubleCoins", "Bullet",
                                             "4xCoins", "PropellerCar", "ElephantCar", "ChickenCar"};
constexpr const char* kMotherFishNumbers[] = {"ChildSpeed", "ChildDelay", "NextVectorDelay"};

// A run's way through the timeline: a few frames' worth of distance at a
// time, each due entry used up as the spawners use them.
void walk(const engine::ValueVector& times) {
    SpawnTimeline timeline;
    timeline.times = times;
    const std::size_t count = times.size();
    for (float distance : {-1.0f, 0.0f, 0.5f, 10.0f, 250.0f, 1e4f, 1e9f}) {
        // At most one entry fires a frame, so every entry is spent after as many frames.
        for (std::size_t frame = 0; frame <= count && timeline.isDue(distance); ++frame) timeline.advance();
        FUZZ_CHECK(timeline.timeIndex >= 0 && static_cast<std::size_t>(timeline.timeIndex) <= count);
    }
    // The endless jump puts the cursor back before a distance.
    for (float distance : {0.0f, 100.0f, -5.0f}) {
        int index = timeline.timeIndex;
        updateTimeIndex(times, index, distance);
        FUZZ_CHECK(index >= 0 && static_cast<std::size_t>(index) <= count);
    }
    for (const engine::Value& entry : times) (void)SpawnTimeline::entryDistance(entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::ValueMap entry;
    engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), entry);
    const engine::ValueMap& details = configMap(entry, "Details");

    for (const char* key : kEntryNumbers) {
        FUZZ_CHECK(std::isfinite(level_entry::number(entry, key)));
        (void)level_entry::integer(entry, key);
    }
    for (int kind = 0; kind < kSpawnTimelineCount; ++kind) {
        const char* kindKey = spawnTimelineKey(static_cast<SpawnTimelineKind>(kind));
        walk(level_entry::times(entry, kindKey));
        FUZZ_CHECK(std::isfinite(level_entry::kindNumber(entry, kindKey, "Speed")));
        (void)level_entry::dictionary(level_entry::dictionary(entry, kindKey), "Kill");
    }
    FUZZ_CHECK(std::isfinite(level_entry::kindNumber(entry, "Beetle", "BulletSpeed")));
    const engine::ValueMap& distances =
        level_entry::dictionary(level_entry::dictionary(entry, "Powerups"), "Distances");
    for (const char* key : kPowerupDistances) FUZZ_CHECK(std::isfinite(level_entry::number(distances, key)));
    const engine::ValueMap& mother = level_entry::dictionary(entry, "MotherFish");
    for (const char* key : kMotherFishNumbers) FUZZ_CHECK(std::isfinite(level_entry::number(mother, key)));

    for (int level : {INT_MIN, -1, 0, 3, 7, 8, 9, 1000, INT_MAX}) {
        for (int lastUnlocked : {0, level, 8}) (void)level_entry::distanceRewardRate(entry, details, level, lastUnlocked);
    }
    return 0;
}
