/*
 * Picks the layout entry that fits a screen size and reads per-screen positions, keyed by a text
 * built from the same kind of size.
 */
#include "level/LevelDevice.h"

#include "level/LevelDictionary.h"
#include "level/LevelScreen.h"

#include "engine/data/NumberText.h"

#include <cfloat>
#include <cmath>

LevelDevice::LevelDevice(const LevelDictionary* entry)
    : size_(entry ? entry->sizeForKey("size") : engine::Size()),
      ratio_(entry ? entry->floatForKey("ratio") : 0.0f),
      suffix_(entry ? entry->stringForKey("suffix") : std::string()) {}

LevelDevice* LevelDevice::currentDeviceFromArray(const std::vector<LevelDevice*>& devices) {
    return deviceFromArrayWithSize(devices, levelScreenFrameSize());
}

LevelDevice* LevelDevice::deviceFromArrayWithSize(const std::vector<LevelDevice*>& devices, const engine::Size& size) {
    if (devices.empty()) return nullptr;
    for (LevelDevice* device : devices) {
        const engine::Size candidate = device->getSize();
        // For sides of one pixel or more this amounts to exact equality, since neighbouring floats
        // there are at least FLT_EPSILON apart. Orientation counts: 1280 by 720 does not match 720
        // by 1280.
        if (std::fabs(candidate.width - size.width) < FLT_EPSILON &&
            std::fabs(candidate.height - size.height) < FLT_EPSILON) {
            return device;
        }
    }
    return devices.front();
}

std::string LevelDevice::devicePosition(const LevelDictionary* positions, const engine::Size& size) {
    if (!positions) return {};
    const int width = engine::saturateToInt(std::trunc(size.width));
    const int height = engine::saturateToInt(std::trunc(size.height));
    // A size of 1136.0 by 640.5 looks up "1136x640".
    return positions->stringForKey(stringFromInt(width) + "x" + stringFromInt(height));
}

std::string stringFromInt(const int& value) { return std::to_string(value); }
