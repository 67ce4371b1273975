/*
 * Builds a car from its asset file and handles its set-up values, body switches and gun.
 * initWithName checks the gun type, finds the named parts, fills two bullet pools and attaches the
 * particle systems; a failure on the way takes the car and the bullets made so far out of the
 * tree. The parts have to come first, because the particle and activation steps use them. Bullets
 * are created once and reused: firing looks for one that is not active and places it by the car.
 * Setting a capacity or the top speed also resets the matching running value.
 */
#include "actors/CarAsset.h"

#include "actors/ActorParts.h"
#include "actors/BulletKinds.h"
#include "actors/DriverAsset.h"
#include "level/LevelCreation.h"
#include "platform/ConfigManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

// Z-orders among the hull's children: the muzzle flash at 5 draws over the gun at 4.
constexpr int kGunZOrder = 4;
constexpr int kFireZOrder = 5;
// Counts among the children of the car's parent, not of the hull, since bullets are added there.
constexpr int kBulletZOrder = 2;
constexpr int kAutomaticBulletCount = 10;
// Added to the car's own position at launch: a car at (100, 200) puts the bullet at (100, 192).
const engine::Vec2 kMuzzleOffset(0, -8);

// The gun's pool and engine bubbles of each gun type.
struct GunKit {
    // Size of the gun's pool, which is also the limit on its bullets in flight at one time.
    int count;
    // Serves as the node name and, with ".lvasset" added, as the asset file name.
    const char* name;
    // One pointer type for the three gun kinds, so buildPools needs no switch on the gun type.
    BulletAsset* (*create)(const std::string&, const std::string&, engine::Node*);
    const char* onParticles;
    const char* offParticles;
};

// The kinds' createWithName functions return different pointer types and so don't fit one function
// pointer; this wrapper converts the result to BulletAsset*.
template <class Kind>
BulletAsset* createBullet(const std::string& name, const std::string& file, engine::Node* parent) {
    return Kind::createWithName(name, file, parent);
}

// Indexed directly by gunType_, so the rows must stay in the order of the GunType values. Type 1,
// for example, takes the second row and gets 50 bullets where the others get 10.
const GunKit kGunKits[] = {
    {10, "RedBulletAsset", &createBullet<RedBulletAsset>, "Particles/cars/Yellow-ON.plist",
     "Particles/cars/Yellow-OF.plist"},
    {50, "GreenBulletAsset", &createBullet<GreenBulletAsset>, "Particles/cars/Green-ON.plist",
     "Particles/cars/Green-OF.plist"},
    {10, "BlueBulletAsset", &createBullet<BlueBulletAsset>, "Particles/cars/Orange-ON.plist",
     "Particles/cars/Orange-OF.plist"},
};

// A positive number from the remote configuration's "Details"; anything
// else (absent, zero, negative, not a number) keeps the fallback.
float positiveDetail(const engine::ValueMap& details, const char* key, float fallback) {
    const auto found = details.find(key);
    if (found == details.end()) return fallback;
    const engine::Value& value = found->second;
    // Containers and null hold no single number, so they are turned away before asFloat is asked
    // for one.
    if (value.getType() == engine::Value::Type::MAP || value.getType() == engine::Value::Type::VECTOR ||
        value.getType() == engine::Value::Type::INT_KEY_MAP || value.isNull())
        return fallback;
    const float number = value.asFloat();
    // The finite test is needed besides the comparison, because infinity is also greater than 0.
    return std::isfinite(number) && number > 0.0f ? number : fallback;
}

// The system becomes a child of the car, not of the marker. The marker's position is therefore
// read as a position in the car's space, which holds for a marker directly under the car. Null
// when the file gives no system; buildParticles checks for that.
engine::ParticleSystem* particlesAt(const char* file, engine::Node* marker, const engine::Vec2& offset,
                                    engine::Node* car) {
    engine::ParticleSystem* system = engine::ParticleSystemQuad::create(file);
    if (!system) return nullptr;
    system->setPosition(marker->getPosition() + offset);
    car->addChild(system, marker->getLocalZOrder());
    return system;
}

} // namespace

