/*
 * Reads typed values out of one level entry and answers bad data with a log line and a neutral
 * value. Single keys go through find, which logs a missing one; dictionary and times add a type
 * check, and kindNumber and times chain these lookups to reach a key inside a kind's own map.
 * Nothing is cached, so each call looks its keys up again.
 */
#include "play/LevelEntry.h"

#include "overlays/RunRewards.h"

#include "engine/base/Log.h"

#include <cmath>

namespace level_entry {
namespace {

constexpr int kLastStoryLevel = 7;

const engine::Value* find(const engine::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    if (it != entry.end()) return &it->second;
    engine::log("ERROR: level entry has no \"%s\"", key);
    return nullptr;
}

} // namespace

float number(const engine::ValueMap& entry, const char* key) {
    const engine::Value* value = find(entry, key);
    if (!value) return 0.0f;
    const float read = value->asFloat();
    // "nan" or "inf" would carry the run's actors off to no place at all.
    if (!std::isfinite(read)) {
        engine::log("ERROR: level entry \"%s\" is no finite number", key);
        return 0.0f;
    }
    return read;
}

int integer(const engine::ValueMap& entry, const char* key) {
    const engine::Value* value = find(entry, key);
    return value ? value->asInt() : 0;
}

const engine::ValueMap& dictionary(const engine::ValueMap& entry, const char* key) {
    // The result is a reference, so the fallback must outlive the call; a local map would leave it
    // dangling.
    static const engine::ValueMap empty;
    const engine::Value* value = find(entry, key);
    if (!value) return empty;
    if (value->getType() != engine::Value::Type::MAP) {
        engine::log("ERROR: level entry \"%s\" is no dictionary", key);
        return empty;
    }
    return value->asValueMap();
}

const engine::ValueVector& times(const engine::ValueMap& entry, const char* kindKey) {
    static const engine::ValueVector empty;
    const engine::ValueMap& kind = dictionary(entry, kindKey);
    // A missing kind was already logged by dictionary, so stopping here avoids a second line about
    // "Times". A kind that is present but empty ends here too, silently.
    if (kind.empty()) return empty;
    const engine::Value* list = find(kind, "Times");
    if (!list) return empty;
    if (list->getType() != engine::Value::Type::VECTOR) {
        engine::log("ERROR: level entry \"%s\" has \"Times\" that is no list", kindKey);
        return empty;
    }
    return list->asValueVector();
}

std::vector<std::string> backgrounds(const engine::ValueMap& entry) {
    std::vector<std::string> images;
    // Looked up directly and not through find, so an entry without backgrounds logs nothing.
    auto list = entry.find("Backgrounds");
    if (list == entry.end()) return images;
    for (const engine::Value& image : list->second.asValueVector()) images.push_back(image.asString());
    return images;
}

float kindNumber(const engine::ValueMap& entry, const char* kindKey, const char* key) {
    const engine::ValueMap& kind = dictionary(entry, kindKey);
    return kind.empty() ? 0.0f : number(kind, key);
}

// The zero for passed levels is applied last and so overrides the remote rate as well. With level
// 5 last unlocked, level 3 pays 0 and level 5 keeps its rate; level 8 keeps its rate whatever is
// unlocked, being above kLastStoryLevel.
float distanceRewardRate(const engine::ValueMap& entry, const engine::ValueMap& details, int levelIndex,
                         int lastUnlockedLevelIndex) {
    float rate = number(entry, "DistanceCoins");
    auto remote = details.find("DistanceCoins");
    double configured = 0.0;
    if (remote != details.end() && perLevelNumber(remote->second, levelIndex, configured))
        rate = static_cast<float>(configured);
    // A story level already passed pays nothing for its distance.
    if (lastUnlockedLevelIndex > levelIndex && levelIndex <= kLastStoryLevel) rate = 0.0f;
    return rate;
}

} // namespace level_entry
