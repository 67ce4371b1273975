/*
 * Runs the car's powerups by distance, not by time. Enabling one zeroes its count; update turns
 * speed into a distance step, adds it to the count of each enabled kind, reports the remainder to
 * the delegate and switches the kind off once its length is run. The turbo reshapes bonusSpeed_
 * along the way while a vehicle sets it once, so they share one field and the last writer wins.
 * The delegate is optional, so calls to it are guarded.
 */
#include "actors/ActorParts.h"
#include "actors/CarAsset.h"
#include "actors/CarAssetDelegate.h"
#include "actors/DriverAsset.h"
#include "app/SoundManager.h"

#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <array>

namespace {

// The turbo's bonus climbs over its first units, holds, and falls over its last.
constexpr float kTurboRampDistance = 20.0f;
constexpr float kTurboBonus = 4000.0f;

// Read with a checked access: with the sanitizers, GCC otherwise follows an
// index past the table and warns of an uninitialized member pointer.
using Progress = void (CarAssetDelegate::*)(float);
// Indexed by CarPowerup, so the entries must keep the enum's order. A kind added to the enum
// without an entry here would leave a null member pointer, which at() does not catch.
constexpr std::array<Progress, kCarPowerupCount> kProgress = {
    &CarAssetDelegate::updateTurboProgress,       &CarAssetDelegate::updateMagnetProgress,
    &CarAssetDelegate::updateShieldProgress,      &CarAssetDelegate::updateDoubleCoinsProgress,
    &CarAssetDelegate::updateBulletProgress,      &CarAssetDelegate::update4xCoinsProgress,
    &CarAssetDelegate::updatePropellerProgress,   &CarAssetDelegate::updateElephantCarProgress,
    &CarAssetDelegate::updateChickenCarProgress,
};

using Stop = void (CarAssetDelegate::*)();
constexpr std::array<Stop, kCarPowerupCount> kStop = {
    &CarAssetDelegate::didStopTurboAcceleration, &CarAssetDelegate::didStopMagnet,
    &CarAssetDelegate::didStopShield,            &CarAssetDelegate::didStopDoubleCoins,
    &CarAssetDelegate::didStopBulletsPowerup,    &CarAssetDelegate::didStop4xPowerup,
    &CarAssetDelegate::didStopPropellerCarPowerup, &CarAssetDelegate::didStopElephantCarPowerUp,
    &CarAssetDelegate::didStopChickenCarPowerUp,
};

} // namespace

bool CarAsset::isAnyPowerupEnalable() const {
    return std::any_of(std::begin(powerups_), std::end(powerups_),
                       [](const CarPowerupState& state) { return state.enabled; });
}

void CarAsset::enablePowerup(CarPowerup kind) {
    powerups_[kind].enabled = true;
    powerups_[kind].distanceRun = 0.0f;
}

void CarAsset::disablePowerup(CarPowerup kind) {
    // The delegate hears of the end while the flag is still set, so isAnyPowerupEnalable still
    // counts this kind inside the callback.
    if (delegate_) (delegate_->*kStop.at(kind))();
    powerups_[kind].enabled = false;
}

void CarAsset::enableVehicle(CarPowerup kind, float vehicleSpeed) {
    enablePowerup(kind);
    // The bonus is the gap at this moment: a vehicle speed of 900 over a current 600 gives 300.
    bonusSpeed_ = vehicleSpeed - currentSpeed_;
}

void CarAsset::disableVehicle(CarPowerup kind) {
    disablePowerup(kind);
    bonusSpeed_ = 0.0f;
}

void CarAsset::disableBulletsPowerUp() {
    disablePowerup(kCarAutomaticBullets);
    bulletsRunning_ = false;
}

void CarAsset::enableTurbo() {
    enablePowerup(kCarTurbo);
    turboScreenShakeOffset_ = 2.0f;
    for (engine::ParticleSystem* turbo : turboParticles_) turbo->resetSystem();
    turboBustSprite_->setVisible(true);
    setPartAnimationRunning(turboBustSprite_, true);
}

void CarAsset::disableTurbo() {
    // Here the flag, bonus and shake are cleared before the delegate is told, the reverse of
    // disablePowerup, so its callback finds the turbo already over.
    powerups_[kCarTurbo].enabled = false;
    bonusSpeed_ = 0.0f;
    turboScreenShakeOffset_ = 0.0f;
    stopTurboLooks();
    if (delegate_) delegate_->didStopTurboAcceleration();
}

