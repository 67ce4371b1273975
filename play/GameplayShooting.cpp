/*
 * Fires the car's guns, flies the bullets and takes them out of play. A press goes to startFire,
 * which spends one shot on the current gun or, with the bullets powerup, only starts a burst that
 * updateCharacterBullets fires over the next frames. A fired bullet gets a direction, perhaps a
 * target, and joins flightList_; updateCharacterBullets moves what is in that list until the
 * bullet is parked. The car may have no bullet to give, and then nothing joins the list.
 */
#include "play/SubmarineLayer.h"

#include "play/BulletAiming.h"

#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "app/SoundManager.h"
#include "level/LevelSprite.h"

#include "engine/base/Trace.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

namespace {

// The game has always turned the boat's tilt with 3.14 for pi.
constexpr float kTiltPi = 3.14f;
constexpr float kHomingRocketLead = 200.0f;
constexpr float kAutoFireInterval = 0.05f;
// A burst fires at least this many shots, targets or not.
constexpr int kAutoFireLeastShots = 5;
constexpr float kPelletFallPerSecond = 1.5f;

// The volley's fan, not normalised: the pellets also fly 1.1 to 1.4 times their speed.
const engine::Vec2 kVolley[] = {{1.1f, 0.3f}, {1.2f, 0.4f}, {1.3f, 0.5f}, {1.0f, 0.45f}, {1.1f, 0.55f}};

bool bodyOn(const engine::Node* node) {
    // A node without a body counts as off, the same as one whose body is disabled.
    const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(node);
    return body && body->IsEnabled();
}

} // namespace

void GameplayLayer::shootItemPressed() { startFire(); }

void GameplayLayer::startFire() {
    if (!car_) return;
    // With the powerup a press costs no shot. Pressing during a burst sets its count back to 0,
    // which makes it longer.
    if (car_->isBulletsPowerUpEnabled()) {
        autoFireCount_ = 0;
        autoFireTimer_ = 0.0f;
        car_->setBulletsRunning(true);
        return;
    }
    SoundManager* sound = SoundManager::getInstance();
    if (shotsLeft_ <= 0) {
        sound->playNoBulletSound();
        return;
    }
    if (isGameOver_) return;
    --shotsLeft_;
    if (hud_) hud_->setBulletQuantity(shotsLeft_);
    car_->startFireAnim();
    // The growth of the list is what the trace reports as fired: 1 for a rocket, up to 5 for the
    // shotgun, 0 when no bullet was free although the shot is spent.
    const std::size_t inFlight = flightList_.size();
    switch (car_->getGunType()) {
    case kGunRedBullets:
        fireRocket(nullptr);
        sound->playRocketSound();
        break;
    case kGunHomingRocket:
        fireProgramRocket();
        sound->playProgramRocketSound();
        break;
    case kGunShotgun:
        fireShotGun();
        sound->playShotgunSound();
        break;
    }
    engine::trace::Event("play.shot")
        .field("gun", static_cast<int>(car_->getGunType()))
        .field("fired", static_cast<int>(flightList_.size() - inFlight))
        .field("left", shotsLeft_);
}

void GameplayLayer::fireRocket(BulletAsset* bullet) {
    if (!bullet) bullet = car_->fireBullet();
    // Every bullet of the gun is in flight: the press has spent its shot.
    if (!bullet) return;
    float tilt = car_->getBoatSprite()->getRotation();
    // A tilt of 30 gives about 0.523 radians and a direction of about (0.87, -0.50). Rotation
    // grows clockwise while y grows upward, hence the minus on the sine.
    float a = tilt * kTiltPi / 180.0f;
    bullet->setBulletRotation(tilt);
    bullet->setDirection({std::cos(a), -std::sin(a)});
    bullet->setRotation(0.0f);
    flightList_.pushBack(bullet);
}

void GameplayLayer::fireShotGun() {
    for (const engine::Vec2& direction : kVolley) {
        BulletAsset* bullet = car_->fireBullet();
        // An exhausted pool fires as many pellets as it has free.
        if (!bullet) return;
        bullet->setDirection(direction);
        flightList_.pushBack(bullet);
    }
}

