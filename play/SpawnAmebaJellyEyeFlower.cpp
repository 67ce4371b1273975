/*
 * Brings four kinds of sea creature into play and moves them, frame by frame. The SubmarineLayer
 * methods at the end bundle a timeline, a pool and a speed into a SpawnKind and pass it with the
 * lanes and a SpawnFrame to the free functions of the same names. Three kinds hand
 * updateScrollingKind one callback for a due entry and one for each actor's own behaviour. The
 * flowers call the spawn and move steps separately, because their shots have to be moved as well.
 * What lasts between frames lives in the layer and the actors, not here.
 */
#include "play/SpawnAmebaJellyEyeFlower.h"

#include "play/SubmarineLayer.h"

#include "actors/AmebaFish.h"
#include "actors/BluebberAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "app/GameRandom.h"

#include "engine/base/Log.h"
#include "engine/data/NumberText.h"

#include <cmath>

namespace spawn {

namespace {

constexpr int kMiddleLane = 2;
constexpr float kBeamReach = 500.0f;
constexpr float kFlowerShotReach = 800.0f;
constexpr float kFlowerShotDrop = 95.0f;
constexpr float kFlowerShotLeaveLine = -200.0f;
// Degrees per second.
constexpr float kAmebaTurnSpeed = 5.0f;

// The distance has no sign, so an actor behind the car counts as near just like one ahead of it.
float horizontalGap(const engine::Node* actor, const SpawnFrame& frame) {
    return std::fabs(actor->getPositionX() - frame.carPosition.x);
}

// The flower animates even when no shot is parked; it then fires nothing.
void fireFlowerShot(FlowerFishAsset* flower, const engine::RefVector<FlowerFishChildAsset>& shots) {
    flower->startAnimate();
    if (FlowerFishChildAsset* shot = firstParked(shots)) {
        shot->setActive(true);
        shot->setPosition(flower->getPosition() - engine::Vec2(0.0f, kFlowerShotDrop));
    }
}

// The keys an eye fish entry must carry.
bool isCompleteEyeEntry(const engine::Value& entry) {
    // Tests only that the keys are present, not their types, and stops at the first one missing,
    // so a single line is logged per entry.
    const engine::ValueMap& map = entry.asValueMap();
    for (const char* key : {"Length", "Orientation", "SegmentIndex"})
        if (!map.count(key)) {
            engine::log("ERROR: EyeFish entry has no \"%s\"", key);
            return false;
        }
    return true;
}

} // namespace

void updateBluebbers(const SpawnKind<BluebberAsset>& kind, const std::vector<int>& spawnLanes,
                     const SpawnFrame& frame) {
    updateScrollingKind(
        kind, frame,
        [&](BluebberAsset* group, const engine::Value&) {
            enterInLane(
                group, kind.name, spawnLanes, [](BluebberAsset*) { return kMiddleLane; }, frame);
        },
        [&frame](BluebberAsset* group) {
            // With the car at x 200, a group at 690 is 490 away and lights up; at 700 the gap is
            // exactly 500 and it still waits. The first test keeps a lit group from being lit
            // again.
            if (!group->isLightTurned() && horizontalGap(group, frame) < kBeamReach) group->turnLight();
        });
}

void updateFlowerFishes(const SpawnKind<FlowerFishAsset>& kind, const engine::RefVector<FlowerFishChildAsset>& shots,
                        const std::vector<int>& spawnLanes, const SpawnFrame& frame) {
    const bool goesOn = spawnStep(kind.timeline, kind.pool, frame, [&](FlowerFishAsset* flower, const engine::Value&) {
        enterInLane(
            flower, kind.name, spawnLanes, [](FlowerFishAsset*) { return 1 + static_cast<int>(GameRandom::below(4)); },
            frame);
    });
    // A false from spawnStep ends the frame for the shots too, not only for the flowers.
    if (!goesOn) return;
    moveWithWorld(kind, frame, [&](FlowerFishAsset* flower) {
        // A flower that died before the car came near never fires.
        if (!flower->wasAnimated() && !flower->wasDied() && horizontalGap(flower, frame) < kFlowerShotReach)
            fireFlowerShot(flower, shots);
    });
    // Shots are moved apart from the flowers, so one already fired goes on after its flower has
    // died or left.
    for (FlowerFishChildAsset* shot : shots) {
        if (shot->isActive()) {
            // Only the car's speed counts here, not the kind's own, which is what holds a shot
            // still relative to the world.
            scrollLeft(shot, frame.carSpeed, frame.dt);
            followSuction(shot, frame);
        }
        parkPast(shot, kFlowerShotLeaveLine);
    }
}

void updateAmebaFishes(const SpawnKind<AmebaFish>& kind, const std::vector<int>& spawnLanes, const SpawnFrame& frame) {
    updateScrollingKind(
        kind, frame,
        [&](AmebaFish* fish, const engine::Value&) {
            enterInLane(
                fish, kind.name, spawnLanes,
                [&spawnLanes](AmebaFish* upright) {
                    // Fish come from a pool and turn a little every frame, so a reused one still
                    // has the angle of its last trip.
                    upright->setRotation(0.0f);
                    // One of the lanes between the lowest and the highest.
                    const std::size_t inner = spawnLanes.size() > 2 ? spawnLanes.size() - 2 : 1;
                    // With five lanes inner is 3 and the index runs from 1 to 3, leaving out 0 and
                    // 4. With two lanes inner is 1 and the index is 1.
                    return 1 + static_cast<int>(GameRandom::below(static_cast<std::uint32_t>(inner)));
                },
                frame);
        },
        [&frame](AmebaFish* fish) { fish->setRotation(fish->getRotation() + kAmebaTurnSpeed * frame.dt); });
}

void updateEyeFishes(const SpawnKind<EyeFish>& kind, const std::vector<int>& spawnLanes, const SpawnFrame& frame) {
    updateScrollingKind(
        kind, frame,
        [&](EyeFish* fish, const engine::Value& entry) {
            // Checked before setActive, so a rejected entry leaves the fish parked and its old
            // settings untouched.
            if (!isCompleteEyeEntry(entry)) return;
            fish->setActive(true);
            fish->setDistance(entryFloat(entry, "Length", 0.0f));
            fish->setOrientation(entryInt(entry, "Orientation", 0));
            // The distance is a float; saturating keeps a huge value within int, where a plain
            // cast would be undefined.
            fish->setPositionOnGame(engine::saturateToInt(frame.travelledDistance));
            const int laneY = spawn_lanes::laneAt(spawnLanes, entryInt(entry, "SegmentIndex", 0));
            placeAtEntry(fish, kind.name, static_cast<float>(laneY), frame);
        },
        [](EyeFish*) {});
}

} // namespace spawn

