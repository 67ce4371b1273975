/*
 * Declares the state behind a car and the calls that set it up, drive it, boost it and fire its
 * guns. The set-up calls store capacities and top speed and also refill the running values, so
 * they belong before driving. Base speed and bonus are stored apart and added when read, which
 * lets a boost end without working out the base again. Most powerup calls are thin fronts over one
 * array of states indexed by kind. Parts, pools and particle systems come from initWithName and
 * are used without null checks afterwards, so a car that failed to initialise must not be used.
 */
#pragma once

#include "actors/CarPowerups.h"
#include "app/GameTypes.h"
#include "level/LevelAsset.h"

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <string>

class BulletAsset;
class CarAssetDelegate;
class DriverAsset;
namespace engine {
class Action;
class ParticleSystem;
class Sprite;
}

// The player's car: the hull and its effect parts from the car's asset file,
// the driver riding on it, the gun with its two bullet pools, the driving
// values, the nine distance-limited powerups and the car's looks. Built by
// the garage's car builder; the play scene drives it and listens through
// CarAssetDelegate.
class CarAsset : public LevelAsset {
public:
    // Null, with an error line, when the asset file or one of its parts is missing.
    static CarAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                    const GunType& gunType);
    // Defined in the source file, because the types held by the reference members are just
    // forward-declared here.
    ~CarAsset() override;
    // False for a gun type outside the known range, or when parts, bullets or particles can't be
    // built. After a failed build the car has already left its parent.
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                              GunType gunType);
    // Called by the engine each frame once initWithName has scheduled it.
    void update(float dt) override;
    // Takes the car and its bullets (children of its parent) out of the tree.
    void removeWithBullets();

    // --- set-up, in the car builder's order ---------------------------------
    // A rider hidden when it is set (the default figure) stays hidden when the car's looks come back.
    void setDriverAsset(DriverAsset* driver);
    DriverAsset* getDriverAsset() const { return driver_; }
    // Also refills the air, so calling it in mid-drive gives a full tank.
    void setAirVolume(float volume);
    // Also recharges the battery to the new capacity.
    void setBatteryVolume(float volume);
    void setMotorSpeed(float speed) { motorSpeed_ = speed; }
    // Makes this the current speed at once and ends the turbo state and the bonus, through
    // resetCurrentSpeed.
    void setSpeed(float speed);
    void setBoatStartSpeed(float speed) { boatStartSpeed_ = speed; }
    // Replaces the 1.0 that initWithName sets, which stays in force when this is not called.
    void setMotorStrength(float strength) { motorStrength_ = strength; }
    // Used outside the automatic-bullets powerup; see getBulletRadius.
    void setBulletRadius(float radius) { bulletRadius_ = radius; }
    void setBulletQuantity(int quantity) { bulletQuantity_ = quantity; }
    // The previous gun leaves the hull; the new one rides above the hull's parts.
    void setGun(engine::Sprite* gun);
    // Null until setGun is called with a gun; the flash, the hiding of the hull and the gun swap
    // allow for that.
    engine::Sprite* getGun() const { return gun_; }

    // --- driving --------------------------------------------------------------
    void setCarAssetDelegate(CarAssetDelegate* delegate) { delegate_ = delegate; }
    // The hull's and the head's bodies follow; off also turns the shield's off.
    void setActive(bool active);
    // The value last given to setActive, false after initialisation.
    bool isActive() const { return active_; }
    // Restarts or stops the engine bubbles and remembers the choice; the speed is not changed
    // here.
    void setAcceleration(bool accelerating);
    bool isAccelerating() const { return accelerating_; }
    // The speed to move by: a base of 500 with a bonus of 150 gives 650.
    float getCurrentSpeed() const { return currentSpeed_ + bonusSpeed_; }
    // Sets the base without a cap and leaves the bonus alone, so getCurrentSpeed may return more
    // than was set here.
    void setCurrentSpeed(float speed) { currentSpeed_ = speed; }
    // What setCurrentSpeed set: the speed without a turbo's or a vehicle's bonus.
    float getBaseSpeed() const { return currentSpeed_; }
    // The top speed from set-up, which resetCurrentSpeed goes back to.
    float getSpeed() const { return speed_; }
    float getBoatStartSpeed() const { return boatStartSpeed_; }
    float getMotorSpeed() const { return motorSpeed_; }
    float getMotorStrength() const { return motorStrength_; }
    float getMoveForce() const { return 15.0f; }
    // Start speed over base speed, so the value falls as the car gets faster: 300 over 600 gives
    // 0.5. The bonus is left out. The base speed must not be zero, and it is zero until a speed is
    // set.
    float getTimeScale() const { return boatStartSpeed_ / currentSpeed_; }
    float getBonusSpeed() const { return bonusSpeed_; }
    // Top speed, no turbo, no bonus; effects and delegate untouched.
    void resetCurrentSpeed();

    float getAirVolume() const { return airVolume_; }
    float getBatteryVolume() const { return batteryVolume_; }
    float getCurrentAirVolume() const { return currentAirVolume_; }
    float getCurrentBatteryVolume() const { return currentBatteryVolume_; }
    // Capped at the capacity; below 0 is the caller's "empty".
    void setCurrentAirVolume(float volume);
    void setCurrentBatteryVolume(float volume);
    // Fills up to the capacity without touching the capacity itself.
    void resetCurrentAirVolume() { currentAirVolume_ = airVolume_; }
    void resetCurrentBatteryVolume() { currentBatteryVolume_ = batteryVolume_; }
    // Above zero after initialisation, because unusable configuration values give way to a default
    // of 120.
    float needAirInSeconds() const { return needAirInSeconds_; }
    // Works like the air value, with a default of 445.
    float needBatteryInSeconds() const { return needBatteryInSeconds_; }

    // Stored as a whole number and handed out as a float.
    float getBulletQuantity() const { return static_cast<float>(bulletQuantity_); }
    // 40 while the automatic-bullets powerup runs, otherwise the radius from set-up. It is worked
    // out at each call, so there is nothing to restore when the powerup ends.
    float getBulletRadius() const;
    const GunType& getGunType() const { return gunType_; }
    engine::Node* getBoatSprite() const { return boatSprite_; }
    float getTurboScreenShakeOffset() const { return turboScreenShakeOffset_; }
    // A flag kept for the caller; setting it fires nothing by itself.
    void setBulletsRunning(bool running) { bulletsRunning_ = running; }
    bool isBulletsRunning() const { return bulletsRunning_; }

    // --- powerups: enable starts the count, reset restarts it, disable
    // notifies the delegate (turbo's after its effects) and ends it ---------
    bool isAnyPowerupEnalable() const;
    // Read access to one state, for callers that need the distances too. The kind must be below
    // kCarPowerupCount, as the index isn't checked.
    const CarPowerupState& powerup(CarPowerup kind) const { return powerups_[kind]; }

    void enableTurbo();
    void disableTurbo();
    bool isTurboEnable() const { return powerups_[kCarTurbo].enabled; }
    void resetTurbo() { resetPowerup(kCarTurbo); }
    // Changes just the length of the run; the distance already covered stays as it is.
    void setTotalTurboDistance(float distance) { powerups_[kCarTurbo].totalDistance = distance; }

    // The magnet, like the two coin powerups, uses the shared enable and disable helpers directly.
    void enableMagnet() { enablePowerup(kCarMagnet); }
    void disableMagnet() { disablePowerup(kCarMagnet); }
    bool isMagnetEnable() const { return powerups_[kCarMagnet].enabled; }
    void resetMagnet() { resetPowerup(kCarMagnet); }
    void setTotalMagnetDistance(float distance) { powerups_[kCarMagnet].totalDistance = distance; }

    // Enabling and disabling the shield have functions of their own instead of the plain helpers.
    void enableShield();
    void disableShield();
    bool isShieldEnable() const { return powerups_[kCarShield].enabled; }
    void resetShield() { resetPowerup(kCarShield); }
    void setTotalShieldDistance(float distance) { powerups_[kCarShield].totalDistance = distance; }

    void enableDoubleCoins() { enablePowerup(kCarDoubleCoins); }
    void disableDoubleCoins() { disablePowerup(kCarDoubleCoins); }
    bool isDoubleCoinsEnabled() const { return powerups_[kCarDoubleCoins].enabled; }
    void resetDoubleCoins() { resetPowerup(kCarDoubleCoins); }
    void setTotalDoubleCoinsDistance(float distance) { powerups_[kCarDoubleCoins].totalDistance = distance; }

    void enableBulletsPowerUp() { enablePowerup(kCarAutomaticBullets); }
    // Starting this powerup needs just the shared helper, while its end has a function of its own.
    void disableBulletsPowerUp();
    // Also decides which radius getBulletRadius returns.
    bool isBulletsPowerUpEnabled() const { return powerups_[kCarAutomaticBullets].enabled; }
    void resetBulletsPowerUp() { resetPowerup(kCarAutomaticBullets); }
    void setTotalBulletsPowerUpDistance(float distance) { powerups_[kCarAutomaticBullets].totalDistance = distance; }

    void enable4xPowerUp() { enablePowerup(kCarFourfoldCoins); }
    void disable4xPowerUp() { disablePowerup(kCarFourfoldCoins); }
    bool is4xPowerUpEnabled() const { return powerups_[kCarFourfoldCoins].enabled; }
    void reset4xPowerUp() { resetPowerup(kCarFourfoldCoins); }
    void setTotal4xPowerUpDistance(float distance) { powerups_[kCarFourfoldCoins].totalDistance = distance; }

    // The three vehicles share enableVehicle and differ in the speed passed to it: 650 here, 550
    // for the elephant and 600 for the chicken.
    void enablePropellerCar() { enableVehicle(kCarPropeller, 650.0f); }
    void disablePropellerCar() { disableVehicle(kCarPropeller); }
    bool isPropellerCarEnable() const { return powerups_[kCarPropeller].enabled; }
    void resetPropellerCar() { resetPowerup(kCarPropeller); }
    void setTotalPropellerCarPowerUpDistance(float distance) { powerups_[kCarPropeller].totalDistance = distance; }

    void enableElephantCar() { enableVehicle(kCarElephant, 550.0f); }
    void disableElephantCar() { disableVehicle(kCarElephant); }
    bool isElephantCarEnable() const { return powerups_[kCarElephant].enabled; }
    void resetElephantCar() { resetPowerup(kCarElephant); }
    void setTotalElephantCarPowerUpDistance(float distance) { powerups_[kCarElephant].totalDistance = distance; }

    void enableChickenCar() { enableVehicle(kCarChicken, 600.0f); }
    void disableChickenCar() { disableVehicle(kCarChicken); }
    bool isChickenCarEnable() const { return powerups_[kCarChicken].enabled; }
    void resetChickenCar() { resetPowerup(kCarChicken); }
    void setTotalChickenCarPowerUpDistance(float distance) { powerups_[kCarChicken].totalDistance = distance; }

    // --- effects ------------------------------------------------------------
    void startAirAnim();
    // Can be called when the effect isn't running; it then just hides a hidden sprite.
    void stopAirAnim();
    void startElectricityAnim();
    // Brings back the hull, the gun, the driver and the bubbles.
    void stopElectricityAnim();
    void startBottomCrashAnim();
    void stopBottomCrashAnim();
    void startBombCrashAnim();
    // Hides the explosion alone; the hull stays hidden.
    void stopBombCrashAnim();
    void startElectricityCrashAnim();
    void stopElectricityCrashAnim();
    void startShieldCrashAnimAtPoint(const engine::Vec2& worldPoint);
    // Tilts hull and head by the car's vertical velocity.
    void animWithVelocity(float velocity);
    bool isAirAnimRunning() const { return airAnimRunning_; }
    bool isElectricityAnimRunning() const { return electricityAnimRunning_; }
    bool isBottomCrashRunning() const { return bottomCrashRunning_; }

    // --- screens without physics --------------------------------------------
    void prepareForMenu();
    // Removes the bodies of the hull, the driver's head, the bullets in both pools and the lower
    // shield.
    void removeBody();

    // --- firing ---------------------------------------------------------------
    void startFireAnim();
    // The first parked bullet of the pool, launched from the car; null when none is parked.
    BulletAsset* fireBullet();
    // Draws on a pool of its own, so automatic fire can't use up the gun's bullets.
    BulletAsset* fireAutomaticBullet();
    // Holds parked and flying bullets alike, so test isActive before treating one as in flight.
    // The pool is empty after removeWithBullets.
    const engine::RefVector<BulletAsset>& getBullets() const { return bullets_; }
    const engine::RefVector<BulletAsset>& getAutomaticBullets() const { return automaticBullets_; }

    // Looks a child up by its name in the asset file, such as "boat" or "propeller".
    engine::Node* part(const std::string& name) const;
    engine::ParticleSystem* getOnParticles() const { return onParticles_; }
    engine::ParticleSystem* getOffParticles() const { return offParticles_; }
    // The index must be 0, 1 or 2; it isn't checked.
    engine::ParticleSystem* getTurboParticles(int index) const { return turboParticles_[index]; }
    engine::Sprite* getFireSprite() const { return fireSprite_; }