CarAsset* CarAsset::createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                   const GunType& gunType) {
    // The gun type travels through levelCreate to initWithName along with the three usual
    // arguments.
    return levelCreate<CarAsset>(&CarAsset::initWithName, name, assetFile, parent, gunType);
}

// Defined here, where the bullet and action types held by the members are complete; the header
// just declares them.
CarAsset::~CarAsset() = default;

bool CarAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                            GunType gunType) {
    // Guards the index into kGunKits, so it has to run before buildPools and buildParticles.
    if (gunType < kGunRedBullets || gunType > kGunHomingRocket) {
        engine::log("ERROR: car %s has no gun of type %d", name.c_str(), static_cast<int>(gunType));
        return false;
    }
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    gunType_ = gunType;
    // The order matters: buildParticles reads the marker nodes that findParts fills in. The ||
    // stops at the first failure, so later steps don't run on null parts.
    if (!findParts(assetFile) || !buildPools(parent) || !buildParticles()) {
        removeWithBullets();
        return false;
    }
    buildFireAction();
    // Switches off the hull's and the shield's bodies, so it must follow findParts. No driver is
    // set yet; the null check in setActive covers that.
    setActive(false);
    // Lets a change of the car's opacity carry on to its children.
    setCascadeOpacityEnabled(true);
    motorStrength_ = 1.0f;
    scheduleUpdate();
    readConsumption();
    return true;
}

// Fills the part pointers and puts the effects into their resting state. The flash frame is looked
// up even when a part is missing, so its absence is logged in the same run. No part is touched
// until both checks have passed, because a missing one may have left its pointer null.
bool CarAsset::findParts(const std::string& assetFile) {
    const bool complete = requireParts(this, assetFile,
                                       {{"boat", &boatSprite_},
                                        {"boat-bg", &boatBackground_},
                                        {"propeller", &propellerSprite_},
                                        {"AirAnim", &airAnimSprite_},
                                        {"ElectricityAnim", &electricityAnimSprite_},
                                        {"WaterSmoke", &waterSmokeSprite_},
                                        {"crashed-bomb", &bombCrashSprite_},
                                        {"electric-crash", &electricCrashSprite_},
                                        {"shild-anim-up", &shieldUpSprite_},
                                        {"shild-anim-down", &shieldDownSprite_},
                                        {"shild-crash", &shieldCrashSprite_},
                                        {"TurboBust", &turboBustSprite_},
                                        {"ParticleNode", &particleNode_},
                                        {"TurboForwardParticleNode", &turboForwardParticleNode_}});
    fireSprite_ = engine::Sprite::createWithSpriteFrameName("bullet-fire-texture");
    if (!fireSprite_) engine::log("ERROR: car asset %s: the frame \"bullet-fire-texture\" is not loaded",
                                  assetFile.c_str());
    if (!complete || !fireSprite_) return false;

    for (engine::Node* effect : {airAnimSprite_, electricityAnimSprite_, waterSmokeSprite_, shieldUpSprite_,
                                 shieldDownSprite_, shieldCrashSprite_, bombCrashSprite_, electricCrashSprite_,
                                 turboBustSprite_})
        effect->setVisible(false);
    bombCrashSprite_->setScale(2.0f);
    electricCrashSprite_->setScale(2.0f);
    // Hiding the sprite doesn't halt its animation, so that is stopped separately.
    setPartAnimationRunning(turboBustSprite_, false);

    fireSprite_->setScale(0.0f);
    fireSprite_->setVisible(false);
    // As a child of the hull, the flash moves and tilts with it and shares the gun's coordinates.
    boatSprite_->addChild(fireSprite_, kFireZOrder);
    return true;
}

