#include "engine/data/Value.h"

#include "engine/data/NumberText.h"

namespace engine {

namespace {

// Stand-in for the mutable accessors on a value of another type: emptied on
// every hand-out so that what one caller wrote is never seen by the next.
template <class Container>
Container& discardedContainer() {
    thread_local Container scratch;
    scratch.clear();
    return scratch;
}

template <class Container>
const Container& emptyContainer() {
    static const Container empty;
    return empty;
}

} // namespace

bool Value::asBool() const {
    switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data_);
    case Type::INTEGER: return std::get<int>(data_) != 0;
    // NaN differs from zero and so counts as true.
    case Type::FLOAT: return std::get<float>(data_) != 0.0f;
    case Type::DOUBLE: return std::get<double>(data_) != 0.0;
    case Type::STRING: return parseTruth(std::get<std::string>(data_));
    default: return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data_) ? 1 : 0;
    case Type::INTEGER: return std::get<int>(data_);
    // The float is promoted to double and takes that overload, so 3e9f gives the largest int.
    case Type::FLOAT: return saturateToInt(std::get<float>(data_));
    case Type::DOUBLE: return saturateToInt(std::get<double>(data_));
    case Type::STRING: return parseLeadingInt(std::get<std::string>(data_));
    default: return 0;
    }
}

// Floats are returned untouched and texts are parsed straight to float; the other types go through
// asDouble and are then narrowed.
float Value::asFloat() const {
    switch (getType()) {
    case Type::FLOAT: return std::get<float>(data_);
    case Type::STRING: return parseLeadingFloat(std::get<std::string>(data_));
    default: return saturateToFloat(asDouble());
    }
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::INTEGER: return std::get<int>(data_);
    case Type::FLOAT: return std::get<float>(data_);
    case Type::DOUBLE: return std::get<double>(data_);
    case Type::STRING: return parseLeadingDouble(std::get<std::string>(data_));
    default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(data_) ? "true" : "false";
    case Type::INTEGER: return std::to_string(std::get<int>(data_));
    case Type::FLOAT: return formatNumber(std::get<float>(data_));
    case Type::DOUBLE: return formatNumber(std::get<double>(data_));
    case Type::STRING: return std::get<std::string>(data_);
    // Null and containers give the empty text.
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const {
    auto* vector = boxed<ValueVector>();
    return vector ? *vector : emptyContainer<ValueVector>();
}

// Asking for a container does not turn the value into one: a null value stays null, and items
// pushed through the returned reference are lost.
ValueVector& Value::asValueVector() {
    auto* vector = boxed<ValueVector>();
    return vector ? *vector : discardedContainer<ValueVector>();
}

const ValueMap& Value::asValueMap() const {
    auto* map = boxed<ValueMap>();
    return map ? *map : emptyContainer<ValueMap>();
}

ValueMap& Value::asValueMap() {
    auto* map = boxed<ValueMap>();
    return map ? *map : discardedContainer<ValueMap>();
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    auto* map = boxed<ValueMapIntKey>();
    return map ? *map : emptyContainer<ValueMapIntKey>();
}

ValueMapIntKey& Value::asIntKeyMap() {
    auto* map = boxed<ValueMapIntKey>();
    return map ? *map : discardedContainer<ValueMapIntKey>();
}

} // namespace engine