void CarAsset::stopTurboLooks() {
    for (engine::ParticleSystem* turbo : turboParticles_) turbo->stopSystem();
    turboBustSprite_->setVisible(false);
    setPartAnimationRunning(turboBustSprite_, false);
}

void CarAsset::enableShield() {
    enablePowerup(kCarShield);
    for (engine::Node* half : {shieldUpSprite_, shieldDownSprite_}) {
        half->setVisible(true);
        playPartAnimation(half, "ShieldAnim");
    }
    setPartBodyActive(shieldDownSprite_, true);
    // The shield's lower half stands in for the boat and the driver's head, whose bodies stay off
    // until disableShield.
    setPartBodyActive(boatSprite_, false);
    if (driver_) setPartBodyActive(driver_->getHead(), false);
    SoundManager::getInstance()->startShildLoopSound();
}

void CarAsset::disableShield() {
    disablePowerup(kCarShield);
    for (engine::Node* half : {shieldUpSprite_, shieldDownSprite_}) {
        half->setVisible(false);
        clearPartAnimation(half);
    }
    setPartBodyActive(shieldDownSprite_, false);
    // On an inactive car the bodies must stay off, so only the shield's own is touched.
    if (active_) {
        setPartBodyActive(boatSprite_, true);
        if (driver_) setPartBodyActive(driver_->getHead(), true);
    }
    SoundManager::getInstance()->stopShildLoopSound();
}

void CarAsset::runDisable(CarPowerup kind) {
    switch (kind) {
    case kCarTurbo: disableTurbo(); break;
    case kCarShield: disableShield(); break;
    case kCarAutomaticBullets: disableBulletsPowerUp(); break;
    case kCarPropeller:
    case kCarElephant:
    case kCarChicken: disableVehicle(kind); break;
    default: disablePowerup(kind); break;
    }
}

void CarAsset::notifyProgress(CarPowerup kind) const {
    if (!delegate_) return;
    // The delegate gets the percentage left: 20 run of 50 gives 60. The last report can be
    // negative, as the count may overshoot: 52 of 50 gives -4.
    const CarPowerupState& state = powerups_[kind];
    // A powerup without a length ends in its first frame: nothing is left of it.
    const float left =
        state.totalDistance > 0.0f ? 100.0f - 100.0f * state.distanceRun / state.totalDistance : 0.0f;
    (delegate_->*kProgress.at(kind))(left);
}

void CarAsset::update(float dt) {
    LevelAsset::update(dt);
    // A speed of 600 over 0.05 s is 0.3 units. It is taken once, so a bonus changed inside the
    // loop cannot alter the step of later kinds.
    const float step = getCurrentSpeed() * dt / 100.0f;
    for (int i = 0; i < kCarPowerupCount; ++i) {
        const auto kind = static_cast<CarPowerup>(i);
        CarPowerupState& state = powerups_[kind];
        if (!state.enabled) continue;
        // The ramp adds the step to the old count itself, so it must run before distanceRun grows.
        if (kind == kCarTurbo) rampTurbo(step);
        state.distanceRun += step;
        notifyProgress(kind);
        if (state.distanceRun >= state.totalDistance) runDisable(kind);
    }
}

void CarAsset::rampTurbo(float step) {
    const float length = powerups_[kCarTurbo].totalDistance;
    float run = powerups_[kCarTurbo].distanceRun;
    const float fallStart = length - kTurboRampDistance;
    // True only in the frame that crosses into the fall, so the looks stop and the delegate is
    // warned once per run.
    if (run <= fallStart && run + step > fallStart) {
        turboScreenShakeOffset_ = 1.0f;
        stopTurboLooks();
        if (delegate_) delegate_->shouldStopTurboAcceleration();
    }
    // With a length of 100 the fall starts at 80: the bonus is 2000 at 10 units, 4000 from 20 to
    // 80, and 2000 again at 90.
    run += step;
    if (run > fallStart)
        bonusSpeed_ = std::max((length - run) / kTurboRampDistance * kTurboBonus, 0.0f);
    else if (bonusSpeed_ < kTurboBonus)
        bonusSpeed_ = std::min(run / kTurboRampDistance * kTurboBonus, kTurboBonus);
    else
        turboScreenShakeOffset_ = 5.0f;
}
