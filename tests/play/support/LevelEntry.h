/*
 * Builds a level entry as a value map for tests. The constructor fills in a base with no enemy
 * kinds, and the chained calls add to it or overwrite it until map() hands out the result. A later
 * call for the same key wins over an earlier one.
 */
#pragma once

#include "engine/data/Value.h"

#include <tuple>
#include <utility>
#include <vector>

namespace play_testing {

// A level table entry built kind by kind.
class Entry {
public:
    Entry() {
        map_["Stage"] = engine::Value(1);
        map_["Level"] = engine::Value(0);
        map_["Distance"] = engine::Value(300.0f);
        map_["DistanceCoins"] = engine::Value(3.0f);
        map_["KilledByRocketCoins"] = engine::Value(5.0f);
        map_["KilledByShieldCoins"] = engine::Value(2.0f);
        map_["LevelBonusCoins"] = engine::Value(40);
        engine::ValueMap distances;
        for (const char* powerup : {"Turbo", "Magnet", "Shield", "DoubleCoins", "Bullet", "4xCoins", "PropellerCar",
                                    "ElephantCar", "ChickenCar"})
            distances[powerup] = engine::Value(50.0f);
        engine::ValueMap powerups;
        powerups["Distances"] = engine::Value(std::move(distances));
        // No bubbles until powerupEntries puts a list here.
        powerups["Times"] = engine::Value(engine::ValueVector());
        powerups["Speed"] = engine::Value(50.0f);
        map_["Powerups"] = engine::Value(std::move(powerups));
    }
    // Bubble entries of the powerup timeline: (distance, code, lane).
    Entry& powerupEntries(const std::vector<std::tuple<float, int, int>>& entries) {
        engine::ValueVector list;
        for (const auto& [time, code, lane] : entries) {
            engine::ValueMap entry;
            entry["Time"] = engine::Value(time);
            entry["Type"] = engine::Value(code);
            entry["SegmentIndex"] = engine::Value(lane);
            list.emplace_back(std::move(entry));
        }
        // Replaces only the list, and the whole of it: distances and speed stay, entries from an
        // earlier call are gone.
        map_["Powerups"].asValueMap()["Times"] = engine::Value(std::move(list));
        return *this;
    }
    Entry& set(const char* key, engine::Value value) {
        map_[key] = std::move(value);
        return *this;
    }
    // The kind comes into the run at the distances, with its kill map.
    Entry& kind(const char* key, const std::vector<float>& times, engine::ValueMap kill = {}, float speed = 100.0f) {
        engine::ValueVector list;
        for (float time : times) list.emplace_back(time);
        engine::ValueMap kind;
        kind["Times"] = engine::Value(std::move(list));
        kind["Speed"] = engine::Value(speed);
        kind["Kill"] = engine::Value(std::move(kill));
        // Overwrites the whole entry of the key, so further fields given to it through set()
        // before this call are lost.
        map_[key] = engine::Value(std::move(kind));
        return *this;
    }
    // Refers to the builder's own map, so it must not outlive the Entry; a caller that returns it
    // by value, as everyKindOnce does, gets a copy.
    const engine::ValueMap& map() const { return map_; }

private:
    engine::ValueMap map_;
};

} // namespace play_testing
