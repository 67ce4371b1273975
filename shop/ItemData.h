#pragma once

#include "engine/data/Value.h"

#include <string>

// Steps into the packaged item files. A missing key, a wrong type or an index
// past the end reads as null (and so as 0, "" or an empty container), so a
// damaged file shows zeros instead of bringing the garage down.
const engine::Value& itemAt(const engine::Value& container, const std::string& key);
const engine::Value& itemAt(const engine::Value& container, int index);
const engine::Value& itemAt(const engine::ValueMap& map, const std::string& key);
const engine::Value& itemAt(const engine::ValueVector& vector, int index);