// Bullets are added to the car's parent, so they fly on without following the car's movement. On
// failure the bullets made so far stay in the pools, where removeWithBullets finds them.
bool CarAsset::buildPools(engine::Node* parent) {
    const GunKit& kit = kGunKits[gunType_];
    const std::string gunFile = std::string(kit.name) + ".lvasset";
    for (int i = 0; i < kit.count; ++i) {
        BulletAsset* bullet = kit.create(kit.name, gunFile, parent);
        if (!bullet) return false;
        bullet->setLocalZOrder(kBulletZOrder);
        bullets_.pushBack(bullet);
    }
    // This pool is the same for the three guns and is filled whatever the gun type.
    for (int i = 0; i < kAutomaticBulletCount; ++i) {
        BulletAsset* bullet =
            AutomaticBulletAsset::createWithName("AutomaticBulletAsset", "AutomaticBulletAsset.lvasset", parent);
        if (!bullet) return false;
        bullet->setLocalZOrder(kBulletZOrder);
        automaticBullets_.pushBack(bullet);
    }
    return true;
}

bool CarAsset::buildParticles() {
    const GunKit& kit = kGunKits[gunType_];
    onParticles_ = particlesAt(kit.onParticles, particleNode_, engine::Vec2(), this);
    offParticles_ = particlesAt(kit.offParticles, particleNode_, engine::Vec2(), this);
    turboParticles_[0] = particlesAt("Particles/cars/turbo-forward-bubbles-01.plist", turboForwardParticleNode_,
                                     engine::Vec2(7, 0), this);
    turboParticles_[1] = particlesAt("Particles/cars/turbo-forward-bubbles-02.plist", turboForwardParticleNode_,
                                     engine::Vec2(2, 0), this);
    turboParticles_[2] =
        particlesAt("Particles/cars/turbo-back-bubbles-01.plist", particleNode_, engine::Vec2(), this);
    for (engine::ParticleSystem* turbo : turboParticles_) {
        if (!turbo) return false;
        // Grouped particles move along with their emitter, so the turbo bubbles keep up with the
        // car instead of staying behind in the water.
        turbo->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
        // A new system emits at once, so the turbo effects are silenced until they are wanted.
        turbo->stopSystem();
    }
    // The turbo systems were checked in the loop; these two are checked here.
    return onParticles_ && offParticles_;
}

// The flash grows to 3 times its size while fading in for 0.125 s, then to 4 times while fading
// out for 0.15 s, 0.275 s in total. The closing callback hides the sprite, which is what lets
// startFireAnim run again.
void CarAsset::buildFireAction() {
    fireAction_ = engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.125f, 3.0f), engine::FadeTo::create(0.125f, 255)}),
         engine::Spawn::create({engine::ScaleTo::create(0.15f, 4.0f), engine::FadeTo::create(0.15f, 0)}),
         engine::CallFunc::create([this] { fireSprite_->setVisible(false); })});
}

// Read once during initialisation, so a later change of the configuration doesn't reach this car.
void CarAsset::readConsumption() {
    const engine::ValueMap details = ConfigManager::sharedConfigManager()->getDetails();
    needAirInSeconds_ = positiveDetail(details, "NeedAirInSeconds", 120.0f);
    needBatteryInSeconds_ = positiveDetail(details, "NeedBatteryInSeconds", 445.0f);
}

// Bullets are siblings of the car, so removing the car alone would leave them in the scene. The
// car goes last: that call may release it, and no member is used afterwards.
void CarAsset::removeWithBullets() {
    for (const engine::RefVector<BulletAsset>* pool : {&bullets_, &automaticBullets_})
        for (std::size_t i = 0; i < pool->size(); ++i) pool->at(i)->removeFromParent();
    bullets_.clear();
    automaticBullets_.clear();
    removeFromParent();
}

// --- set-up and driving values ---------------------------------------------------

void CarAsset::setDriverAsset(DriverAsset* driver) {
    driver_ = driver;
    // Remembered now, because showHullParts later hides the driver and could not tell from its
    // visibility whether it was meant to be shown.
    driverShown_ = driver && driver->isVisible();
}

void CarAsset::setAirVolume(float volume) {
    // Sets the capacity and fills the tank to it.
    airVolume_ = volume;
    resetCurrentAirVolume();
}

void CarAsset::setBatteryVolume(float volume) {
    batteryVolume_ = volume;
    resetCurrentBatteryVolume();
}

void CarAsset::setSpeed(float speed) {
    speed_ = speed;
    resetCurrentSpeed();
}