void GameplayLayer::fireProgramRocket() {
    BulletAsset* bullet = car_->fireBullet();
    if (!bullet) return;
    // A bullet starting at x 150 looks for targets with 350 as the least x.
    aimOrFlyStraight(bullet, bullet->getPositionX() + kHomingRocketLead);
}

void GameplayLayer::automaticFireProgramRocket() {
    BulletAsset* bullet = car_->fireAutomaticBullet();
    if (!bullet) return;
    car_->startFireAnim();
    SoundManager::getInstance()->playAutomaticRocketSound();
    aimOrFlyStraight(bullet, car_->getPositionX());
}

void GameplayLayer::aimOrFlyStraight(BulletAsset* bullet, float minTargetX) {
    LevelSprite* target = nearestTarget(enemies_, bullet->getPosition(), minTargetX);
    // The bullet in hand is passed on, so fireRocket does not draw a second one from the car.
    if (!target) {
        fireRocket(bullet);
        return;
    }
    bullet->setBulletRotation(0.0f);
    bullet->setDirection({1.0f, 0.0f});
    bullet->setTarget(target);
    target->setTarget(true);
    flightList_.pushBack(bullet);
}

void GameplayLayer::parkBullet(BulletAsset* bullet) {
    bullet->setActive(false);
    flightList_.eraseObject(bullet);
}

void GameplayLayer::parkBulletsInFlight() {
    // parkBullet would erase from the list while it is being walked, so the list is cleared in one
    // go afterwards.
    for (BulletAsset* bullet : flightList_) bullet->setActive(false);
    flightList_.clear();
}

void SubmarineLayer::runAutomaticBurst(float dt) {
    autoFireTimer_ += dt;
    if (autoFireTimer_ <= kAutoFireInterval) return;
    // Going back to 0 drops the remainder, so a call fires one shot at most. With frames of 0.02
    // seconds the timer reads 0.02, 0.04, 0.06 and fires on the third.
    autoFireTimer_ = 0.0f;
    // With nothing ahead the burst makes five tries and ends at the sixth tick. A try counts even
    // when the car has no bullet free.
    if (!hasTargetAhead(enemies_, car_->getPositionX()) && autoFireCount_ >= kAutoFireLeastShots) {
        car_->setBulletsRunning(false);
        return;
    }
    ++autoFireCount_;
    automaticFireProgramRocket();
}

void SubmarineLayer::updateCharacterBullets(float dt) {
    if (!car_) return;
    // Runs before the list is copied, so a bullet fired now already moves in this frame.
    if (car_->isBulletsRunning()) runAutomaticBurst(dt);
    bool pelletsFall = car_->getGunType() == kGunShotgun && !car_->isBulletsPowerUpEnabled();
    float worldStep = car_->getCurrentSpeed() * dt;
    // A copy: bullets leave the list while it is walked, and each is handled once.
    engine::RefVector<BulletAsset> flying = flightList_;
    for (BulletAsset* bullet : flying) {
        if (!bullet->isActive()) continue;
        engine::Vec2 position = bullet->getPosition();
        engine::Vec2 direction = bullet->getDirection();
        float step = bullet->getSpeed() * dt;
        engine::Node* target = bullet->getTarget();
        if (bullet->wasCrashed()) {
            position.x -= worldStep;
        } else if (target && target->isVisible()) {
            // A visible target whose body is off ends the bullet's flight. A hidden target does
            // not: the bullet then flies on along its last direction.
            if (!bodyOn(target)) {
                parkBullet(bullet);
                continue;
            }
            engine::Vec2 w = target->getParent()->convertToWorldSpace(target->getPosition());
            direction = steerToward(direction, position, w, dt);
            bullet->setDirection(direction);
            position += direction * step;
            bullet->setRotation(-std::atan2(w.y - position.y, w.x - position.x) * 180.0f / std::numbers::pi_v<float>);
        } else if (pelletsFall) {
            // The pellet moves first and bends afterwards. A direction with y 0.3 is level after
            // 0.2 seconds and then falls.
            position += direction * step;
            bullet->setDirection(direction + engine::Vec2(0.0f, -kPelletFallPerSecond * dt));
        } else {
            position += direction * step;
        }
        bullet->setPosition(position);
        if (isOffScreen(position, visibleSize_)) parkBullet(bullet);
    }
}
