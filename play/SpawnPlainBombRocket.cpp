/*
 * Runs the frame of the kinds that enter in a lane drawn from the bag, and of the rockets, which
 * come out of danger signs instead. The layer's methods pack a timeline, pool, speed and leave
 * line into a SpawnKind and pass it on with the frame's values. A rocket entry only raises a sign;
 * the sign then goes from warning to locked to launch as the travelled distance grows, and the
 * launch takes a rocket from the pool. The lane kinds share laneBag_, so the order of their
 * updates decides which lanes are left for each.
 */
#include "play/SpawnPlainBombRocket.h"

#include "play/SubmarineLayer.h"

#include "actors/BombAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"
#include "app/SoundManager.h"
#include "overlays/DangerSign.h"
#include "play/PlayTrace.h"

#include <cmath>

namespace spawn {

namespace {

// The green fish glows when it passes within this box around the car.
constexpr float kGlowReach = 200.0f;

// A raised sign warns for 7 travelled units, then holds its height locked
// until it fires 10 units after its raise.
constexpr float kSignLockAfter = 7.0f;
constexpr float kSignLaunchAfter = 10.0f;
constexpr float kSignRaiseY = 300.0f;
constexpr float kSignFollowSpeed = 200.0f;
// Within this much of the car's height a warning sign stays put.
constexpr float kSignDeadBand = 2.0f;

// Takes the first hidden sign in pool order and stores the travelled distance in it, the mark
// advanceSign measures from. When no sign is hidden, the entry is spent without a warning or a
// rocket.
void raiseSign(const engine::RefVector<DangerSign>& signs, const SpawnFrame& frame) {
    for (DangerSign* sign : signs) {
        if (sign->getState() != kDangerSignHidden) continue;
        sign->setState(kDangerSignWarning);
        sign->setPosition(engine::Vec2(frame.visibleWidth - sign->getContentSize().width, kSignRaiseY));
        sign->setDistance(frame.travelledDistance);
        play_trace::spawn("DangerSign", sign->getPositionX(), kSignRaiseY, frame.timelineDistance);
        return;
    }
}

// Moves a sign through its states by travelled distance rather than by time. Raised at 50, it
// locks on the first frame past 57 and launches on the first past 60.
void advanceSign(DangerSign* sign, const SpawnFrame& frame) {
    const float raisedAt = sign->getDistance();
    if (sign->getState() == kDangerSignWarning && frame.travelledDistance > raisedAt + kSignLockAfter)
        sign->setState(kDangerSignLocked);
    // Tested after the lock in the same call, so a frame that jumps past both marks takes a
    // warning sign straight to launch.
    if (sign->getState() == kDangerSignLocked && frame.travelledDistance > raisedAt + kSignLaunchAfter)
        sign->setState(kDangerSignLaunch);
    // From the lock on the height stays fixed, and it is the height the rocket will leave from.
    if (sign->getState() != kDangerSignWarning) return;
    // At 1/60 s the step is about 3.3 points, less than the 4 point band around the car's height,
    // so the sign settles instead of hopping across it.
    const float step = kSignFollowSpeed * frame.dt;
    if (sign->getPositionY() < frame.carPosition.y - kSignDeadBand)
        sign->setPositionY(sign->getPositionY() + step);
    else if (sign->getPositionY() > frame.carPosition.y + kSignDeadBand)
        sign->setPositionY(sign->getPositionY() - step);
}

// A launching sign fires the first parked rocket from where it stands (the
// same numbers, though the rocket lives in the game world) and goes away.
void launchFrom(DangerSign* sign, const engine::RefVector<RocketAsset>& rockets, const SpawnFrame& frame) {
    // With every rocket in flight nothing is fired, but the sign is still hidden below and free
    // for the next entry.
    if (RocketAsset* rocket = firstParked(rockets)) {
        SoundManager::getInstance()->playRocketLaunchSound();
        rocket->setActive(true);
        rocket->setPosition(sign->getPosition());
        play_trace::spawn("Rocket", rocket->getPositionX(), rocket->getPositionY(), frame.timelineDistance);
    }
    sign->setState(kDangerSignHidden);
}

} // namespace

void updateGreenFishes(const SpawnKind<GreenFishAsset>& kind, Lanes lanes, const SpawnFrame& frame) {
    updateLaneKind(
        kind, lanes, frame,
        [](GreenFishAsset* fish) {
            LevelSprite* sprite = fish->getFishSprite();
            if (LevelAnimation* swimming = sprite->getAnimationWithName("Swimming"))
                sprite->setActiveAnimation(swimming);
        },
        [&frame](GreenFishAsset* fish) {
            if (fish->isGlowedUp() || fish->wasDied()) return;
            // The reach is a box, not a circle: a fish 190 points off on both axes glows although
            // it is about 269 points away.
            if (std::fabs(fish->getPositionX() - frame.carPosition.x) < kGlowReach &&
                std::fabs(fish->getPositionY() - frame.carPosition.y) < kGlowReach)
                fish->glowUp();
        });
}

void updateRocketKind(const SpawnKind<RocketAsset>& rockets, const engine::RefVector<DangerSign>& signs,
                      const SpawnFrame& frame) {
    if (takeDueEntry(rockets.timeline, frame.timelineDistance)) {
        // The entry is already spent here, and the return also skips the steps below, so signs and
        // rockets in flight stand still for this frame.
        if (frame.turbo) return;
        raiseSign(signs, frame);
    }
    // Signs advance before the launches, so a sign fires in the frame it reaches its launch state,
    // and the new rocket still gets this frame's move.
    for (DangerSign* sign : signs) advanceSign(sign, frame);
    for (DangerSign* sign : signs)
        if (sign->getState() == kDangerSignLaunch) launchFrom(sign, rockets.pool, frame);
    moveWithWorld(rockets, frame);
}

} // namespace spawn

void SubmarineLayer::updateFishes(float dt) {
    spawn::updateGreenFishes(
        spawn::spawnKind("GreenFish", timelines_[kGreenFishTimeline], greenFishes_, speeds_.greenFish, -100.0f),
        {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateRockets(float dt) {
    spawn::updateRocketKind(spawn::spawnKind("Rocket", timelines_[kRocketTimeline], rockets_, speeds_.rocket, -100.0f),
                            dangerSigns_, spawnFrame(dt));
}

// Monsters are parked past x -150, where the other kinds here use -100.
void SubmarineLayer::updateMonsters(float dt) {
    spawn::updateLaneKind(
        spawn::spawnKind("MonsterFish", timelines_[kMonsterFishTimeline], monsterFishes_, speeds_.monsterFish, -150.0f),
        {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateCocks(float dt) {
    spawn::updateLaneKind(
        spawn::spawnKind("CockFish", timelines_[kCockFishTimeline], cockFishes_, speeds_.cockFish, -100.0f),
        {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateBombs(float dt) {
    spawn::updateLaneKind(spawn::spawnKind("Bomb", timelines_[kBombTimeline], bombs_, speeds_.bomb, -100.0f),
                          {laneBag_, spawnLanes_}, spawnFrame(dt));
}

void SubmarineLayer::updateOctupusFishes(float dt) {
    spawn::updateLaneKind(
        spawn::spawnKind("OctupusFish", timelines_[kOctupusFishTimeline], octupusFishes_, speeds_.octupusFish, -100.0f),
        {laneBag_, spawnLanes_}, spawnFrame(dt));
}
