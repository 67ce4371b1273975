#include "play/SpawnSteps.h"

#include "app/GameRandom.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/nodes/Node.h"

#include <string>

namespace spawn {

namespace {

// A number entry is its own distance; the dictionary forms carry it as "Time".
float entryDistance(const engine::Value& entry) {
    if (entry.getType() == engine::Value::Type::MAP) return entryFloat(entry, "Time", 0.0f);
    return entry.asFloat();
}

const engine::Value* field(const engine::Value& entry, std::string_view key) {
    const engine::ValueMap& map = entry.asValueMap();
    auto it = map.find(std::string(key));
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

const engine::Value* dueEntry(const engine::ValueVector& times, int cursor, float timelineDistance) {
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= times.size()) return nullptr;
    const engine::Value& entry = times[static_cast<std::size_t>(cursor)];
    return timelineDistance > entryDistance(entry) ? &entry : nullptr;
}

const engine::Value* takeDueEntry(const engine::ValueVector& times, int& cursor, float timelineDistance) {
    const engine::Value* entry = dueEntry(times, cursor, timelineDistance);
    if (entry) ++cursor;
    return entry;
}

int entryInt(const engine::Value& entry, std::string_view key, int fallback) {
    const engine::Value* value = field(entry, key);
    return value ? value->asInt() : fallback;
}

float entryFloat(const engine::Value& entry, std::string_view key, float fallback) {
    const engine::Value* value = field(entry, key);
    return value ? value->asFloat() : fallback;
}

bool laneAt(const std::vector<int>& lanes, int index, std::string_view kind, int& laneY) {
    if (index < 0 || static_cast<std::size_t>(index) >= lanes.size()) {
        engine::log("ERROR: %.*s entry names lane %d of %zu", static_cast<int>(kind.size()), kind.data(), index,
                    lanes.size());
        return false;
    }
    laneY = lanes[static_cast<std::size_t>(index)];
    return true;
}

int drawLane(std::vector<int>& bag, const std::vector<int>& lanes) {
    if (bag.empty()) bag = lanes;
    if (bag.empty()) return 0;
    auto index = static_cast<std::size_t>(GameRandom::below(static_cast<std::uint32_t>(bag.size())));
    int lane = bag[index];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
    if (bag.empty()) bag = lanes;
    return lane;
}

void scrollLeft(engine::Node* node, float speed, float dt) { node->setPositionX(node->getPositionX() - speed * dt); }

void placeAtEntry(engine::Node* actor, std::string_view kind, float y, const SpawnFrame& frame, float beyondRightEdge) {
    actor->setPosition(engine::Vec2(frame.visibleWidth + beyondRightEdge, y));
    traceSpawn(kind, y, frame.timelineDistance);
}

void traceSpawn(std::string_view kind, float y, float timelineDistance) {
    engine::trace::Event("play.spawn")
        .field("kind", kind)
        .field("y", static_cast<double>(y))
        .field("distance", static_cast<double>(timelineDistance));
}

} // namespace spawn
