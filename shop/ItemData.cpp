/*
 * Lookups that answer a miss or a wrong type with the shared null value, so nested calls need no
 * checks between them. The result refers into the container and lasts no longer than it does.
 */
#include "shop/ItemData.h"

const engine::Value& itemAt(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

const engine::Value& itemAt(const engine::Value& container, const std::string& key) {
    if (container.getType() != engine::Value::Type::MAP) return engine::Value::Null;
    return itemAt(container.asValueMap(), key);
}

const engine::Value& itemAt(const engine::Value& container, int index) {
    if (container.getType() != engine::Value::Type::VECTOR) return engine::Value::Null;
    return itemAt(container.asValueVector(), index);
}

const engine::Value& itemAt(const engine::ValueVector& vector, int index) {
    // With five entries, 0 to 4 are found; -1 and 5 both give null.
    return index >= 0 && static_cast<std::size_t>(index) < vector.size() ? vector[index] : engine::Value::Null;
}
