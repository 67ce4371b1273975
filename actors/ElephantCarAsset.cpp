/*
 * Flies the elephant vehicle: gravity pulls it down, moveUp adds upward speed, and update keeps it
 * between floor and ceiling. Fly, jump and eat are passes over frame tables, and a finished pass
 * of any kind leads back to the fly loop. Unlike a flap, a meal changes only the picture and
 * particles, not the movement. Activation only prepares the parts; movement begins when the fade
 * of startTransformationAnim calls back and schedules update.
 */
#include "actors/ElephantCarAsset.h"

#include "actors/ActorParts.h"
#include "app/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/effects/ParticleSystem.h"

#include <algorithm>

bool ElephantCarAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                    const DriverType& driver) {
    if (!initVehicle(name, assetFile, parent)) return false;
    engine::Node* head = nullptr;
    engine::Node* body = nullptr;
    if (!requireParts(this, assetFile, {{"head", &head}, {"elephant", &body}}, PartLookup::DirectChild)) return false;
    head_ = dynamic_cast<LevelSprite*>(head);
    body_ = dynamic_cast<LevelSprite*>(body);
    // Null after a cast means that the node is no LevelSprite; the body check needs body_ to have
    // passed first.
    if (!head_ || !body_ || !body_->getBox2dBody()) {
        engine::log("ERROR: asset %s needs sprites \"head\" and \"elephant\", the second with a body",
                    assetFile.c_str());
        return false;
    }
    if (!frames_.load(kFramesFile, {"Fly", "Jump", "Eat"})) return false;
    dressRider(head_, driver, RiderSeat::Elephant);
    if (!findRingsAndBubbles(assetFile)) return false;
    velocity_ = engine::Vec2();
    gravity_ = engine::Vec2(0.0f, kGravity);
    engine::Node* moveMarker = requirePart(this, "MoveParticleNode", assetFile);
    engine::Node* eatMarker = requirePart(this, "EatParticleNode", assetFile);
    if (!moveMarker || !eatMarker) return false;
    tailParticles_ = addParticles("Particles/cars/elephant-tail.plist", moveMarker, false);
    eatParticles_ = addParticles("Particles/cars/elephant-eat.plist", eatMarker, true);
    if (!tailParticles_ || !eatParticles_) return false;
    // Comes last because switching off stops both particle systems, which must exist by then.
    setActive(false);
    return true;
}

void ElephantCarAsset::setActive(bool on) {
    setActiveFlag(on);
    setVisible(on);
    setPartBodyActive(body_, on);
    state_ = kNone;
    // Armed afresh with each switch, so the first touch of a limit in a new ride is heard.
    crashArmed_ = true;
    if (on) {
        startFlyAnim();
        for (LevelSprite* part : {head_, body_}) {
            part->setVisible(true);
            // Invisible through opacity alone, which the transformation then fades in.
            part->setOpacity(0);
        }
        velocity_ = engine::Vec2();
        return;
    }
    unscheduleUpdate();
    clearPartAnimation(body_);
    head_->setVisible(false);
    body_->setVisible(false);
    park();
    tailParticles_->stopSystem();
    eatParticles_->stopSystem();
}

void ElephantCarAsset::startTransformationAnim() {
    engine::trace::Event("vehicle.transform").field("name", getName());
    playRings();
    playBubbles();
    fadeInParts({{head_, 0.2f}, {body_, 0.2f}}, [this] {
        // Scheduled from the callback, so the elephant does not sink while it is still fading in.
        scheduleUpdate();
        tailParticles_->resetSystem();
    });
}

void ElephantCarAsset::hideAllBodyParties() {
    head_->setVisible(false);
    body_->setVisible(false);
    tailParticles_->stopSystem();
    eatParticles_->stopSystem();
}

void ElephantCarAsset::updateElephantFrame(const engine::ValueMap& frame) {
    body_->setSpriteFrame(frameName(frame));
    head_->setPosition(engine::Vec2(numberForKey(frame, "xPos"), numberForKey(frame, "yPos")));
}

void ElephantCarAsset::startPass(AnimationState state, const char* table) {
    state_ = state;
    // Starting over also when the same state is already showing lets a second flap replay from its
    // first frame.
    pass_.restart();
    updateElephantFrame(frames_.frames(table).front().asValueMap());
}

void ElephantCarAsset::startFlyAnim() { startPass(kFly, "Fly"); }

void ElephantCarAsset::startJumpAnim() {
    SoundManager::getInstance()->playElephantFlySound();
    startPass(kJump, "Jump");
}

void ElephantCarAsset::startEatAnim() {
    // Left alone while active, so coins eaten in quick succession do not cut the burst short.
    if (!eatParticles_->isActive()) eatParticles_->resetSystem();
    // A flap or a meal already shown plays on.
    if (state_ == kFly) startPass(kEat, "Eat");
}

void ElephantCarAsset::moveUp() {
    startJumpAnim();
    // Adds to the present speed, so a flap during a fall first has to cancel the fall; the cap
    // keeps repeated flaps from piling up.
    velocity_.y = std::min(velocity_.y + kFlapSpeed, kMaxSpeed);
}

void ElephantCarAsset::hitLimit(float y) {
    setPosition(engine::Vec2(getPositionX(), y));
    velocity_.y = 0.0f;
    // While the elephant rests on a limit, gravity or flaps push it there again and again; the
    // flag lets only the first hit sound.
    if (!crashArmed_) return;
    crashArmed_ = false;
    SoundManager::getInstance()->playElephantCrashSound();
}

void ElephantCarAsset::advancePass(float dt, float passTime, const char* table) {
    pass_.play(
        dt, passTime, frames_.frames(table), [this](const engine::ValueMap& frame) { updateElephantFrame(frame); },
        [this] { startFlyAnim(); });
}

void ElephantCarAsset::update(float dt) {
    VehicleAsset::update(dt);
    setPosition(getPosition() + engine::Vec2(0.0f, velocity_.y * dt));
    // The fall is capped at the same size as the rise. Gravity is added after the move, so it
    // takes effect in the next frame.
    velocity_.y = std::max(velocity_.y + gravity_.y * dt, -kMaxSpeed);
    const float floor = origin_.y + kFloor;
    const float ceiling = origin_.y + kCeiling;
    if (getPositionY() < floor) hitLimit(floor);
    if (getPositionY() > ceiling) hitLimit(ceiling);
    // The crash sound is armed again only once the elephant is clear of both limits by the margin,
    // so small bounces at an edge stay silent.
    if (getPositionY() > floor + kRearmMargin && getPositionY() < ceiling - kRearmMargin)
        crashArmed_ = true;
    // In this order: a meal that ends here starts the fly loop, whose check
    // below already counts this frame; a flap that ends starts it for the next.
    if (state_ == kEat) advancePass(dt, kEatTime, "Eat");
    if (state_ == kFly) advancePass(dt, kFlyTime, "Fly");
    if (state_ == kJump) advancePass(dt, kJumpTime, "Jump");
}
