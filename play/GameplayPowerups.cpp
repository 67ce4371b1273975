/*
 * Starts, prolongs and ends the car's powerups and sends their bubbles through the scene. The
 * start methods return true only for a fresh start; a running powerup is reset to its full length
 * and gives false, as does any call after game over. The didStop methods take the hint off the HUD
 * and trace the end, while the progress methods hand percentages to the HUD. Bubbles come from a
 * timeline: a due entry wakes an idle one beyond the right edge, which scrolls left until it is
 * parked again.
 */
#include "play/SubmarineLayer.h"

#include "play/PlayTrace.h"
#include "play/PowerupCodes.h"

#include "actors/CarAsset.h"
#include "actors/ObstacleAsset.h"
#include "actors/PowerupAsset.h"
#include "app/GameRandom.h"
#include "level/LevelUserProperties.h"
#include "overlays/DangerSign.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/sprites/Sprite.h"

namespace {

// Bubbles enter this far beyond the right edge and are parked this far left of it.
constexpr float kBubbleEntryMargin = 100.0f;
constexpr float kBubbleExitX = -100.0f;
const engine::Vec2 kTurboFlashOffset(150.0f, 0.0f);
constexpr float kTurboCircleStartScale = 0.17f;

// The simple powerups' one rule: on when off (true), else the full length
// again from now (false).
bool switchOnOrProlong(CarAsset& car, PowerupAssetType kind, bool (CarAsset::*isOn)() const,
                       void (CarAsset::*enable)(), void (CarAsset::*reset)()) {
    // Pointers to members let one rule serve five powerups. Prolonging is not traced, so the trace
    // holds one start however often the powerup is renewed.
    if ((car.*isOn)()) {
        (car.*reset)();
        return false;
    }
    (car.*enable)();
    play_trace::powerup(kind, true, car.getCurrentSpeed());
    return true;
}

void flashAt(engine::Sprite* sprite, engine::Action* action, float scale, const engine::Vec2& position) {
    if (!sprite) return;
    sprite->setVisible(true);
    sprite->setScale(scale);
    // Starts fully transparent, so the sprite can show only through its action. Earlier actions
    // are stopped first, or a flash still running would work on the same sprite.
    sprite->setOpacity(0);
    sprite->stopAllActions();
    sprite->setPosition(position);
    if (action) sprite->runAction(action);
}

} // namespace

bool GameplayLayer::startMagnet() {
    return !isGameOver_ && switchOnOrProlong(*car_, kPowerupMagnet, &CarAsset::isMagnetEnable,
                                             &CarAsset::enableMagnet, &CarAsset::resetMagnet);
}

bool GameplayLayer::startShield() {
    return !isGameOver_ && switchOnOrProlong(*car_, kPowerupShield, &CarAsset::isShieldEnable,
                                             &CarAsset::enableShield, &CarAsset::resetShield);
}

bool GameplayLayer::startDoubleCoins() {
    return !isGameOver_ && switchOnOrProlong(*car_, kPowerupDoubleCoins, &CarAsset::isDoubleCoinsEnabled,
                                             &CarAsset::enableDoubleCoins, &CarAsset::resetDoubleCoins);
}

bool GameplayLayer::start4xPowerup() {
    return !isGameOver_ && switchOnOrProlong(*car_, kPowerupFourfoldCoins, &CarAsset::is4xPowerUpEnabled,
                                             &CarAsset::enable4xPowerUp, &CarAsset::reset4xPowerUp);
}

bool GameplayLayer::startBulletPowerup() {
    if (isGameOver_) return false;
    // The shoot button turns to automatic fire before the powerup starts.
    if (!car_->isBulletsPowerUpEnabled() && hud_) hud_->startBulletPowerUp();
    // Must come after the HUD call above: once enabled, the powerup would read as already on and
    // the button would stay unchanged.
    return switchOnOrProlong(*car_, kPowerupAutomaticBullets, &CarAsset::isBulletsPowerUpEnabled,
                             &CarAsset::enableBulletsPowerUp, &CarAsset::resetBulletsPowerUp);
}

bool GameplayLayer::startAcceleration() {
    if (isGameOver_) return false;
    // A second turbo only gets its full length again; clearing the enemies, the flashes and the
    // move to the centre belong to a fresh start.
    if (car_->isTurboEnable()) {
        car_->resetTurbo();
        return false;
    }
    car_->enableTurbo();
    clearTheWay();
    parkBulletsInFlight();
    // Measured before the car moves: a car at (200, 160) puts both flashes at (350, 160).
    engine::Vec2 flash = car_->getPosition() + kTurboFlashOffset;
    flashAt(powerupBubble_, powerupBubbleAction_, 0.0f, flash);
    flashAt(powerupCircle_, powerupCircleAction_, kTurboCircleStartScale, flash);
    // Another move still running would compete with the one to the centre.
    // shouldStopTurboAcceleration() does the same before the move back.
    car_->stopAllActions();
    if (moveToCenterAction_) car_->runAction(moveToCenterAction_);
    car_->stopBottomCrashAnim();
    shakeStep_ = 0;
    shakeTime_ = 0.0f;
    shakeUp_ = true;
    if (sceneBubbles_) sceneBubbles_->resetSystem();
    play_trace::powerup(kPowerupTurbo, true, car_->getCurrentSpeed());
    return true;
}

