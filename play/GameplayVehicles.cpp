/*
 * Swaps the car for a powerup vehicle and back again. takeOver and giveBack hold the whole change,
 * and a VehicleRole supplies what differs, with its calls on the car and the sound manager kept as
 * member pointers. In takeOver the vehicle is active at once in the car's place, and a delayed
 * callback switches the car off; giveBack lets the two overlap the other way round. Which powerup
 * is on is asked of the car, not of the vehicle.
 */
#include "play/SubmarineLayer.h"

#include "play/PlayTrace.h"

#include "actors/CarAsset.h"
#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/PropellerCarAsset.h"
#include "app/SoundManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"

// What tells one vehicle's take-over and way back from the others'.
struct VehicleRole {
    VehicleRole(const char* name_, PowerupAssetType hint_, int transformSound_, bool (CarAsset::*isOn_)() const,
                void (CarAsset::*enable_)(), void (CarAsset::*reset_)(), void (SoundManager::*startLoop_)(),
                void (SoundManager::*stopLoop_)())
        : name(name_), hint(hint_), transformSound(transformSound_), isOn(isOn_), enable(enable_), reset(reset_),
          startLoop(startLoop_), stopLoop(stopLoop_) {}

    const char* name;
    PowerupAssetType hint;
    int transformSound;
    // Called on the car; true means that this same powerup is already running when takeOver
    // begins.
    bool (CarAsset::*isOn)() const;
    void (CarAsset::*enable)();
    void (CarAsset::*reset)();
    // Null for the chicken, which plays its own run loop.
    void (SoundManager::*startLoop)();
    // Null together with startLoop; takeOver and giveBack test their pointer before calling
    // through it.
    void (SoundManager::*stopLoop)();
};

namespace {

// The car and the vehicle are seen together this long at each change.
constexpr float kHandOverSeconds = 0.2f;
// A vehicle that ends this early in a run (a restart) goes back silently.
constexpr float kLeastTravelForTransformSound = 0.1f;

const VehicleRole kPropeller("PropellerCar", kPowerupPropellerCar, 1, &CarAsset::isPropellerCarEnable,
                             &CarAsset::enablePropellerCar, &CarAsset::resetPropellerCar,
                             &SoundManager::playPropellerMoveSound, &SoundManager::stopPropellerMoveSound);
const VehicleRole kElephant("ElephantCar", kPowerupElephantCar, 0, &CarAsset::isElephantCarEnable,
                            &CarAsset::enableElephantCar, &CarAsset::resetElephantCar,
                            &SoundManager::playElephantMoveSound, &SoundManager::stopElephantMoveSound);
const VehicleRole kChicken("ChickenCar", kPowerupChickenCar, 2, &CarAsset::isChickenCarEnable,
                           &CarAsset::enableChickenCar, &CarAsset::resetChickenCar, nullptr, nullptr);

} // namespace

bool GameplayLayer::startPropellerCar() { return takeOver(propellerCar_, kPropeller); }
bool GameplayLayer::startElephantCar() { return takeOver(elephantCar_, kElephant); }
bool GameplayLayer::startChickenCar() { return takeOver(chickenCar_, kChicken); }

void GameplayLayer::didStopPropellerCarPowerup() { giveBack(propellerCar_, kPropeller); }
void GameplayLayer::didStopElephantCarPowerUp() { giveBack(elephantCar_, kElephant); }
void GameplayLayer::didStopChickenCarPowerUp() { giveBack(chickenCar_, kChicken); }

// This and the two methods below only pass the percent on; without a HUD it is dropped.
void GameplayLayer::updatePropellerProgress(float percent) {
    if (hud_) hud_->progressPropellerCarPowerToPercent(percent);
}
void GameplayLayer::updateElephantCarProgress(float percent) {
    if (hud_) hud_->progressElephantCarPowerToPercent(percent);
}
void GameplayLayer::updateChickenCarProgress(float percent) {
    if (hud_) hud_->progressChickenCarPowerToPercent(percent);
}

// Becomes true as soon as takeOver activates the vehicle, while the car itself stays active for
// another 0.2 seconds. A vehicle that was not made counts as inactive.
bool GameplayLayer::isAnyVehicleActive() const {
    return (propellerCar_ && propellerCar_->isActive()) || (elephantCar_ && elephantCar_->isActive()) ||
           (chickenCar_ && chickenCar_->isActive());
}

bool GameplayLayer::takeOver(VehicleAsset* vehicle, const VehicleRole& role) {
    if (isGameOver_ || !vehicle) return false;
    // The car stops rising as if the finger had been lifted.
    thrust_.y = 0.0f;
    // Picking up a powerup that is already running starts no second change: the car's reset is
    // called and the answer is false. True is returned only when a new change has begun.
    if ((car_->*role.isOn)()) {
        (car_->*role.reset)();
        return false;
    }
    SoundManager* sound = SoundManager::getInstance();
    if (hud_) hud_->hideShootButtons();
    sound->playTransformActivate(role.transformSound);
    if (role.startLoop) (sound->*role.startLoop)();
    // A running turbo ends with all its steps (hint, flame, particles, the
    // car's way back), not only by the speed reset below.
    if (car_->isTurboEnable()) {
        shouldStopTurboAcceleration();
        car_->disableTurbo();
    }
    clearTheWay();
    parkBulletsInFlight();
    // The place is set before the vehicle is activated, so it comes in where the car is and not
    // where it last stood.
    vehicle->setPosition(car_->getPosition());
    vehicle->setActive(true);
    vehicle->startTransformationAnim();
    // The reset comes before the trace at the end, which therefore records the speed the vehicle
    // starts with.
    car_->resetCurrentSpeed();
    if (hud_) hud_->progressSpeedToPercent(100.0f);
    (car_->*role.enable)();
    sound->stopMoveEffectSound();
    // The layer runs the delay, and the callback uses car_ afterwards, so the car must still exist
    // 0.2 seconds from now.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kHandOverSeconds),
        engine::CallFunc::create([this] {
            car_->setActive(false);
            car_->setVisible(false);
            car_->stopBottomCrashAnim();
        }),
    }));
    play_trace::vehicle(role.name, true);
    play_trace::powerup(role.hint, true, car_->getCurrentSpeed());
    return true;
}

void GameplayLayer::giveBack(VehicleAsset* vehicle, const VehicleRole& role) {
    // The hint is hidden first, so it goes away even when there is no vehicle to take back.
    hidePowerupHint(role.hint);
    if (!vehicle) return;
    vehicle->startBackTransformationAnim();
    SoundManager* sound = SoundManager::getInstance();
    // A run at distance 0.05 ends its vehicle without this sound; one at 0.5 plays it.
    if (travelledDistance_ > kLeastTravelForTransformSound) sound->playTransformDeActivate();
    if (role.stopLoop) (sound->*role.stopLoop)();
    // The callback holds a plain pointer, so the vehicle has to outlive the delay. The shoot
    // buttons that takeOver hid come back only here, together with the active car that a press
    // fires from.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kHandOverSeconds),
        engine::CallFunc::create([this, vehicle] {
            vehicle->hideAllBodyParties();
            car_->setActive(true);
            car_->setVisible(true);
            if (hud_) hud_->showShootButtons();
        }),
    }));
    // This does not wait for the callback: the way is cleared at once, before the car is active
    // again.
    clearTheWay();
    play_trace::vehicle(role.name, false);
}
