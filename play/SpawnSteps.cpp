/*
 * Holds the shared spawn steps that need no actor type: spending a due entry, reading its fields,
 * scrolling and placing a node.
 */
#include "play/SpawnSteps.h"

#include "play/PlayTrace.h"

#include "engine/nodes/Node.h"

#include <string>

namespace spawn {

namespace {

// Null marks a missing key, which entryInt and entryFloat turn into their fallback.
const engine::Value* field(const engine::Value& entry, std::string_view key) {
    const engine::ValueMap& map = entry.asValueMap();
    auto it = map.find(std::string(key));
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

const engine::Value* takeDueEntry(SpawnTimeline& timeline, float timelineDistance) {
    const engine::Value* entry = timeline.dueEntry(timelineDistance);
    // Callers read the entry after the cursor has moved on, so advance must leave it in place.
    if (entry) timeline.advance();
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

void scrollLeft(engine::Node* node, float speed, float dt) { node->setPositionX(node->getPositionX() - speed * dt); }

void placeAtEntry(engine::Node* actor, std::string_view kind, float y, const SpawnFrame& frame, float beyondRightEdge) {
    // A visible width of 960 and the default 300 give x 1260.
    const float x = frame.visibleWidth + beyondRightEdge;
    actor->setPosition(engine::Vec2(x, y));
    play_trace::spawn(kind, x, y, frame.timelineDistance);
}

} // namespace spawn