// bonusSpeed_ is shared by the turbo and the vehicles, so clearing it drops a vehicle's bonus too.
void CarAsset::resetCurrentSpeed() {
    currentSpeed_ = speed_;
    powerups_[kCarTurbo].enabled = false;
    bonusSpeed_ = 0.0f;
}

// With a capacity of 100, 130 becomes 100 while -2 is stored as it is.
void CarAsset::setCurrentAirVolume(float volume) { currentAirVolume_ = std::min(volume, airVolume_); }

void CarAsset::setCurrentBatteryVolume(float volume) { currentBatteryVolume_ = std::min(volume, batteryVolume_); }

float CarAsset::getBulletRadius() const { return isBulletsPowerUpEnabled() ? 40.0f : bulletRadius_; }

void CarAsset::setGun(engine::Sprite* gun) {
    // Without this test, setting the same gun again would first remove it from the hull and might
    // release it.
    if (gun == gun_) return;
    if (gun_) gun_->removeFromParent();
    gun_ = gun;
    if (gun_) boatSprite_->addChild(gun_, kGunZOrder);
}

engine::Node* CarAsset::part(const std::string& name) const { return getChildNodeWithName(name); }

void CarAsset::setActive(bool active) {
    active_ = active;
    // Turning the car on leaves the shield's body alone; turning it off takes that body along.
    setPartBodyActive(boatSprite_, active);
    if (driver_) setPartBodyActive(driver_->getHead(), active);
    if (!active) setPartBodyActive(shieldDownSprite_, false);
}

void CarAsset::setAcceleration(bool accelerating) {
    // Kept so that stopElectricityAnim knows whether to restart these bubbles after a shock.
    accelerating_ = accelerating;
    if (accelerating)
        onParticles_->resetSystem();
    else
        onParticles_->stopSystem();
}

// --- screens without physics -----------------------------------------------------

void CarAsset::prepareForMenu() {
    stopEngineBubbles();
    // Stops the propeller's animation as well, for a car that is just on display.
    clearPartAnimation(propellerSprite_);
}

// The driver's head and the bullets have bodies of their own, so removing the hull's alone would
// not be enough.
void CarAsset::removeBody() {
    removePartBody(boatSprite_);
    if (driver_) removePartBody(driver_->getHead());
    for (const engine::RefVector<BulletAsset>* pool : {&bullets_, &automaticBullets_})
        for (std::size_t i = 0; i < pool->size(); ++i) removePartBody(pool->at(i)->getBulletSprite());
    removePartBody(shieldDownSprite_);
}

// --- firing ----------------------------------------------------------------------

void CarAsset::startFireAnim() {
    // A flash still showing is left to finish, so rapid fire doesn't restart it at each shot.
    if (fireSprite_->isVisible()) return;
    // With a gun at (10, 40) the flash sits at (10, 8); without a gun it is placed 32 below the
    // hull's origin.
    fireSprite_->setPosition((gun_ ? gun_->getPosition() : engine::Vec2()) + engine::Vec2(0, -32));
    fireSprite_->setScale(0.0f);
    fireSprite_->setOpacity(0);
    fireSprite_->setVisible(true);
    // The one stored action is reused for each flash, so it must be off the sprite before it runs
    // again.
    fireSprite_->stopAllActions();
    fireSprite_->runAction(fireAction_.get());
}

BulletAsset* CarAsset::fireBullet() { return launchFrom(bullets_); }

BulletAsset* CarAsset::fireAutomaticBullet() { return launchFrom(automaticBullets_); }

// Takes the first inactive bullet in pool order. Null means that the whole pool is in flight, and
// callers must expect it. Car and bullets share a parent, so the car's position can be used
// without conversion.
BulletAsset* CarAsset::launchFrom(const engine::RefVector<BulletAsset>& pool) {
    for (std::size_t i = 0; i < pool.size(); ++i) {
        BulletAsset* bullet = pool.at(i);
        if (bullet->isActive()) continue;
        bullet->setActive(true);
        bullet->setPosition(getPosition() + kMuzzleOffset);
        return bullet;
    }
    return nullptr;
}
