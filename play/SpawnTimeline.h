#pragma once

#include "engine/data/Value.h"

// The 26 spawn timelines of a run, in the order of the level table's keys.
enum SpawnTimelineKind {
    kGreenFishTimeline,
    kBluebberTimeline,
    kMonsterFishTimeline,
    kCockFishTimeline,
    kPiraniaTimeline,
    kThroneTimeline,
    kBombTimeline,
    kRocketTimeline,
    kBeetleTimeline,
    kMotherFishTimeline,
    kTurtleFishTimeline,
    kFrontalFishTimeline,
    kFlowerFishTimeline,
    kManiacFishTimeline,
    kSamuraiFishTimeline,
    kOctupusFishTimeline,
    kAmebaFishTimeline,
    kZombiFishTimeline,
    kEyeFishTimeline,
    kElectricFishTimeline,
    kHiddenFishTimeline,
    kCoinsTimeline,
    kBonusCoinsTimeline,
    kSegmentedCoinsTimeline,
    kSegmentedBonusCoinsTimeline,
    kPowerupsTimeline,
    kSpawnTimelineCount
};

// The level table key whose "Times" feed the timeline ("GreenFish", ...).
const char* spawnTimelineKey(SpawnTimelineKind kind);

// One kind's spawn timeline: a copy of its "Times" and the cursor of the
// next entry that has not fired. A spawner looks only at the entry at the
// cursor, once a frame, so entries passed in one frame fire on consecutive
// frames; an entry is used up whether or not an actor comes of it.
struct SpawnTimeline {
    // The distance of an entry: the number itself, or the "Time" of an entry
    // dictionary (0, firing at once, for anything else).
    static float entryDistance(const engine::Value& entry);

    // The entry at the cursor once the timeline distance is strictly beyond
    // it; null when none is due.
    const engine::Value* dueEntry(float timelineDistance) const;
    bool isDue(float timelineDistance) const { return dueEntry(timelineDistance) != nullptr; }
    // Uses up the entry at the cursor.
    void advance() { ++timeIndex; }
    bool isEmpty() const { return times.empty(); }

    int timeIndex = 0;
    engine::ValueVector times;
};

// Moves the cursor to the first entry beyond the distance, or past the end
// when none is; an empty timeline keeps its cursor. Number and dictionary
// entries alike (the endless jump repositions every timeline with it).
void updateTimeIndex(const engine::ValueVector& times, int& timeIndex, const float& distance);
