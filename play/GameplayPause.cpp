/*
 * Halts, resumes and restarts a run, and answers the pause, result and help panels. Pausing stops
 * the scene and the animated nodes below it, then shows the menu; play goes on in
 * pauseMenuDidDisappear(), which undoes those steps. When an end panel has closed, a mark is
 * stored under its key and the result menu appears. GameplayLayer::restart() rebuilds the run in
 * place: counters to zero, segments loaded again, pooled objects parked, timelines rewound,
 * powerups ended. SubmarineLayer::restart() calls it first and then puts the car and background
 * back at their start.
 */
#include "play/SubmarineLayer.h"

#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "actors/ChickenCarAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "actors/ObstacleAsset.h"
#include "actors/PowerupAsset.h"
#include "actors/PropellerCarAsset.h"
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/SoundManager.h"
#include "level/animation/LevelNodeAnimationProtocol.h"
#include "overlays/DangerSign.h"
#include "overlays/RunRewards.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"

#include "engine/base/Trace.h"
#include "engine/data/NumberText.h"
#include "engine/menus/Menu.h"

namespace {

// Before the car has moved at all a pause request is not a pause.
constexpr double kLeastTravelToPause = 0.001;

// Every node of the tree that carries level animations, depth first.
template <class Visit>
void forEachAnimatedNode(engine::Node* node, const Visit& visit) {
    // The child list is walked in place, so a visitor must not add, remove or reorder children.
    if (auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(node)) visit(node, animated);
    for (engine::Node* child : node->getChildren()) forEachAnimatedNode(child, visit);
}

} // namespace

void GameplayLayer::pauseAllAnimations(engine::Node* root) {
    if (!root) return;
    forEachAnimatedNode(root, [](engine::Node* node, LevelNodeAnimationProtocol* animated) {
        animated->pauseAnimation();
        node->pause();
    });
}

void GameplayLayer::resumeAllAnimations(engine::Node* root) {
    if (!root) return;
    forEachAnimatedNode(root, [](engine::Node* node, LevelNodeAnimationProtocol* animated) {
        animated->resumeAnimation();
        node->resume();
    });
}

void GameplayLayer::pauseItemPressed(engine::MenuItem* /*item*/) {
    // Also refuses when the menu is already up, so a second press can't pause twice. While the
    // help runs from the start of a run the distance stays 0, which keeps pausing off until the
    // help is done.
    if (isGameOver_ || static_cast<double>(travelledDistance_) < kLeastTravelToPause || !pauseMenu_ ||
        pauseMenu_->isVisible())
        return;
    pause();
    pauseAllAnimations(this);
    if (pauseButtonMenu_) pauseButtonMenu_->setEnabled(false);
    pauseMenu_->setVisible(true);
    pauseMenu_->showWithAnimation();
    // Hold time and thrust from before the pause are dropped, so they don't carry over into the
    // resumed run.
    holdTime_ = 0.0f;
    thrust_ = engine::Vec2();
    if (car_) car_->setAcceleration(false);
    SoundManager::getInstance()->stopMoveEffectSound();
    SoundManager::getInstance()->pauseGamePlayEffects();
    engine::trace::Event("play.pause").field("distance", static_cast<double>(travelledDistance_));
}

// The scene resumes once the menu has slid out (pauseMenuDidDisappear).
void GameplayLayer::pauseMenuPlayItemPressed() {}

void GameplayLayer::pauseMenuHomeItemPressed() {
    const int banked = collectedCoinsReward(collectedCoins_);
    // The run's coins are banked before the garage opens, and even when there is no navigator.
    // restart() sets collectedCoins_ to zero without banking it.
    CoinsManager::getInstance()->addCoins(banked);
    engine::trace::Event("play.garage").field("coins", banked);
    if (GameNavigator* navigator = GameNavigator::getInstance()) navigator->openUpgradeBoatMenu(-1);
}

void GameplayLayer::pauseMenuRestartItemPressed() { restart(); }

// The pause menu switches the audio settings itself.
void GameplayLayer::pauseMenuSoundItemPressed() {}
void GameplayLayer::pauseMenuMusicItemPressed() {}
void GameplayLayer::pauseMenuDidAppear() {}

void GameplayLayer::pauseMenuDidDisappear() {
    resume();
    resumeAllAnimations(this);
    if (pauseButtonMenu_) pauseButtonMenu_->setEnabled(true);
    // pauseItemPressed() ignores presses while the menu is visible, so hiding it here is what
    // makes the next pause possible.
    if (pauseMenu_) pauseMenu_->setVisible(false);
    engine::trace::Event("play.resume");
}

void GameplayLayer::gameOverMenuDidAppear() {}
void GameplayLayer::gameOverMenuDidDisappear() {
    if (gameOverMenu_) gameOverMenu_->setVisible(false);
}
void GameplayLayer::upgradeBoatItemPressed() {}

void GameplayLayer::UpgradeInfoLayerDelegateHideDidFinished() {
    // The panel has taken itself out of the tree.
    upgradeInfoLayer_ = nullptr;
    showResultAfterPanel("UPGRADE_INFO_LAYER");
}

void GameplayLayer::GameClosureLayerDelegateHideDidFinished() {
    closureLayer_ = nullptr;
    showResultAfterPanel("CLOSURE_INFO");
}

