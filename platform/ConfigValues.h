#pragma once

#include "engine/data/Value.h"

#include <string>

// The value under key, or the null value (which converts to 0, false and "")
// when the configuration lacks it; a stale or hand-edited configuration must
// never take the game down.
const engine::Value& configValue(const engine::ValueMap& map, const std::string& key);
// The dictionary under key; empty when absent or not a dictionary.
const engine::ValueMap& configMap(const engine::ValueMap& map, const std::string& key);
