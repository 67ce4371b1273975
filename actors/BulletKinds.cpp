/*
 * Builds the bullet kinds on BulletAsset by adding a flight effect, a speed and a crash sound. The
 * smoke kinds share one path: initWithTrail creates the particle system, the base's setActive
 * starts it through the virtual startMoveAnim, and startCrashAnim stops it and calls the kind's
 * playExplosionSound. The red kind shows a key-frame sprite in place of smoke. A delayed effect is
 * one action, created at initialisation and run again on each activation.
 */
#include "actors/BulletKinds.h"

#include "actors/ActorParts.h"
#include "app/GameRandom.h"
#include "app/SoundManager.h"
#include "level/LevelCreation.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/effects/ParticleSystemQuad.h"

namespace {

// Seconds between a bullet's activation and its delayed effect.
constexpr float kTrailDelay = 0.1f;

// A delay, then the call: the flight effect of a bullet that still flies.
engine::Action* delayedLaunch(const std::function<void()>& show) {
    return engine::Sequence::create({engine::DelayTime::create(kTrailDelay), engine::CallFunc::create(show)});
}

} // namespace

// --- smoke trails ---------------------------------------------------------------

bool SmokeBulletAsset::initWithTrail(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                     const Trail& trail) {
    if (!BulletAsset::initWithName(name, assetFile, parent)) return false;
    setFlightSpeed(trail.speed);
    smoke_ = engine::ParticleSystemQuad::create(trail.file);
    // The base has already put the bullet under its parent, so a trail that cannot be created
    // takes it out again.
    if (!smoke_) {
        removeFromParent();
        return false;
    }
    smoke_->setPosition(getBulletSprite()->getPosition());
    // Keeps the new system from emitting before the first showSmoke.
    smoke_->stopSystem();
    // One below the bullet sprite's order, so the smoke is drawn behind it: 5 gives 4.
    addChild(smoke_, getBulletSprite()->getLocalZOrder() - 1);
    // Neither a crash nor parking stops this action, so it can still fire after either one. Both
    // hide the bullet sprite, and the check on it keeps the smoke from appearing then.
    if (trail.delayed) moveAction_ = delayedLaunch([this] {
        if (getBulletSprite()->isVisible()) showSmoke();
    });
    // Parking uses smoke_ unchecked, so it has to wait until the trail exists.
    setActive(false);
    return true;
}

void SmokeBulletAsset::setActive(bool active) {
    BulletAsset::setActive(active);
    // On activation the base call has already started the trail through startMoveAnim, so only
    // parking has work left.
    if (active) return;
    smoke_->stopSystem();
    smoke_->setVisible(false);
}

void SmokeBulletAsset::startCrashAnim() {
    BulletAsset::startCrashAnim();
    smoke_->setVisible(false);
    smoke_->stopSystem();
    playExplosionSound();
}

void SmokeBulletAsset::startMoveAnim() {
    // Called by the base's switch during initialisation, before the trail exists.
    if (!smoke_) return;
    // A trail without delay has no action and starts at once.
    if (!moveAction_) {
        showSmoke();
        return;
    }
    // The one action object is used again each time. A bullet parked and fired anew within 0.1 s
    // would still have it running, so it is stopped before it starts over.
    stopAllActions();
    runAction(moveAction_.get());
}

void SmokeBulletAsset::showSmoke() {
    smoke_->setVisible(true);
    // Starts the emission again after the stopSystem of the last parking or crash; making the node
    // visible would not bring new particles.
    smoke_->resetSystem();
}

// --- red ------------------------------------------------------------------------

RedBulletAsset* RedBulletAsset::createWithName(const std::string& name, const std::string& assetFile,
                                               engine::Node* parent) {
    return levelCreate<RedBulletAsset>(&RedBulletAsset::initWithName, name, assetFile, parent);
}

