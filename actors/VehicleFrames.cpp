/*
 * Reads named lists of frame entries from a property list and steps through one list at a time by
 * elapsed time. The table is loaded first; its vectors then feed a pass, whose index picks the
 * entry to show.
 */
#include "actors/VehicleFrames.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

bool VehicleFrameTable::load(const std::string& file, std::initializer_list<const char*> keys) {
    const engine::ValueMap table = engine::FileUtils::getInstance()->getValueMapFromFile(file);
    if (table.empty()) {
        engine::log("ERROR: frame table %s cannot be read", file.c_str());
        return false;
    }
    for (const char* key : keys) {
        const auto found = table.find(key);
        const bool listed = found != table.end() && found->second.getType() == engine::Value::Type::VECTOR &&
                            !found->second.asValueVector().empty();
        bool frames = listed;
        if (listed)
            for (const engine::Value& frame : found->second.asValueVector())
                frames = frames && frame.getType() == engine::Value::Type::MAP;
        if (!frames) {
            engine::log("ERROR: frame table %s has no frames \"%s\"", file.c_str(), key);
            return false;
        }
        tables_[key] = found->second.asValueVector();
    }
    return true;
}

FramePass::Step FramePass::advance(float dt, float passTime, std::size_t frameCount) {
    time += dt;
    // With passTime 1 and 4 frames, a step needs more than 0.25 s; exactly 0.25 s is still Same.
    if (!(time > passTime / static_cast<float>(frameCount))) return Step::Same;
    // The excess is dropped, so even a long dt moves on by one frame only.
    time = 0.0f;
    ++index;
    // On Ended the index lies past the last frame, so restart must come before it is used again.
    return index >= frameCount ? Step::Ended : Step::Next;
}

std::string frameName(const engine::ValueMap& frame) {
    const auto found = frame.find("SpriteFrameName");
    return found != frame.end() && found->second.getType() == engine::Value::Type::STRING ? found->second.asString()
                                                                                          : std::string();
}
