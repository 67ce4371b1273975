#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

class LevelDictionary;

// One screen a level was laid out for: its size in pixels, the suffix of its
// image folder, and a ratio that is kept but not used.
class LevelDevice {
public:
    // From a "devices" entry ("size", "suffix", "ratio"); missing keys give
    // zero and "".
    explicit LevelDevice(const LevelDictionary* entry);
    virtual ~LevelDevice() = default;

    engine::Size getSize() const { return size_; }
    std::string getSuffix() const { return suffix_; }
    float getRatio() const { return ratio_; }

    // The entry for the running screen's frame size in pixels.
    static LevelDevice* currentDeviceFromArray(const std::vector<LevelDevice*>& devices);
    // The first entry of that size, else the first entry; null when empty.
    static LevelDevice* deviceFromArrayWithSize(const std::vector<LevelDevice*>& devices, const engine::Size& size);
    // The text under the screen's key ("1280x720", each side truncated) of a
    // "devicePositions" dictionary; "" when it has none.
    static std::string devicePosition(const LevelDictionary* positions, const engine::Size& size);

private:
    engine::Size size_;
    float ratio_ = 0.0f;
    std::string suffix_;
};

// The decimal text of the integer ("1136", "-5").
std::string stringFromInt(const int& value);
