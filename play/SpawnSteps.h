#pragma once

#include "play/SpawnLanes.h"
#include "play/SpawnTimeline.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/data/Value.h"

#include <string_view>
#include <vector>

namespace engine {
class Node;
}

// The steps every per-kind spawner of a run shares: a timeline entry comes
// due, a parked actor of the kind's pool enters beyond the right edge (in a
// lane of the bag or one the kind picks), every actor in play scrolls left at
// its kind's speed plus the car's, follows the elephant's suction and is
// parked once it has passed the kind's leave line.

// What the spawners read of the run, taken once per frame.
struct SpawnFrame {
    float dt = 0.0f;
    // Spawn entries are compared with the timeline distance; danger signs and
    // eye fish note the travelled one.
    float timelineDistance = 0.0f;
    float travelledDistance = 0.0f;
    float visibleWidth = 0.0f;
    // The y of the 960 by 640 layout inside the visible area.
    float layoutOriginY = 0.0f;
    // The car's current speed with any bonus, in points per second.
    float carSpeed = 0.0f;
    // A school's figure move lasts the car's start speed over its base speed.
    float figureDuration = 1.0f;
    engine::Vec2 carPosition;
    bool turbo = false;
    // Coin patterns are pulled to the car while its magnet runs and the run
    // is not over.
    bool magnetPulls = false;
    // The elephant vehicle sucks enemies toward its point while it is active.
    bool suction = false;
    engine::Vec2 suctionPoint;
};

namespace spawn {

// Lane-using kinds enter this far right of the visible area.
constexpr float kEntryBeyondRightEdge = 300.0f;

// The timeline's due entry, used up (the cursor moves on); null when none
// is due. A due entry is spent whether anything comes of it or not.
const engine::Value* takeDueEntry(SpawnTimeline& timeline, float timelineDistance);

// An int or float field of a dictionary entry; the fallback when it is missing.
int entryInt(const engine::Value& entry, std::string_view key, int fallback);
float entryFloat(const engine::Value& entry, std::string_view key, float fallback);

// The first actor of the pool that is not in play, in pool order; null when
// the whole pool is in play.
template <class Actor>
Actor* firstParked(const engine::RefVector<Actor>& pool) {
    for (Actor* actor : pool)
        if (!actor->isActive()) return actor;
    return nullptr;
}

// The spawn step of a kind: its due entry, if any, is used up; with the turbo
// on nothing enters and the kind stands still this frame (false); otherwise
// the first parked actor is handed to enter with the entry. A full pool spends
// the entry without a spawn.
template <class Actor, class Enter>
bool spawnStep(SpawnTimeline& timeline, const engine::RefVector<Actor>& pool, const SpawnFrame& frame, Enter enter) {
    const engine::Value* entry = takeDueEntry(timeline, frame.timelineDistance);
    if (!entry) return true;
    if (frame.turbo) return false;
    if (Actor* actor = firstParked(pool)) enter(actor, *entry);
    return true;
}

// Places an actor just switched into play at the height, the given distance
// right of the visible area, and traces the spawn (every spawn reaches the
// run's trace).
void placeAtEntry(engine::Node* actor, std::string_view kind, float y, const SpawnFrame& frame,
                  float beyondRightEdge = kEntryBeyondRightEdge);

// The run's lane heights and the bag that lane-using kinds draw from.
struct Lanes {
    std::vector<int>& bag;
    const std::vector<int>& spawnLanes;
};

// A parked actor of a lane-using kind enters: into play, then at the entry
// point of a lane drawn from the bag (after the switch, which may draw from
// the game's random stream itself).
template <class Actor>
void enterInDrawnLane(Actor* actor, std::string_view kind, Lanes lanes, const SpawnFrame& frame) {
    actor->setActive(true);
    placeAtEntry(actor, kind, static_cast<float>(spawn_lanes::drawFromBag(lanes.bag, lanes.spawnLanes)), frame);
}

// Into play, then at the entry point of the spawn lane that pickLane names
// (picked after the switch, which may draw from the game's random stream
// itself).
template <class Actor, class PickLane>
void enterInLane(Actor* actor, std::string_view kind, const std::vector<int>& spawnLanes, PickLane pickLane,
                 const SpawnFrame& frame) {
    actor->setActive(true);
    placeAtEntry(actor, kind, static_cast<float>(spawn_lanes::laneAt(spawnLanes, pickLane(actor))), frame);
}

// Moves the node left by speed points per second over the frame.
void scrollLeft(engine::Node* node, float speed, float dt);

// The elephant's suction: toward its point while it sucks, else a pulled
// actor is let go (a zero point clears it).
template <class Actor>
void followSuction(Actor* actor, const SpawnFrame& frame) {
    if (frame.suction)
        actor->setMagnetizePoint(frame.suctionPoint);
    else if (actor->isMagnetize())
        actor->setMagnetizePoint(engine::Vec2(0.0f, 0.0f));
}

// Parks the actor once it is left of the leave line; true when it did.
template <class Actor>
bool parkPast(Actor* actor, float leaveLine) {
    if (actor->getPositionX() >= leaveLine) return false;
    actor->setActive(false);
    return true;
}

// The plain move of an actor in play: scrolled at the kind's speed plus the
// car's, then the suction.
template <class Actor>
void scrollWithWorld(Actor* actor, float kindSpeed, const SpawnFrame& frame) {
    scrollLeft(actor, kindSpeed + frame.carSpeed, frame.dt);
    followSuction(actor, frame);
}

// One spawning kind as the run holds it: its timeline, pool, own speed and
// leave line.
template <class Actor>
struct SpawnKind {
    std::string_view name;
    SpawnTimeline& timeline;
    const engine::RefVector<Actor>& pool;
    float speed;
    float leaveLine;
};

template <class Actor>
SpawnKind<Actor> spawnKind(std::string_view name, SpawnTimeline& timeline, const engine::RefVector<Actor>& pool,
                           float speed, float leaveLine) {
    return SpawnKind<Actor>{name, timeline, pool, speed, leaveLine};
}

// Every actor of the kind in play scrolls with the world and the suction,
// gets the kind's own per-frame step (onMove) and is parked past the leave
// line.
template <class Actor, class OnMove>
void moveWithWorld(const SpawnKind<Actor>& kind, const SpawnFrame& frame, OnMove onMove) {
    for (Actor* actor : kind.pool) {
        if (!actor->isActive()) continue;
        scrollWithWorld(actor, kind.speed, frame);
        onMove(actor);
        parkPast(actor, kind.leaveLine);
    }
}

template <class Actor>
void moveWithWorld(const SpawnKind<Actor>& kind, const SpawnFrame& frame) {
    moveWithWorld(kind, frame, [](Actor*) {});
}

// The frame of a kind that scrolls with the world: the spawn step hands a
// parked actor and its due entry to enter, then the kind moves.
template <class Actor, class Enter, class OnMove>
void updateScrollingKind(const SpawnKind<Actor>& kind, const SpawnFrame& frame, Enter enter, OnMove onMove) {
    if (spawnStep(kind.timeline, kind.pool, frame, enter)) moveWithWorld(kind, frame, onMove);
}

} // namespace spawn
