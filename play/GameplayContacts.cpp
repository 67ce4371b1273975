/*
 * Turns physics contacts into the results of play: coins, powerups, kills, damage and the end of
 * the run. didBeginContact sorts a pair of sprites by their tags and sends it down the boat's path
 * or the bullet's. Both paths to an enemy part end in an overload of didBeginContactTo, with a
 * bullet for a shot and without one for the car. The handlers share the car, the vehicles, the HUD
 * and the run counters. A coin that is collected has its body switched off, and later contacts
 * test for that.
 */
#include "play/SubmarineLayer.h"

#include "play/HitRules.h"
#include "play/PlayTrace.h"

#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/EyeFish.h"
#include "actors/ObstacleAsset.h"
#include "actors/PowerupAsset.h"
#include "actors/PropellerCarAsset.h"
#include "app/SoundManager.h"
#include "level/LevelSprite.h"
#include "level/animation/LevelAnimation.h"
#include "level/physics/LevelContactInfo.h"
#include "platform/SharedMediator.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/data/NumberText.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace {

// The elephant's trunk: a part touching it starts the eating, the mouth swallows.
constexpr int kTrunkShapeId = 999;
constexpr float kEnemyShakeAmplitude = 7.0f;
constexpr float kShakeStepSeconds = 0.05f;

bool hasTag(const LevelSprite* sprite, const char* tag) { return sprite && sprite->containsTag(tag); }

bool bodyOn(const engine::Node* node) {
    const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(node);
    return body && body->IsEnabled();
}

// Box2D does not allow a body to be enabled or disabled during its step, so contacts have to be
// handled once the step is over.
void switchBodyOff(engine::Node* node) {
    if (b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(node)) body->SetEnabled(false);
}

// The enemy whose part the sprite is; null for any other sprite.
ObstacleAsset* enemyOf(const engine::Node* sprite) {
    return sprite ? dynamic_cast<ObstacleAsset*>(sprite->getParent()) : nullptr;
}

bool isActive(const VehicleAsset* vehicle) { return vehicle && vehicle->isActive(); }

} // namespace

bool SubmarineLayer::isBoat(LevelSprite* sprite) const { return hasTag(sprite, "Boat"); }
bool SubmarineLayer::isCoin(LevelSprite* sprite) const { return hasTag(sprite, "Coin"); }
bool SubmarineLayer::isPowerup(LevelSprite* sprite) const { return hasTag(sprite, "Powerup"); }
bool SubmarineLayer::isBullet(LevelSprite* sprite) const { return hasTag(sprite, "Bullet"); }
bool SubmarineLayer::isElectricityStick(LevelSprite* sprite) const { return hasTag(sprite, "EyeFish"); }

// Bodies only sense each other: the scene and the actors move everything.
bool SubmarineLayer::shouldDisableContactBetweenNodes(engine::Node* /*nodeA*/, engine::Node* /*nodeB*/) {
    return true;
}

void SubmarineLayer::didEndContact(const LevelContactInfo& /*contact*/) {}

void SubmarineLayer::didBeginContact(const LevelContactInfo& contact) {
    auto* a = dynamic_cast<LevelSprite*>(contact.nodeA);
    auto* b = dynamic_cast<LevelSprite*>(contact.nodeB);
    if (!a || !b || !car_) return;
    bool boatA = isBoat(a);
    bool boatB = isBoat(b);
    // After the end of the run the boat's contacts are treated like any other pair, so it collects
    // nothing while bullets in flight can still hit. The pair has no fixed order, so the second
    // order is tried when the first returns false.
    if (isGameOver_ || (!boatA && !boatB)) {
        if (!resolveBulletContact(a, b, contact)) resolveBulletContact(b, a, contact);
        return;
    }
    // The car and a vehicle overlap while one takes over from the other.
    if (boatA && boatB) return;
    if (!car_->isActive() && !isAnyVehicleActive()) return;
    LevelSprite* other = boatA ? b : a;
    // Two shapes of the boat can touch the same coin; the body switched off by the first contact
    // keeps the second from paying again.
    if (!bodyOn(other)) return;
    if (isCoin(other)) {
        collectCoin(other);
    } else if (isPowerup(other)) {
        if (auto* bubble = dynamic_cast<PowerupAsset*>(other->getParent())) pickUpPowerup(bubble);
    } else if (enemyOf(other)) {
        // Only enemy parts meet the car; any other partner is ignored.
        didBeginContactTo(other, contact);
    }
}

// True means the pair was a bullet's contact, even when the partner is no target, and keeps the
// caller from trying the other order. Coins and powerups give false, so bullets pass through them.
bool SubmarineLayer::resolveBulletContact(engine::Node* bulletSprite, engine::Node* other,
                                          const LevelContactInfo& contact) {
    auto* sprite = dynamic_cast<LevelSprite*>(bulletSprite);
    auto* part = dynamic_cast<LevelSprite*>(other);
    if (!isBullet(sprite) || isCoin(part) || isPowerup(part)) return false;
    auto* bullet = dynamic_cast<BulletAsset*>(sprite->getParent());
    // A bullet hits only an enemy's part: other bullets, the level-end
    // markers and the car's own sprites are no targets.
    if (bullet && part && enemyOf(part)) didBeginContactTo(part, bullet, contact);
    return true;
}