void GameplayLayer::clearTheWay() {
    if (engine::Node* world = getGameWorldNode()) {
        // A copy: a pre-bust can reorder the world's children.
        engine::RefVector<engine::Node> children = world->getChildren();
        for (engine::Node* child : children) {
            auto* enemy = dynamic_cast<ObstacleAsset*>(child);
            if (enemy && enemy->isActive()) enemy->preBust();
        }
    }
    for (DangerSign* sign : dangerSigns_) sign->setState(kDangerSignHidden);
}

// Starts the car's way back only; the hint and the shake's offsets are left to
// didStopTurboAcceleration().
void GameplayLayer::shouldStopTurboAcceleration() {
    play_trace::turboFall(car_->getCurrentSpeed());
    if (sceneBubbles_) sceneBubbles_->stopSystem();
    car_->stopAllActions();
    if (moveBackAction_) car_->runAction(moveBackAction_);
}

void GameplayLayer::didStopTurboAcceleration() {
    hidePowerupHint(kPowerupTurbo);
    // Undo the shake's offsets of the segments in play.
    for (MiddleLayer* segment : middleLayers_) {
        engine::Node* node = segment ? segment->getNode() : nullptr;
        // Both tests are needed: a waiting segment is visible but at scale 0.01, and a parked one
        // keeps scale 1 but is hidden. The exact comparison works because the scale is set to 1.0f
        // itself.
        if (node && node->isVisible() && node->getScale() == 1.0f) node->setPositionY(visibleSize_.height / 2.0f);
    }
    if (sceneBubbles_) sceneBubbles_->stopSystem();
}

void GameplayLayer::didStopMagnet() { hidePowerupHint(kPowerupMagnet); }
void GameplayLayer::didStopShield() { hidePowerupHint(kPowerupShield); }
void GameplayLayer::didStopDoubleCoins() { hidePowerupHint(kPowerupDoubleCoins); }
void GameplayLayer::didStop4xPowerup() { hidePowerupHint(kPowerupFourfoldCoins); }

void GameplayLayer::didStopBulletsPowerup() {
    hidePowerupHint(kPowerupAutomaticBullets);
    if (hud_) hud_->stopBulletPowerUp();
}

void GameplayLayer::hidePowerupHint(PowerupAssetType kind) {
    if (hud_) hud_->hidePowerUpHint(kind);
    play_trace::powerup(kind, false, car_->getCurrentSpeed());
}

void GameplayLayer::updateTurboProgress(float percent) {
    if (hud_) hud_->progressTurboPowerToPercent(percent);
}
void GameplayLayer::updateMagnetProgress(float percent) {
    if (hud_) hud_->progressMagnetPowerToPercent(percent);
}
void GameplayLayer::updateShieldProgress(float percent) {
    if (hud_) hud_->progressShieldPowerToPercent(percent);
}
void GameplayLayer::updateDoubleCoinsProgress(float percent) {
    if (hud_) hud_->progressDoubleCoinsPowerToPercent(percent);
}
void GameplayLayer::updateBulletProgress(float percent) {
    if (hud_) hud_->progressBulletPowerToPercent(percent);
}
void GameplayLayer::update4xCoinsProgress(float percent) {
    if (hud_) hud_->progress4xCoinsPowerToPercent(percent);
}

void SubmarineLayer::updatePowerUps(float dt) {
    if (!car_) return;
    SpawnTimeline& timeline = timelines_[kPowerupsTimeline];
    if (const engine::Value* entry = timeline.dueEntry(timelineDistance_)) {
        // The entry is used up before the powerup test, so one that falls due during a powerup is
        // lost, not delayed.
        timeline.advance();
        // No bubble comes while a powerup runs, and the frame's scroll waits too.
        if (car_->isAnyPowerupEnalable()) return;
        if (entry->getType() == engine::Value::Type::MAP) spawnPowerupBubble(entry->asValueMap());
    }
    // Bubbles have a speed of their own on top of the car's: 50 + 300 at dt 0.1 moves them 35
    // points left.
    float step = (speeds_.powerups + car_->getCurrentSpeed()) * dt;
    for (PowerupAsset* bubble : powerups_) {
        if (!bubble->isActive()) continue;
        bubble->setPositionX(bubble->getPositionX() - step);
        if (bubble->getPositionX() < kBubbleExitX) bubble->setActive(false);
    }
}

void SubmarineLayer::spawnPowerupBubble(const engine::ValueMap& entry) {
    // A missing key reads as -1, which for the lane is rejected below.
    auto read = [&entry](const char* key) {
        auto it = entry.find(key);
        return it == entry.end() ? -1 : it->second.asInt();
    };
    int lane = read("SegmentIndex");
    // An entry without one of the five lanes has no height to enter at.
    if (lane < 0 || lane >= static_cast<int>(spawnLanes_.size())) return;
    // Takes the first idle bubble. With all of them active the loop runs out and the entry is
    // dropped.
    for (PowerupAsset* bubble : powerups_) {
        if (bubble->isActive()) continue;
        bubble->setActive(true);
        if (auto kind = powerupKindForCode(read("Type"), GameRandom::next())) bubble->setPowerUpType(*kind);
        // On a scene 1000 wide it enters at 1100 and is parked once left of -100, after 1200
        // points.
        bubble->setPosition({visibleSize_.width + kBubbleEntryMargin, static_cast<float>(spawnLanes_[lane])});
        play_trace::spawn("Powerup", bubble->getPositionX(), bubble->getPositionY(), timelineDistance_);
        return;
    }
}