private:
    // Must succeed before the other build steps, which rely on the pointers it fills.
    bool findParts(const std::string& assetFile);
    bool buildPools(engine::Node* parent);
    // Needs the two marker nodes from findParts and a checked gun type.
    bool buildParticles();
    void buildFireAction();
    void readConsumption();

    void enablePowerup(CarPowerup kind);
    void disablePowerup(CarPowerup kind);
    // Clears the distance run and leaves enabled and totalDistance alone, so it restarts a running
    // powerup but doesn't switch one on.
    void resetPowerup(CarPowerup kind) { powerups_[kind].distanceRun = 0.0f; }
    void enableVehicle(CarPowerup kind, float vehicleSpeed);
    void disableVehicle(CarPowerup kind);
    void runDisable(CarPowerup kind);
    void notifyProgress(CarPowerup kind) const;
    void rampTurbo(float step);
    void stopTurboLooks();

    // Covers the background, the gun and the driver. The hull sprite is left to the callers, which
    // hide it by opacity or by visibility.
    void showHullParts(bool shown);
    // Swaps between the normal car and the electric shock look.
    void setShocked(bool shocked);
    void stopEngineBubbles();
    // The search shared by both pools; null when no bullet is parked.
    BulletAsset* launchFrom(const engine::RefVector<BulletAsset>& pool);

    // A plain pointer that keeps nothing alive, so the driver must outlive its use here or be set
    // to null.
    DriverAsset* driver_ = nullptr;
    // Whether the driver was visible when it was set; showHullParts doesn't reveal one that was
    // hidden then.
    bool driverShown_ = false;
    CarAssetDelegate* delegate_ = nullptr;
    // Runs while the car accelerates, unlike offParticles_, which is independent of acceleration.
    engine::ParticleSystem* onParticles_ = nullptr;
    engine::ParticleSystem* offParticles_ = nullptr;
    // Forward 1, forward 2, back.
    engine::ParticleSystem* turboParticles_[3] = {nullptr, nullptr, nullptr};
    bool active_ = false;
    // Parent of the gun and the flash, which therefore follow its tilt. The background is turned
    // separately.
    engine::Node* boatSprite_ = nullptr;
    engine::Node* boatBackground_ = nullptr;
    engine::Node* propellerSprite_ = nullptr;
    engine::Node* airAnimSprite_ = nullptr;
    engine::Node* electricityAnimSprite_ = nullptr;
    engine::Node* waterSmokeSprite_ = nullptr;
    engine::Node* bombCrashSprite_ = nullptr;
    engine::Node* electricCrashSprite_ = nullptr;
    engine::Node* turboBustSprite_ = nullptr;
    engine::Node* shieldUpSprite_ = nullptr;
    engine::Node* shieldDownSprite_ = nullptr;
    engine::Node* shieldCrashSprite_ = nullptr;
    engine::Node* particleNode_ = nullptr;
    engine::Node* turboForwardParticleNode_ = nullptr;
    engine::Sprite* gun_ = nullptr;
    engine::Sprite* fireSprite_ = nullptr;
    // Held by reference so that one action can serve shot after shot. Its callback captures the
    // car, so it must not run after the car is gone.
    engine::RefPtr<engine::Action> fireAction_;
    engine::RefVector<BulletAsset> bullets_;
    engine::RefVector<BulletAsset> automaticBullets_;
    // Used for getTimeScale, not as the speed the car begins with: setSpeed starts it at top
    // speed.
    float boatStartSpeed_ = 0.0f;
    float speed_ = 0.0f;
    float batteryVolume_ = 0.0f;
    float airVolume_ = 0.0f;
    float needAirInSeconds_ = 0.0f;
    float needBatteryInSeconds_ = 0.0f;
    // The base speed, without bonusSpeed_.
    float currentSpeed_ = 0.0f;
    float currentBatteryVolume_ = 0.0f;
    float currentAirVolume_ = 0.0f;
    float motorStrength_ = 0.0f;
    float motorSpeed_ = 0.0f;
    float bulletRadius_ = 0.0f;
    int bulletQuantity_ = 0;
    // These three flags make a repeated start call do nothing until the matching stop.
    bool electricityAnimRunning_ = false;
    bool airAnimRunning_ = false;
    bool bottomCrashRunning_ = false;
    bool accelerating_ = false;
    // One value for the turbo and the vehicles, so they don't each add a bonus of their own.
    float bonusSpeed_ = 0.0f;
    float turboScreenShakeOffset_ = 0.0f;
    // One entry per CarPowerup value, which is used as the index.
    CarPowerupState powerups_[kCarPowerupCount];
    bool bulletsRunning_ = false;
    // Set once the range check has passed; it picks the bullet kind and the engine bubbles.
    GunType gunType_ = kGunRedBullets;
};
