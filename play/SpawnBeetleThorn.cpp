/*
 * Runs the one beetle and its volleys of thorns. updateBeetleFish lets the beetle enter, scrolls
 * it and opens its mouth near the car; updateBeetleFishBullets counts time while the mouth is
 * open, fires, and moves the thorns. They share the shot timer and volley counter, which belong to
 * the layer: each BeetleRun is a temporary, and writes through it must reach the layer's members
 * to last until the next frame.
 */
#include "play/SpawnBeetleThorn.h"

#include "play/SubmarineLayer.h"

#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "app/SoundManager.h"
#include "play/PlayTrace.h"

#include <cmath>

namespace spawn {

namespace {

constexpr float kLeaveLine = -100.0f;
constexpr float kMouthReach = 700.0f;
constexpr double kShotInterval = 0.2;
constexpr int kVolleyLength = 3;
// Thorns leave from the mouth, this far from the beetle's origin.
const engine::Vec2 kMouthOffset(5.0f, -10.0f);

// A unit vector from the mouth to the car; straight left when they meet.
engine::Vec2 aimAtCar(const engine::Vec2& start, const SpawnFrame& frame) {
    // An aim of (-300, 400) has length 500 and gives (-0.6, 0.8), so distance does not affect a
    // thorn's speed.
    const engine::Vec2 aim = frame.carPosition - start;
    const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
    if (length <= 0.0f) return engine::Vec2(-1.0f, 0.0f);
    return engine::Vec2(aim.x / length, aim.y / length);
}

// The caller must have checked that volleyCounter is a valid index into thorns.
void fireThorn(const BeetleRun& run, const SpawnFrame& frame) {
    run.shotTimer = 0.0f;
    BeetleBulletAsset* thorn = run.thorns[static_cast<std::size_t>(run.volleyCounter)];
    // A thorn still flying from the last volley is taken back.
    thorn->setActive(true);
    SoundManager::getInstance()->playBeetleShotSound();
    const engine::Vec2 start = run.beetle->getPosition() + kMouthOffset;
    thorn->setPosition(start);
    thorn->setDirection(aimAtCar(start, frame));
    play_trace::spawn("BeetleBullet", start.x, start.y, frame.timelineDistance);
    // The counter goes 0, 1, 2 and back to 0 with the third thorn, so every volley uses the same
    // three thorns.
    if (++run.volleyCounter == kVolleyLength) {
        run.volleyCounter = 0;
        run.beetle->closeMouth();
    }
}

} // namespace

void updateBeetleFish(const BeetleRun& run, Lanes lanes, const SpawnFrame& frame) {
    BeetleFishAsset* beetle = run.beetle;
    if (takeDueEntry(run.timeline, frame.timelineDistance)) {
        // An entry that comes due during turbo brings no beetle, and neither does one that finds
        // the beetle still active.
        if (frame.turbo) return;
        if (beetle && !beetle->isActive()) {
            enterInDrawnLane(beetle, "Beetle", lanes, frame);
            // Drops time left over from an earlier visit, so the first thorn waits the full
            // interval after the mouth opens.
            run.shotTimer = 0.0f;
        }
    }
    if (!beetle || !beetle->isActive()) return;
    scrollWithWorld(beetle, run.speed, frame);
    if (!beetle->wasAnimated() && std::fabs(beetle->getPositionX() - frame.carPosition.x) < kMouthReach)
        beetle->openMouth();
    parkPast(beetle, kLeaveLine);
}

void updateBeetleFishBullets(const BeetleRun& run, const SpawnFrame& frame) {
    if (run.beetle && run.beetle->isMouthOpened()) {
        run.shotTimer += frame.dt;
        const double timer = run.shotTimer;
        // True only in the frame that crosses the interval: with dt 0.06 the timer goes from 0.18
        // to 0.24 and a thorn leaves. A long frame still fires just one. The counter tests guard
        // the index used in fireThorn.
        const bool shotDue = timer >= kShotInterval && timer - static_cast<double>(frame.dt) < kShotInterval &&
                             run.volleyCounter >= 0 && static_cast<std::size_t>(run.volleyCounter) < run.thorns.size();
        // A beetle that died with its mouth open gives up the rest of its volley when the next
        // shot is due.
        if (shotDue && run.beetle->wasDied()) {
            run.volleyCounter = 0;
            run.beetle->closeMouth();
            return;
        }
        if (shotDue) fireThorn(run, frame);
    }
    // The thorns move whether or not the mouth is open, so they outlast the volley and the beetle.
    const float speed = frame.carSpeed + run.thornSpeed;
    for (BeetleBulletAsset* thorn : run.thorns) {
        if (!thorn->isActive()) continue;
        // The direction was fixed at firing; a thorn does not follow the car afterwards.
        thorn->setPosition(thorn->getPosition() + thorn->getDirection() * (frame.dt * speed));
        parkPast(thorn, kLeaveLine);
    }
}

} // namespace spawn

void SubmarineLayer::updateBeetleFish(float dt) {
    spawn::updateBeetleFish({beetleFish_, timelines_[kBeetleTimeline], speeds_.beetle, beetleBullets_,
                             speeds_.beetleBullet, beetleShotTimer_, beetleVolleyIndex_},
                            {laneBag_, spawnLanes_}, spawnFrame(dt));
}

// Must pass the same timer and counter as updateBeetleFish, which resets the timer this one
// advances.
void SubmarineLayer::updateBeetleFishBullets(float dt) {
    spawn::updateBeetleFishBullets({beetleFish_, timelines_[kBeetleTimeline], speeds_.beetle, beetleBullets_,
                                    speeds_.beetleBullet, beetleShotTimer_, beetleVolleyIndex_},
                                   spawnFrame(dt));
}
