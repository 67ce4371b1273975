/*
 * Looks keys up in configuration maps without adding them; the results are references, so the map
 * must outlive them.
 */
#include "platform/ConfigValues.h"

const engine::Value& configValue(const engine::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? engine::Value::Null : it->second;
}

const engine::ValueMap& configMap(const engine::ValueMap& map, const std::string& key) {
    return configValue(map, key).asValueMap();
}
