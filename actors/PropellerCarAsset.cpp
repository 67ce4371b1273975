#include "actors/PropellerCarAsset.h"

#include "actors/ActorParts.h"
#include "app/SoundManager.h"
#include "level/animation/LevelAnimation.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/effects/ParticleSystem.h"

#include <algorithm>

bool PropellerCarAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                     const DriverType& driver) {
    if (!initVehicle(name, assetFile, parent)) return false;
    engine::Node* fan = nullptr;
    if (!requireParts(this, assetFile,
                      {{"propeller-car-01", &bodies_[0]},
                       {"mini-ventil", &fan},
                       {"propeller-car-02", &bodies_[1]},
                       {"propeller-car-03", &bodies_[2]},
                       {"propeller-car-04", &bodies_[3]},
                       {"Aviator-Man-01", &rider_}},
                      PartLookup::DirectChild) ||
        !findRingsAndBubbles(assetFile))
        return false;
    fan_ = dynamic_cast<LevelSprite*>(fan);
    if (!fan_ || !fan_->getBox2dBody()) {
        engine::log("ERROR: asset %s has no fan with a body", assetFile.c_str());
        return false;
    }
    dressRider(rider_, driver, RiderSeat::Upright);
    bubbleTrail_ = addParticles("Particles/cars/PropellerCarBubbles.plist", fan_, true);
    if (!bubbleTrail_) return false;
    setActive(false);
    return true;
}

std::vector<engine::Node*> PropellerCarAsset::parts() const {
    return {bodies_[0], fan_, bodies_[1], bodies_[2], bodies_[3], rider_};
}

void PropellerCarAsset::setActive(bool on) {
    setActiveFlag(on);
    setVisible(on);
    setPartBodyActive(fan_, on);
    if (on) {
        setRotation(0.0f);
        verticalSpeed_ = 0.0f;
        tilt_ = 0.0f;
        if (LevelAnimation* spin = fan_->getAnimationWithName("anim")) fan_->setActiveAnimation(spin);
        movingUp_ = true;
        for (engine::Node* part : parts()) {
            part->setVisible(true);
            part->setOpacity(0);
        }
        return;
    }
    bubbleTrail_->stopSystem();
    clearPartAnimation(fan_);
    for (engine::Node* part : parts()) part->setVisible(false);
    park();
}

void PropellerCarAsset::startTransformationAnim() {
    engine::trace::Event("vehicle.transform").field("name", getName());
    playRings();
    playBubbles();
    fadeInParts({{bodies_[0], 0.2f}, {fan_, 0.25f}, {bodies_[1], 0.3f}, {bodies_[2], 0.35f}, {bodies_[3], 0.4f},
                 {rider_, 0.4f}},
                [this] {
                    scheduleUpdate();
                    bubbleTrail_->resetSystem();
                });
}

void PropellerCarAsset::hideAllBodyParties() {
    for (engine::Node* part : parts()) part->setVisible(false);
    bubbleTrail_->stopSystem();
}

void PropellerCarAsset::revertMovingDirection() {
    movingUp_ = !movingUp_;
    SoundManager::getInstance()->playPropellerTapSound();
}

void PropellerCarAsset::update(float dt) {
    VehicleAsset::update(dt);
    verticalSpeed_ += movingUp_ ? kAcceleration * dt : -kAcceleration * dt;
    verticalSpeed_ = std::clamp(verticalSpeed_, -kMaxVerticalSpeed, kMaxVerticalSpeed);
    tilt_ = std::clamp(tilt_, -kMaxTilt, kMaxTilt);
    setPosition(getPosition() + engine::Vec2(0.0f, verticalSpeed_ * dt));

    const float ceiling = origin_.y + kCeiling;
    const float floor = origin_.y + kFloor;
    if (getPositionY() >= ceiling) {
        setPosition(engine::Vec2(getPositionX(), ceiling));
        verticalSpeed_ = 0.0f;
        // Pressed to the ceiling, a counterclockwise tilt levels out; a clockwise one stays.
        const float levelled = tilt_ + kLevelRate * dt;
        if (!(levelled > 0.0f)) tilt_ = levelled;
    } else if (getPositionY() <= floor) {
        setPosition(engine::Vec2(getPositionX(), floor));
        verticalSpeed_ = 0.0f;
        const float levelled = tilt_ - kLevelRate * dt;
        if (levelled > 0.0f) tilt_ = levelled;
    } else {
        // Counterclockwise while it climbs, clockwise while it dives.
        tilt_ += movingUp_ ? -kTurnRate * dt : kTurnRate * dt;
    }
    poseParts();
    setRotation(tilt_);
}

void PropellerCarAsset::poseParts() {
    const float k = std::clamp((tilt_ + kMaxTilt) / (2.0f * kMaxTilt), 0.0f, 1.0f);
    const float m = 1.0f - k;
    rider_->setRotation(316.0f - 32.0f * m);
    bodies_[2]->setRotation(373.0f - 30.0f * m);
    fan_->setRotation(28.0f * k - 14.0f);
    bodies_[3]->setRotation(380.0f - 60.0f * m);
    rider_->setPosition(engine::Vec2(-26.0f, 14.0f) - engine::Vec2(6.0f, 17.0f) * m);
    bodies_[3]->setPosition(engine::Vec2(-23.0f, -5.0f) - engine::Vec2(-1.0f, 12.0f) * m);
}