void SubmarineLayer::didBeginContactTo(LevelSprite* enemyPart, BulletAsset* bullet, const LevelContactInfo& contact) {
    ObstacleAsset* enemy = enemyOf(enemyPart);
    if (!enemy || !bullet) return;
    // A part already down (the second pellet of a volley in one step) is
    // no hit: the bullet flies on. A live part that counts no kill (a spark,
    // a beam) still takes the whole hit.
    if (!enemyPart->isVisible() || !bodyOn(enemyPart)) return;
    // The direct hit and the blast around it are counted together: 1 kill plus 2 gives 3, and at a
    // reward of 5 the HUD gains 15 coins.
    int kills = enemy->explosionChild(enemyPart);
    engine::Vec2 point = enemy->convertToNodeSpace(contact.contactPoint);
    kills += enemy->startExplosionAtPoint(point, car_->getBulletRadius(), enemyPart);
    enemyKilledByRocket_ += kills;
    if (hud_) hud_->addCoinsCount(engine::saturateToInt(static_cast<float>(kills) * killedByRocketCoins_));
    if (kills > 0) play_trace::kill(enemy->getName(), "bullet");
    if (std::find(flightList_.begin(), flightList_.end(), bullet) != flightList_.end()) {
        bullet->startCrashAnim();
        bullet->disablePhysic();
    }
}

// The coin powerups running at this moment fix the worth, which goes to the run's count and the
// HUD alike. The body goes off whether or not the coin has a get animation.
void SubmarineLayer::collectCoin(LevelSprite* coin) {
    int worth = coinsPerPickup(car_->isDoubleCoinsEnabled(), car_->is4xPowerUpEnabled());
    collectedCoins_ += worth;
    if (hud_) hud_->addCoinsCount(worth);
    if (LevelAnimation* get = coin->getAnimationWithName("anim-get")) {
        coin->setActiveAnimation(get);
        get->restart();
    }
    switchBodyOff(coin);
    SoundManager::getInstance()->playCoinSound();
    if (isActive(elephantCar_)) SoundManager::getInstance()->playElephantCoinSound();
    play_trace::coins(worth, collectedCoins_);
}

void SubmarineLayer::pickUpPowerup(PowerupAsset* bubble) {
    PowerupAssetType kind = bubble->getPowerupType();
    SoundManager* sound = SoundManager::getInstance();
    bool started = false;
    // Each start comes first; the pickup sound plays whatever it returned.
    switch (kind) {
    case kPowerupMagnet: started = startMagnet(); sound->playPowerUpMagnetSound(); break;
    case kPowerupShield: started = startShield(); sound->playPowerUpShieldSound(); break;
    case kPowerupTurbo: started = startAcceleration(); sound->playPowerUpAccelerationSound(); break;
    case kPowerupDoubleCoins: started = startDoubleCoins(); sound->playPowerUp2XSound(); break;
    case kPowerupFourfoldCoins: started = start4xPowerup(); sound->playPowerUp4XSound(); break;
    case kPowerupAutomaticBullets: started = startBulletPowerup(); sound->playPowerUpBulletSound(); break;
    case kPowerupPropellerCar: started = startPropellerCar(); break;
    case kPowerupElephantCar: started = startElephantCar(); break;
    case kPowerupChickenCar: started = startChickenCar(); break;
    }
    // A refused start, or a kind the switch does not name, leaves started false: the bubble is put
    // away without hint or wave.
    if (!started) {
        bubble->setActive(false);
        return;
    }
    if (hud_) {
        engine::Vec2 world = bubble->getParent()->convertToWorldSpace(bubble->getPosition());
        hud_->startPowerupHintAnimation(kind, hud_->convertToNodeSpace(world));
    }
    bubble->startWaveAnim();
}