bool RedBulletAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!BulletAsset::initWithName(name, assetFile, parent)) return false;
    moveAnimSprite_ = requirePart(this, "MoveAnimSprite", assetFile);
    if (!moveAnimSprite_) {
        removeFromParent();
        return false;
    }
    // As with the smoke, the bullet may have crashed or been parked during the delay, so its
    // sprite is checked when the call fires, not when the action starts.
    moveAction_ = delayedLaunch([this] {
        if (!getBulletSprite()->isVisible()) return;
        moveAnimSprite_->setVisible(true);
        playPartAnimation(moveAnimSprite_, "BulletMoveAnim");
    });
    setActive(false);
    return true;
}

void RedBulletAsset::setActive(bool active) {
    BulletAsset::setActive(active);
    // The sprite is null until initWithName has found it, and an activation needs nothing here, as
    // startMoveAnim has run in the base call.
    if (active || !moveAnimSprite_) return;
    clearPartAnimation(moveAnimSprite_);
    moveAnimSprite_->setVisible(false);
}

void RedBulletAsset::startCrashAnim() {
    BulletAsset::startCrashAnim();
    moveAnimSprite_->setVisible(false);
    SoundManager::getInstance()->playRedBulletExplosionSound();
}

void RedBulletAsset::startMoveAnim() {
    // The action is built only after the sprite it shows has been found; until then an activation
    // has no effect to start.
    if (!moveAction_) return;
    stopAllActions();
    runAction(moveAction_.get());
}

// --- green ----------------------------------------------------------------------

GreenBulletAsset* GreenBulletAsset::createWithName(const std::string& name, const std::string& assetFile,
                                                   engine::Node* parent) {
    return levelCreate<GreenBulletAsset>(&GreenBulletAsset::initWithName, name, assetFile, parent);
}

bool GreenBulletAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    // The false leaves moveAction_ empty, so this smoke starts with the activation itself.
    return initWithTrail(name, assetFile, parent, Trail("Particles/cars/green-bullet-smoke.plist", 800.0f, false));
}

void GreenBulletAsset::startCrashAnim() {
    // The turn comes before the sound, as the other kinds' sound ends their hit.
    getCrashSprite()->setRotation(static_cast<float>(GameRandom::below(180)));
    SmokeBulletAsset::startCrashAnim();
}

void GreenBulletAsset::playExplosionSound() { SoundManager::getInstance()->playGreenBulletExplosionSound(); }

// --- blue -----------------------------------------------------------------------

BlueBulletAsset* BlueBulletAsset::createWithName(const std::string& name, const std::string& assetFile,
                                                 engine::Node* parent) {
    return levelCreate<BlueBulletAsset>(&BlueBulletAsset::initWithName, name, assetFile, parent);
}

bool BlueBulletAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    // 1000 replaces the base's 800, and true delays the smoke by 0.1 s.
    return initWithTrail(name, assetFile, parent, Trail("Particles/cars/blue-bullet-smoke.plist", 1000.0f, true));
}

void BlueBulletAsset::playExplosionSound() { SoundManager::getInstance()->playBlueBulletExplosionSound(); }

// --- automatic ------------------------------------------------------------------

AutomaticBulletAsset* AutomaticBulletAsset::createWithName(const std::string& name, const std::string& assetFile,
                                                           engine::Node* parent) {
    return levelCreate<AutomaticBulletAsset>(&AutomaticBulletAsset::initWithName, name, assetFile, parent);
}

bool AutomaticBulletAsset::initWithName(const std::string& name, const std::string& assetFile,
                                        engine::Node* parent) {
    return initWithTrail(name, assetFile, parent,
                         Trail("Particles/cars/automatic-bullet-smoke.plist", 1000.0f, true));
}

void AutomaticBulletAsset::setActive(bool active) {
    // Turns the bullet node itself back, which the base does not do: its parking resets only the
    // sprite's rotation. Coming before the base call, it is done when the trail starts; parking
    // leaves the node's turn as it is.
    if (active) setRotation(0.0f);
    SmokeBulletAsset::setActive(active);
}

void AutomaticBulletAsset::playExplosionSound() { SoundManager::getInstance()->playAutomaticBulletExplosionSound(); }