void GameplayLayer::showResultAfterPanel(const char* shownKey) {
    SharedMediator* store = SharedMediator::sharedMediator();
    // Stored before the menu check, so the panel counts as shown even when there is no result menu
    // to open.
    store->setIntForKey(1, shownKey);
    store->synchronize();
    if (!gameOverMenu_) return;
    gameOverMenu_->setVisible(true);
    gameOverMenu_->showWithAnimation();
    engine::trace::Event("play.endPanel").field("panel", "Result").field("after", shownKey);
}

void GameplayLayer::gameHelpDidFinished() {
    // From here updateMiddleLayer() counts distance, and with it the spawn timelines begin to
    // move.
    isHelpEnabled_ = false;
    FacebookMediator::getInstance()->startGame();
    engine::trace::Event("play.tutorial.done");
}

void GameplayLayer::restart() {
    timelineDistance_ = 0.0f;
    travelledDistance_ = 0.0f;
    middleSegmentCount_ = 0;
    collectedCoins_ = 0;
    enemyKilledByRocket_ = 0;
    enemyKilledByShield_ = 0;
    enemyKilledByPowerUps_ = 0;
    shotsLeft_ = engine::saturateToInt(car_->getBulletQuantity());
    if (hud_) {
        hud_->setBulletQuantity(shotsLeft_);
        hud_->resetCoins();
    }

    // The loaders fill the second middle slot and use their fallbacks only where a pointer is
    // null, and they append to the lists. Stale slots could keep old segments in play, and
    // uncleared lists would hold each segment twice.
    middleSegment1_ = nullptr;
    middleSegment2_ = nullptr;
    topSegment1_ = nullptr;
    topSegment2_ = nullptr;
    middleLayers_.clear();
    loadMiddleLayers();
    topLayers_.clear();
    loadTopLayers();

    if (engine::Node* world = getGameWorldNode()) {
        // A copy: parking can reorder the world's children.
        engine::RefVector<engine::Node> children = world->getChildren();
        // Enemies are picked out of the world's children by type; the kinds parked below have
        // lists or members of their own.
        for (engine::Node* child : children)
            if (auto* enemy = dynamic_cast<ObstacleAsset*>(child)) enemy->setActive(false);
    }
    for (CoinsAsset* pattern : coins_) pattern->setActive(false);
    for (CoinsAsset* pattern : bonusCoins_) pattern->setActive(false);
    // spawnPowerupBubble() looks for an inactive bubble, so parking them all gives the new run the
    // full pool.
    for (PowerupAsset* bubble : powerups_) bubble->setActive(false);
    for (DangerSign* sign : dangerSigns_) sign->setState(kDangerSignHidden);
    if (goldBox_ && goldBox_->isActive()) goldBox_->setActive(false);
    if (stageComplete_ && stageComplete_->isActive()) stageComplete_->setActive(false);
    if (helpLayer_ && helpLayer_->isActive()) helpLayer_->setActive(true);
    parkBulletsInFlight();
    // Index 0 matches timelineDistance_ 0, so the spawns start over from the first entry.
    for (SpawnTimeline& timeline : timelines_) timeline.timeIndex = 0;

    if (hud_) {
        hud_->progressBatteryToPercent(100.0f, false);
        hud_->progressAirVolumeToPercent(100.0f, false);
        hud_->progressSpeedToPercent(100.0f);
    }

    // Each end notifies the scene, so a running vehicle goes its way back.
    if (car_->isShieldEnable()) car_->disableShield();
    if (car_->isTurboEnable()) car_->disableTurbo();
    if (car_->isMagnetEnable()) car_->disableMagnet();
    if (car_->isDoubleCoinsEnabled()) car_->disableDoubleCoins();
    if (car_->isBulletsPowerUpEnabled()) car_->disableBulletsPowerUp();
    if (car_->is4xPowerUpEnabled()) car_->disable4xPowerUp();
    if (car_->isPropellerCarEnable()) car_->disablePropellerCar();
    if (car_->isElephantCarEnable()) car_->disableElephantCar();
    if (car_->isChickenCarEnable()) car_->disableChickenCar();
    // Has to follow the powerup ends: shouldStopTurboAcceleration() can start moveBackAction_ on
    // the car, which would otherwise pull it off its start position.
    car_->stopAllActions();
    car_->setVisible(true);
    // The casts bring three pointer types to one, as the braced list needs; a null pointer stays
    // null and is skipped.
    for (VehicleAsset* vehicle : {static_cast<VehicleAsset*>(propellerCar_), static_cast<VehicleAsset*>(elephantCar_),
                                  static_cast<VehicleAsset*>(chickenCar_)})
        if (vehicle) vehicle->setActive(false);
    resume();
    engine::trace::Event("play.restart");
}

void SubmarineLayer::restart() {
    // The base goes first: it stops the car's actions and ends the powerups, so they can't disturb
    // the position and state set below.
    GameplayLayer::restart();
    placeBackgroundStrip();
    if (shadow_) shadow_->setPosition({kCarX, appendedOrigin_.y + 55.0f});
    car_->setPosition({kCarX, visibleSize_.height / 2.0f});
    car_->setActive(true);
    car_->resetCurrentSpeed();
    car_->resetCurrentBatteryVolume();
    car_->resetCurrentAirVolume();
    car_->stopAirAnim();
    car_->stopElectricityAnim();
    car_->stopBottomCrashAnim();
    car_->stopBombCrashAnim();
    car_->stopElectricityCrashAnim();
    car_->setAcceleration(false);
    resetRunMotion();
}
