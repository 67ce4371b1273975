/*
 * Gathers stateless helpers for the level runtime, each usable alone. The path functions work on
 * the text only and never look at the disk. The geometry functions use float coordinates, and the
 * segment test allows for their rounding. The two container conversions call each other through
 * valueOfElement, so nested level data becomes a matching tree of engine values.
 */
#include "level/LevelUtils.h"

#include "level/LevelValue.h"

#include "engine/base/Log.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Number.h"
#include "engine/data/String.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::string LevelUtils::getLastPathComponent(const std::string& path) {
    const std::size_t last = path.rfind('/');
    // The usual case: text follows the last slash, so "a/b.png" gives "b.png". Past this line the
    // path has no slash or ends in one.
    if (last != std::string::npos && last + 1 < path.size()) return path.substr(last + 1);
    // Here the slash is the second and final character, as in "a/", so the whole path is its own
    // last component.
    if (last == 1) return path;
    // A trailing "/": the component before it keeps it.
    std::size_t before = std::string::npos;
    if (last != std::string::npos && last > 1) {
        // The search starts before the trailing slash. For "a/b/" it finds index 1, and the result
        // is "b/".
        before = path.rfind('/', last - 1);
    } else {
        // Reached without a slash, where the path comes back whole, or with "/" alone, where the
        // component is empty.
        before = path.rfind('/');
    }
    if (before != std::string::npos) return path.substr(before + 1);
    return path;
}

std::string LevelUtils::removeLastPathComponent(const std::string& path) {
    // Cutting by length works because the last component is always a suffix of the path: "a/b/"
    // loses "b/" and leaves "a/".
    return path.substr(0, path.size() - getLastPathComponent(path).size());
}

std::string LevelUtils::getImagePathWithFilename(const std::string& file, const std::string& folder,
                                                 const std::string& suffix) {
    return folder + suffix + "/" + file;
}

std::string LevelUtils::getImagePathWithFilename(const std::string& file, const std::string& folder) {
    return folder + file;
}

// The fraction of a millisecond is dropped, not rounded: 1.9996 seconds give 1999.
uint64_t LevelUtils::LevelMillisecondNow() {
    // The engine's wall clock, so that tests and scripted runs can move it.
    return static_cast<uint64_t>(engine::Clock::wallSeconds() * 1000.0);
}

LevelValue* LevelUtils::LevelLinesIntersection(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                                               const engine::Vec2& d) {
    // The cross product of the two directions. It is zero for parallel lines, and also when a
    // segment has no length or both lie on one line, so overlapping segments give null too.
    const float den = (a.x - b.x) * (c.y - d.y) - (a.y - b.y) * (c.x - d.x);
    if (den == 0.0f) return nullptr;
    // With a (0,0), b (2,2), c (0,2), d (2,0): den is -8, s is 0 and t is -4, so x and y are both
    // -8 / -8 = 1.
    const float s = a.x * b.y - a.y * b.x;
    const float t = c.x * d.y - c.y * d.x;
    const float x = ((c.x - d.x) * s - (a.x - b.x) * t) / den;
    const float y = ((c.y - d.y) * s - (a.y - b.y) * t) / den;
    // The crossing is computed through products of the coordinates, so a
    // point on an axis-aligned segment lands a rounding off its bounds:
    // those are widened by a few units in the last place of the largest
    // coordinate, or a vertical or level stroke would never cross anything.
    const float largest = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x),
                                    std::fabs(c.y), std::fabs(d.x), std::fabs(d.y), 1.0f});
    // Scales with the coordinates: 1000 gives about 0.01. The 1.0 in the list above keeps it from
    // vanishing near the origin.
    const float slack = largest * 1e-5f;
    const auto within = [slack](float v, float e1, float e2) {
        return v >= std::min(e1, e2) - slack && v <= std::max(e1, e2) + slack;
    };
    // The formula crosses endless lines, so the point must lie within the bounds of both segments
    // on both axes.
    if (!within(x, a.x, b.x) || !within(x, c.x, d.x) || !within(y, a.y, b.y) || !within(y, c.y, d.y)) return nullptr;
    return LevelValue::create(engine::Vec2(x, y));
}

engine::Vec2 LevelUtils::LevelPointNormalize(const engine::Vec2& v) {
    return {v.x / LevelPointLength(v), v.y / LevelPointLength(v)};
}

engine::Vec2 LevelUtils::LevelPointScaled(const engine::Vec2& v, float factor) { return {v.x * factor, v.y * factor}; }

float LevelUtils::LevelPointLength(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

double LevelUtils::LevelNormalAbsoluteAngleDegrees(double degrees) {
    // fmod keeps the sign of its input, so negative angles need one more turn: -450 gives -90,
    // then 270.
    double remainder = std::fmod(degrees, 360.0);
    if (remainder < 0.0) remainder += 360.0;
    return remainder;
}

float LevelUtils::LevelRandomFloat(float low, float high) {
    // lrand48 gives 0 to 2147483647, and the remainder turns that top value into 0. The fraction
    // thus stays below 1, though rounding to float can still reach high.
    const double n = static_cast<double>(lrand48() % 2147483647L);
    return static_cast<float>(static_cast<double>(low) + static_cast<double>(high - low) * n / 2147483647.0);
}

namespace {

// Finds the element's real type by trying casts in turn, going back into the container conversions
// for nested data. A null element fails every cast and ends, like an unknown type, in the log line
// and a default value.
engine::Value valueOfElement(const engine::Ref* element) {
    if (const auto* text = dynamic_cast<const engine::String*>(element)) return engine::Value(text->getString());
    if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(element)) {
        return engine::Value(LevelUtils::Dictionary_To_ValueMap(dictionary));
    }
    if (const auto* array = dynamic_cast<const engine::Array*>(element)) {
        return engine::Value(LevelUtils::Array_To_ValueVector(array));
    }
    if (const auto* number = dynamic_cast<const engine::Double*>(element)) return engine::Value(number->getValue());
    if (const auto* number = dynamic_cast<const engine::Float*>(element)) return engine::Value(number->getValue());
    if (const auto* number = dynamic_cast<const engine::Integer*>(element)) return engine::Value(number->getValue());
    if (const auto* truth = dynamic_cast<const engine::Bool*>(element)) return engine::Value(truth->getValue());
    engine::log("%s:%d: the type isn't suppored.", __FILE__, __LINE__);
    return engine::Value();
}

} // namespace

engine::ValueVector LevelUtils::Array_To_ValueVector(const engine::Array* array) {
    engine::ValueVector values;
    if (!array) return values;
    values.reserve(array->count());
    // An element that cannot be converted still adds a default value, so indexes match those of
    // the source array.
    for (const engine::Ref* element : *array) values.push_back(valueOfElement(element));
    return values;
}

engine::ValueMap LevelUtils::Dictionary_To_ValueMap(const engine::Dictionary* dictionary) {
    engine::ValueMap values;
    if (!dictionary) return values;
    for (const auto& [key, element] : *dictionary) {
        // Entries with an empty key are left out, nested contents included.
        if (!key.empty()) values.emplace(key, valueOfElement(element));
    }
    return values;
}
