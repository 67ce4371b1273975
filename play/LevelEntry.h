#pragma once

#include "engine/data/Value.h"

#include <string>
#include <vector>

// Reading one level table entry of "Files/Levels.plist". The entry is
// expected complete; a missing or mistyped key, or a number that is "nan" or
// "inf", is bad data that reads as 0, false or empty after an "ERROR:" line,
// so a broken entry plays a thin run instead of stopping the game.
namespace level_entry {

float number(const engine::ValueMap& entry, const char* key);
int integer(const engine::ValueMap& entry, const char* key);
// An empty map when the key is missing or holds no dictionary.
const engine::ValueMap& dictionary(const engine::ValueMap& entry, const char* key);
// A kind's "Times"; empty when the kind or its list is missing.
const engine::ValueVector& times(const engine::ValueMap& entry, const char* kindKey);
// The images of the background strip, "Backgrounds"; none when missing.
std::vector<std::string> backgrounds(const engine::ValueMap& entry);
// A kind's "Speed" (or another number of the kind's dictionary).
float kindNumber(const engine::ValueMap& entry, const char* kindKey, const char* key);

// The coins paid per travelled distance unit: the entry's "DistanceCoins",
// replaced by the remote configuration's list element for the level (the
// index clamped into the list) when that element is a configured number
// (perLevelNumber: finite, not below 0), and 0 for a story level replayed
// below the last unlocked one.
float distanceRewardRate(const engine::ValueMap& entry, const engine::ValueMap& details, int levelIndex,
                         int lastUnlockedLevelIndex);

} // namespace level_entry
