#pragma once

#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

#include <cstdint>
#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class LevelValue;

// Small shared operations of the level runtime: paths, a wall clock, segment
// crossing, vectors, angles, and level data into engine values.
class LevelUtils {
public:
    // The part after the last "/"; for a path ending in "/" the last folder
    // with its "/" ("a/b/" gives "b/"). "Levels/one.lvplist" gives "one.lvplist".
    static std::string getLastPathComponent(const std::string& path);
    // The path without its last component; the folder keeps its "/".
    static std::string removeLastPathComponent(const std::string& path);
    // folder + suffix + "/" + file, joined as written.
    static std::string getImagePathWithFilename(const std::string& file, const std::string& folder,
                                                const std::string& suffix);
    // folder + file; the folder is expected to end with "/".
    static std::string getImagePathWithFilename(const std::string& file, const std::string& folder);

    // Wall-clock milliseconds since the epoch.
    static uint64_t LevelMillisecondNow();

    // Where segment a-b crosses segment c-d (end points count), as a new
    // autoreleased point box; null for parallel segments or no crossing.
    static LevelValue* LevelLinesIntersection(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                                              const engine::Vec2& d);

    // The zero vector gives non-finite components.
    static engine::Vec2 LevelPointNormalize(const engine::Vec2& v);
    static engine::Vec2 LevelPointScaled(const engine::Vec2& v, float factor);
    static float LevelPointLength(const engine::Vec2& v);
    // The angle in [0, 360) for finite input.
    static double LevelNormalAbsoluteAngleDegrees(double degrees);
    // A float between low and high from the process's 48-bit generator.
    static float LevelRandomFloat(float low, float high);

    // b when a > b, else a (a NaN in a comes back).
    static float fmin(float a, float b) { return a > b ? b : a; }
    // a when a > b, else b.
    static float fmax(float a, float b) { return a > b ? a : b; }

    // Level data into engine values: one value per element, texts as texts,
    // containers recursively, boxed numbers as numbers. Null gives empty.
    static engine::ValueVector Array_To_ValueVector(const engine::Array* array);
    static engine::ValueMap Dictionary_To_ValueMap(const engine::Dictionary* dictionary);
};

