/*
 * Switches the car between its normal look and its air, shock, border, bomb and shield effects,
 * and tilts it with vertical movement. Three effects keep a running flag, so a start repeated in
 * each frame plays them once. The shock puts the hull, its riders and the bubbles back when it
 * stops, whereas the two crash effects leave them hidden.
 */
#include "actors/ActorParts.h"
#include "actors/CarAsset.h"
#include "actors/DriverAsset.h"
#include "app/SoundManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

// A degree per unit of vertical velocity for the hull; the head leans half as much back.
constexpr float kTiltPerVelocity = 1.8f;

void showAnimated(engine::Node* effect, const char* animation) {
    effect->setVisible(true);
    playPartAnimation(effect, animation);
}

} // namespace

// Ends new bubbles from both engine systems; the turbo systems are not touched.
void CarAsset::stopEngineBubbles() {
    onParticles_->stopSystem();
    offParticles_->stopSystem();
}

void CarAsset::showHullParts(bool shown) {
    boatBackground_->setVisible(shown);
    if (gun_) gun_->setVisible(shown);
    // Showing the hull again must not reveal a driver that was hidden when it was set.
    if (driver_) driver_->setVisible(shown && driverShown_);
}

void CarAsset::setShocked(bool shocked) {
    // The hull is made transparent, not invisible, so its visible flag is untouched by the
    // blinking.
    boatSprite_->setOpacity(shocked ? 0 : 255);
    electricityAnimSprite_->setVisible(shocked);
    showHullParts(!shocked);
}

void CarAsset::startAirAnim() {
    if (airAnimRunning_) return;
    airAnimRunning_ = true;
    showAnimated(airAnimSprite_, "CrashedAirAnim");
}

void CarAsset::stopAirAnim() {
    airAnimRunning_ = false;
    airAnimSprite_->setVisible(false);
}

void CarAsset::startElectricityAnim() {
    // A second start would queue another blink sequence on top of the first.
    if (electricityAnimRunning_) return;
    electricityAnimRunning_ = true;
    setShocked(true);
    playPartAnimation(electricityAnimSprite_, "CrashedElectricityAnim");
    stopEngineBubbles();
    // Two blinks back to the plain look; the shock returns only while it still runs.
    const auto restore = [this] { setShocked(false); };
    const auto shockAgain = [this] {
        // stopElectricityAnim doesn't cancel the sequence, so this test keeps a late step from
        // bringing the shock back.
        if (electricityAnimRunning_) setShocked(true);
    };
    // Shocked from 0 s, plain at 0.15, shocked at 0.25, plain at 0.40 and shocked from 0.50 until
    // the stop call.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.15f), engine::CallFunc::create(restore), engine::DelayTime::create(0.1f),
         engine::CallFunc::create(shockAgain), engine::DelayTime::create(0.15f), engine::CallFunc::create(restore),
         engine::DelayTime::create(0.1f), engine::CallFunc::create(shockAgain)}));
}

void CarAsset::stopElectricityAnim() {
    electricityAnimRunning_ = false;
    setShocked(false);
    // Engine bubbles return just when the car still accelerates; the other system restarts
    // regardless.
    if (accelerating_) onParticles_->resetSystem();
    offParticles_->resetSystem();
}

void CarAsset::startBottomCrashAnim() {
    // Keeps the border sound from starting again while the car goes on scraping.
    if (bottomCrashRunning_) return;
    bottomCrashRunning_ = true;
    showAnimated(waterSmokeSprite_, "WaterSmokeAnim");
    SoundManager::getInstance()->playCrashBordersSound();
}

void CarAsset::stopBottomCrashAnim() {
    bottomCrashRunning_ = false;
    waterSmokeSprite_->setVisible(false);
    clearPartAnimation(waterSmokeSprite_);
    SoundManager::getInstance()->stopCrashBordersSound();
}

void CarAsset::startBombCrashAnim() {
    showAnimated(bombCrashSprite_, "CrashedBombAnim");
    boatSprite_->setVisible(false);
    showHullParts(false);
    stopEngineBubbles();
}

// The hull, gun and driver hidden by the start stay hidden.
void CarAsset::stopBombCrashAnim() { bombCrashSprite_->setVisible(false); }

void CarAsset::startElectricityCrashAnim() {
    showAnimated(electricCrashSprite_, "CrashedElectricAnim");
    boatSprite_->setVisible(false);
    showHullParts(false);
    stopEngineBubbles();
}

void CarAsset::stopElectricityCrashAnim() { electricCrashSprite_->setVisible(false); }

void CarAsset::startShieldCrashAnimAtPoint(const engine::Vec2& worldPoint) {
    const engine::Vec2 shield = convertToWorldSpace(shieldDownSprite_->getPosition());
    // Direction from the shield's centre to the hit, in world space. The engine turns clockwise
    // for positive angles, hence the minus below: a hit straight above gives 90 degrees and a
    // rotation of -90.
    const float angle = std::atan2(worldPoint.y - shield.y, worldPoint.x - shield.x);
    shieldCrashSprite_->setRotation(-angle * 180.0f / static_cast<float>(M_PI));
    showAnimated(shieldCrashSprite_, "ShildCrashAnim");
}

void CarAsset::animWithVelocity(float velocity) {
    if (!driver_ || !driver_->getHead()) return;
    float hull = 0.0f;
    float head = 0.0f;
    if (velocity > -5.0f && velocity < -1.0f) {
        hull = (velocity + 1.0f) * -kTiltPerVelocity;
        head = (velocity / 2.0f + 1.0f) * kTiltPerVelocity;
    } else if (velocity >= 0.0f && velocity < 5.0f) {
        hull = velocity * -kTiltPerVelocity;
        head = velocity / 2.0f * kTiltPerVelocity;
    } else {
        // Speeds from -1 up to 0, and those at or beyond 5 either way, keep the last tilt.
        return;
    }
    // The background gets the same angle so that it stays lined up with the hull. At a velocity of
    // 2 both turn to -3.6 degrees and the head to 1.8.
    boatSprite_->setRotation(hull);
    boatBackground_->setRotation(hull);
    driver_->getHead()->setRotation(head);
}
