/*
 * Drives the chicken vehicle as a small state machine over frame tables. Activation starts it in
 * the fly state under gravity; sinking past the near-floor line plays the landing, whose end
 * starts the run loop, and a touch from there begins a take-off that ends in flight again. update
 * moves the node first, then clamps its height, then switches state, then advances the pass of the
 * current state. The methods share state_, nearFloor_, velocity_ and pass_, so a new pass has to
 * restart pass_ through showFirstFrame.
 */
#include "actors/ChickenCarAsset.h"

#include "actors/ActorParts.h"
#include "app/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/effects/ParticleSystem.h"

bool ChickenCarAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                   const DriverType& driver) {
    if (!initVehicle(name, assetFile, parent)) return false;
    engine::Node* head = nullptr;
    engine::Node* body = nullptr;
    engine::Node* physics = nullptr;
    if (!requireParts(this, assetFile, {{"head", &head}, {"body", &body}, {"ChickenPhysicBodySprite", &physics}}))
        return false;
    head_ = dynamic_cast<LevelSprite*>(head);
    body_ = dynamic_cast<LevelSprite*>(body);
    physicsSprite_ = dynamic_cast<LevelSprite*>(physics);
    // The casts give null for a node that is no LevelSprite, so a wrong type is reported here just
    // like a missing body.
    if (!head_ || !body_ || !physicsSprite_ || !physicsSprite_->getBox2dBody()) {
        engine::log("ERROR: asset %s needs sprites \"head\", \"body\" and \"ChickenPhysicBodySprite\", the last "
                    "with a body",
                    assetFile.c_str());
        return false;
    }
    if (!frames_.load(kFramesFile, {"JumpDown", "JumpUp", "Fly", "Run"})) return false;
    dressRider(head_, driver, RiderSeat::Upright);
    if (!findRingsAndBubbles(assetFile)) return false;
    engine::Node* marker = requirePart(this, "MoveParticleNode", assetFile);
    if (!marker) return false;
    fireParticles_ = addParticles("Particles/cars/chicken-fire.plist", marker, false);
    if (!fireParticles_) return false;
    velocity_ = engine::Vec2();
    gravity_ = engine::Vec2();
    // Comes last because switching off already uses the sprites and the fire particles found
    // above.
    setActive(false);
    return true;
}

void ChickenCarAsset::setActive(bool on) {
    setVisible(on);
    setActiveFlag(on);
    state_ = kNone;
    setPartBodyActive(physicsSprite_, on);
    if (on) {
        velocity_.y = 0.0f;
        // Restores the normal pull, since endJump may have left the stronger one from an earlier
        // ride.
        gravity_.y = kGravity;
        for (LevelSprite* part : {head_, body_}) {
            part->setVisible(true);
            // Transparent but visible, so that the fade in startTransformationAnim can bring the
            // parts up.
            part->setOpacity(0);
        }
        nearFloor_ = false;
        // Also replaces the kNone set above with kFly; without it update would neither move the
        // chicken nor play a pass.
        startFlyAnim();
        return;
    }
    SoundManager::getInstance()->stopChickenRunSound();
    park();
    clearPartAnimation(head_);
    clearPartAnimation(body_);
    fireParticles_->stopSystem();
}

void ChickenCarAsset::startTransformationAnim() {
    engine::trace::Event("vehicle.transform").field("name", getName());
    playRings();
    getBubbles1()->setPosition(engine::Vec2());
    getBubbles2()->setPosition(engine::Vec2());
    playBubbles();
    scheduleUpdate();
    fadeInParts({{head_, 0.2f}, {body_, 0.2f}}, [this] { fireParticles_->resetSystem(); });
}

void ChickenCarAsset::hideAllBodyParties() {
    head_->setVisible(false);
    body_->setVisible(false);
    fireParticles_->stopSystem();
}

void ChickenCarAsset::updateChickenFrame(const engine::ValueMap& frame) {
    // A frame without a "Particle" map leaves the fire where the previous frame put it.
    const auto particle = frame.find("Particle");
    if (particle != frame.end() && particle->second.getType() == engine::Value::Type::MAP) {
        const engine::ValueMap& at = particle->second.asValueMap();
        fireParticles_->setPosition(engine::Vec2(numberForKey(at, "xPos"), numberForKey(at, "yPos")));
    }
    body_->setSpriteFrame(frameName(frame));
    head_->setPosition(engine::Vec2(numberForKey(frame, "xPos"), numberForKey(frame, "yPos")));
}

void ChickenCarAsset::showFirstFrame(const char* table) {
    pass_.restart();
    updateChickenFrame(frames_.frames(table).front().asValueMap());
}

