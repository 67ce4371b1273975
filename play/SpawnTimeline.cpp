/*
 * Finds out which spawn entry of a timeline has come due for a given distance. Both dueEntry and
 * updateTimeIndex measure entries through entryDistance, so plain numbers and dictionaries follow
 * the same rule. An entry exactly at the distance is not yet due, yet a repositioned cursor skips
 * it.
 */
#include "play/SpawnTimeline.h"

namespace {

// Indexed by SpawnTimelineKind, so the order must follow the enum; a missing name would leave a
// null pointer at the end.
constexpr const char* kTimelineKeys[kSpawnTimelineCount] = {
    "GreenFish",   "Bluebber",    "MonsterFish", "CockFish",       "Pirania",
    "Throne",      "Bomb",        "Rocket",      "Beetle",         "MotherFish",
    "TurtleFish",  "FrontalFish", "FlowerFish",  "ManiacFish",     "SamuraiFish",
    "OctupusFish", "AmebaFish",   "ZombiFish",   "EyeFish",        "ElectricFish",
    "HiddenFish",  "Coins",       "BonusCoins",  "SegmentedCoins", "SegmentedBonusCoins",
    "Powerups",
};

} // namespace

const char* spawnTimelineKey(SpawnTimelineKind kind) {
    return kind >= 0 && kind < kSpawnTimelineCount ? kTimelineKeys[kind] : "";
}

float SpawnTimeline::entryDistance(const engine::Value& entry) {
    if (entry.getType() != engine::Value::Type::MAP) return entry.asFloat();
    const engine::ValueMap& fields = entry.asValueMap();
    auto time = fields.find("Time");
    return time == fields.end() ? 0.0f : time->second.asFloat();
}

const engine::Value* SpawnTimeline::dueEntry(float timelineDistance) const {
    // The cursor equals the size once the last entry is used up.
    if (timeIndex < 0 || timeIndex >= static_cast<int>(times.size())) return nullptr;
    const engine::Value& entry = times[timeIndex];
    return timelineDistance > entryDistance(entry) ? &entry : nullptr;
}

void updateTimeIndex(const engine::ValueVector& times, int& timeIndex, const float& distance) {
    if (times.empty()) return;
    for (int i = 0; i < static_cast<int>(times.size()); ++i) {
        // The first match wins, so entries must ascend: with 100, 200, 300 and distance 200 the
        // cursor becomes 2.
        if (SpawnTimeline::entryDistance(times[i]) > distance) {
            timeIndex = i;
            return;
        }
    }
    timeIndex = static_cast<int>(times.size());
}