// The spawn:: prefix is needed in these four methods: without it the name would find the member
// itself and not the free function.
void SubmarineLayer::updateBluebbers(float dt) {
    spawn::updateBluebbers(
        spawn::spawnKind("Bluebber", timelines_[kBluebberTimeline], bluebbers_, speeds_.bluebber, -300.0f), spawnLanes_,
        spawnFrame(dt));
}

void SubmarineLayer::updateFlowerFishes(float dt) {
    spawn::updateFlowerFishes(
        spawn::spawnKind("FlowerFish", timelines_[kFlowerFishTimeline], flowerFishes_, speeds_.flowerFish, -200.0f),
        flowerFishChildren_, spawnLanes_, spawnFrame(dt));
}

void SubmarineLayer::updateAmebaFishes(float dt) {
    spawn::updateAmebaFishes(
        spawn::spawnKind("AmebaFish", timelines_[kAmebaFishTimeline], amebaFishes_, speeds_.amebaFish, -50.0f),
        spawnLanes_, spawnFrame(dt));
}

void SubmarineLayer::updateEyeFishes(float dt) {
    spawn::updateEyeFishes(
        spawn::spawnKind("EyeFish", timelines_[kEyeFishTimeline], eyeFishes_, speeds_.eyeFish, -300.0f), spawnLanes_,
        spawnFrame(dt));
}