void ChickenCarAsset::startJumpUpAnim() {
    SoundManager* sounds = SoundManager::getInstance();
    sounds->stopChickenRunSound();
    sounds->playChickenJumpSound();
    showFirstFrame("JumpUp");
}

void ChickenCarAsset::startFlyAnim() {
    state_ = kFly;
    showFirstFrame("Fly");
}

void ChickenCarAsset::startJumpDownAnim() {
    SoundManager::getInstance()->playChickenJumpDownSound();
    showFirstFrame("JumpDown");
}

// Runs on landing and again at the end of each run pass, which is what makes the run loop and
// repeats its sound.
void ChickenCarAsset::startRunAnim() {
    state_ = kRun;
    showFirstFrame("Run");
    SoundManager::getInstance()->playChickenRunSound();
}

void ChickenCarAsset::startJump() {
    // Allowed during the landing as well as the run, since nearFloor_ is set for both.
    if (!nearFloor_ || state_ == kJumpUp) return;
    state_ = kJumpUp;
    velocity_.y = kJumpSpeed;
    gravity_.y = kGravity;
    startJumpUpAnim();
}

void ChickenCarAsset::endJump() {
    // Starting from 1200, the normal pull needs 0.75 s to stop the rise, the released one 0.3 s.
    // The stronger pull stays until the next leap or activation.
    if (state_ != kRun) gravity_.y = kReleasedGravity;
}

void ChickenCarAsset::driftBubbles(float dt) {
    for (LevelSprite* bubbles : {getBubbles1(), getBubbles2()}) {
        if (!bubbles->isVisible()) continue;
        // In the chicken's space: it stays where it burst while the chicken rises or falls.
        if (getPositionY() > origin_.y + kFloor) bubbles->setPosition(bubbles->getPosition() - velocity_ * dt);
        bubbles->setPosition(bubbles->getPosition() - engine::Vec2(kBubbleDrift * dt, 0.0f));
    }
}

void ChickenCarAsset::moveBy(float dt) {
    // The position uses the speed from before this step's gravity: over 0.01 s a leap rises 12
    // points, then slows from 1200 to 1184.
    setPosition(getPosition() + velocity_ * dt);
    velocity_.y += gravity_.y * dt;
}

void ChickenCarAsset::advancePass(float dt, float passTime, const char* table, void (ChickenCarAsset::*ended)()) {
    pass_.play(
        dt, passTime, frames_.frames(table), [this](const engine::ValueMap& frame) { updateChickenFrame(frame); },
        [this, ended] { (this->*ended)(); });
}

void ChickenCarAsset::update(float dt) {
    VehicleAsset::update(dt);
    // Must come before moveBy, so that the bubbles are offset by the same velocity the chicken is
    // about to move with.
    driftBubbles(dt);
    // Until the pass index exceeds kCrouchFrames the chicken stays put, and its leap speed waits
    // unchanged.
    const bool takingOff = state_ == kJumpUp && pass_.index > kCrouchFrames;
    if (state_ == kFly || state_ == kJumpDown || takingOff) moveBy(dt);
    // The take-off runs at double rate.
    if (takingOff) moveBy(dt);

    const float y = getPositionY();
    if (y > origin_.y + kCeiling) {
        setPosition(engine::Vec2(getPositionX(), origin_.y + kCeiling));
        // Without this the chicken would hang at the ceiling until gravity had used up the
        // remaining upward speed.
        velocity_.y = 0.0f;
    }
    if (getPositionY() < origin_.y + kFloor) setPosition(engine::Vec2(getPositionX(), origin_.y + kFloor));

    const float nearFloorLine = origin_.y + kNearFloor;
    // nearFloor_ makes the landing start once per descent; it is cleared only by climbing back
    // above the line.
    if (getPositionY() < nearFloorLine && !nearFloor_) {
        nearFloor_ = true;
        state_ = kJumpDown;
        startJumpDownAnim();
    } else if (getPositionY() > nearFloorLine && nearFloor_) {
        nearFloor_ = false;
    }

    // The order matters: a landing that ends here is already in the run state when the last check
    // comes, and a take-off that ends is already flying for the check after it.
    if (state_ == kJumpDown && nearFloor_) advancePass(dt, kJumpDownTime, "JumpDown", &ChickenCarAsset::startRunAnim);
    if (state_ == kJumpUp) advancePass(dt, kJumpUpTime, "JumpUp", &ChickenCarAsset::startFlyAnim);
    if (state_ == kFly) advancePass(dt, kFlyTime, "Fly", &ChickenCarAsset::startFlyAnim);
    if (state_ == kRun) advancePass(dt, kRunTime, "Run", &ChickenCarAsset::startRunAnim);
}