// Works down the car's protections in a fixed order, and the first that applies ends the handling:
// turbo, a vehicle, the shield, then the bare car, which dies or loses air, battery and speed.
// Moving a branch changes which protection takes the hit when two are running.
void SubmarineLayer::didBeginContactTo(LevelSprite* enemyPart, const LevelContactInfo& contact) {
    ObstacleAsset* enemy = enemyOf(enemyPart);
    // Under turbo the car passes through.
    if (!enemy || car_->isTurboEnable()) return;
    SoundManager* sound = SoundManager::getInstance();
    auto vehicleKill = [&](const char* by) {
        ++enemyKilledByPowerUps_;
        if (hud_) hud_->addCoinsCount(engine::saturateToInt(killedByPowerUpsCoins_));
        switchBodyOff(enemyPart);
        enemyPart->setVisible(false);
        play_trace::kill(enemy->getName(), by);
    };
    if (isActive(propellerCar_)) {
        // The enemy's own kill runs while the part is still visible with its body on; vehicleKill
        // takes the part down afterwards.
        enemy->killAtPos(enemyPart->getPosition(), enemyPart, true);
        sound->playPropellerKillSound();
        vehicleKill("PropellerCar");
        return;
    }
    if (isActive(elephantCar_)) {
        // Either side of the pair may be the trunk. The part keeps its body here, so that the
        // mouth can still swallow it in a later contact.
        if (contact.nodeAShapeID == kTrunkShapeId || contact.nodeBShapeID == kTrunkShapeId) {
            elephantCar_->startEatAnim();
            return;
        }
        sound->playElephantEatSound();
        vehicleKill("ElephantCar");
        return;
    }
    if (isActive(chickenCar_)) {
        enemy->killAtPos(enemyPart->getPosition(), enemyPart, false);
        sound->playChickenKillSound();
        vehicleKill("ChickenCar");
        return;
    }
    if (car_->isShieldEnable()) {
        // The body goes off before the throw, so the part cannot hit the car again on its way out.
        switchBodyOff(enemyPart);
        enemy->throwChildToDirection(
            enemyPart, shieldPushDirection(contact.contactPoint, car_->getPosition(), enemy->getRotation()));
        ++enemyKilledByShield_;
        car_->startShieldCrashAnimAtPoint(contact.contactPoint);
        sound->playShieldCrashSound();
        if (hud_) hud_->addCoinsCount(engine::saturateToInt(killedByShieldCoins_));
        play_trace::kill(enemy->getName(), "shield");
        return;
    }
    play_trace::hit(enemy->getName(), "car");
    if (enemy->killedCharacter()) {
        // The speed has to drop before gameOver, because showGameOverScreen takes the coasting
        // time from the speed at that moment: 400 cut by a share of 0.5 coasts 2.5 seconds, not 5.
        loseSpeedShare(enemy->getSpeedPercent());
        gameOver(false);
        if (isElectricityStick(enemyPart)) {
            car_->startElectricityCrashAnim();
            // The tag sits on the part, the position on the enemy; an enemy of another class is
            // reported with position 0.
            auto* eye = dynamic_cast<EyeFish*>(enemy);
            std::string label = electricDeathLabel(stage_, level_, eye ? eye->getPositionOnGame() : 0);
            SharedMediator::sharedMediator()->sendEvent("Gameplay", "Killed", label.c_str(), 1.0f);
            sound->playElectirictyExplosionSound();
        } else {
            enemyPart->setVisible(false);
            car_->startBombCrashAnim();
            sound->playExplosionSound();
        }
        return;
    }
    bool hit = false;
    // The three losses are independent, so one contact can cost air, battery and speed together.
    // The hit flag just keeps the fish crash sound from joining a shock sound.
    if (enemy->getAirVolume() > 0.0f) {
        car_->setCurrentAirVolume(volumeAfterHit(car_->getCurrentAirVolume(), enemy->getAirVolume(), isEndless_));
        showAirGauge();
        switchBodyOff(enemyPart);
        car_->startAirAnim();
        sound->playAirShockSound();
        hit = true;
    }
    if (enemy->getBatteryVolume() > 0.0f) {
        car_->setCurrentBatteryVolume(
            volumeAfterHit(car_->getCurrentBatteryVolume(), enemy->getBatteryVolume(), isEndless_));
        showBatteryGauge();
        switchBodyOff(enemyPart);
        car_->startElectricityAnim();
        sound->playElectricShockSound();
        hit = true;
    }
    if (enemy->getSpeedPercent() > 0.0f) {
        loseSpeedShare(enemy->getSpeedPercent());
        switchBodyOff(enemyPart);
        if (!hit) sound->playFishCrashSound();
    }
    // Tested after both gauges have been lowered, so a contact that empties the two ends the run
    // once.
    if ((car_->getCurrentAirVolume() <= 0.0f || car_->getCurrentBatteryVolume() <= 0.0f) && !isGameOver_) {
        gameOver(false);
    } else if (enemy->shakeScreen()) {
        shakeScreen(kEnemyShakeAmplitude);
    }
}

// The share is a fraction, not a percentage: 0.25 of 400 leaves 300. The HUD gets a percentage of
// getSpeed, with the current speed read back from the car, so 300 of 500 shows as 60.
void SubmarineLayer::loseSpeedShare(float share) {
    float speed = car_->getCurrentSpeed();
    car_->setCurrentSpeed(speed - speed * share);
    if (hud_) hud_->progressSpeedToPercent(car_->getCurrentSpeed() / car_->getSpeed() * 100.0f);
}

void SubmarineLayer::shakeScreen(float amplitude) {
    // One point less each step; an amplitude that never meets 0 exactly still ends.
    if (amplitude <= 0.0f) return;
    // A round moves the layer out and back by the same amount in 0.1 seconds, then starts the
    // next. An amplitude of 7 gives seven rounds; 1.5 gives rounds of 1.5 and 0.5, and -0.5 stops.
    runAction(engine::Sequence::create({
        engine::MoveBy::create(kShakeStepSeconds, {amplitude, amplitude}),
        engine::MoveBy::create(kShakeStepSeconds, {-amplitude, -amplitude}),
        engine::CallFunc::create([this, amplitude] { shakeScreen(amplitude - 1.0f); }),
    }));
}
