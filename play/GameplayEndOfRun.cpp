/*
 * Ends a run: stops the car, books progress, score and statistics, and leads to a closing panel.
 * gameOver does the booking and either drives the car out to the level-end marker or starts
 * showGameOverScreen. That one schedules two things that run independently, the panel and the halt
 * of the scene. showEndPanel later reads the completion flag and the level index that gameOver
 * left behind, so gameOver has to come first.
 */
#include "play/SubmarineLayer.h"

#include "play/PlayTrace.h"
#include "overlays/CoinArithmetic.h"
#include "overlays/RunStats.h"

#include "actors/CarAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "app/GameNavigator.h"
#include "app/LevelManager.h"
#include "app/ScoreManager.h"
#include "app/SoundManager.h"
#include "platform/SharedMediator.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/data/NumberText.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr float kDriveOutSeconds = 2.0f;
const engine::Vec2 kDriveOutCarTarget(560.0f, 10.0f);
const engine::Vec2 kDriveOutShadowTarget(200.0f, 55.0f);
constexpr float kEndPanelDelay = 1.0f;
// The car coasts to a stop at this many points per second per second.
constexpr float kCoastDeceleration = 80.0f;
// The closing panel follows the completion of the last story level (index 7).
constexpr int kIndexAfterLastStoryLevel = 8;

void tracePanel(const char* panel) { engine::trace::Event("play.endPanel").field("panel", panel); }

} // namespace

void SubmarineLayer::gameOver(bool levelCompleted) {
    // A second end in the same run would complete the level twice.
    if (isGameOver_) return;
    SoundManager* sound = SoundManager::getInstance();
    holdTime_ = 0.0f;
    thrust_ = engine::Vec2();
    car_->setAcceleration(false);
    // Only a running turbo has an end to report.
    if (car_->isTurboEnable()) car_->disableTurbo();
    sound->stopMoveEffectSound();
    car_->setActive(false);
    car_->stopBottomCrashAnim();
    if (shadow_) shadow_->setVisible(false);

    // From here didBeginContact lets only bullets act, and a further gameOver returns at once.
    isGameOver_ = true;
    isLevelCompleted_ = levelCompleted;

    GameNavigator* navigator = GameNavigator::getInstance();
    // Kept before the navigator moves on, because score and statistics belong to the level just
    // played.
    int playedIndex = navigator ? navigator->getCurrentLevelIndex() : level_;
    // An endless run whose stage marker is active also counts as completing the level, even when
    // levelCompleted is false.
    bool endlessMarkerReached = isEndless_ && stageComplete_ && stageComplete_->isActive();
    if (levelCompleted || endlessMarkerReached) {
        LevelManager::getInstance()->levelComplate(playedIndex);
        // Completing level index 7 stores 8 here, the value showEndPanel looks for.
        if (navigator) navigator->setCurrentLevelIndex(playedIndex + 1);
    }
    ScoreManager::getInstance()->setScoreForLevel(playedIndex, engine::saturateToInt(travelledDistance_));
    sound->stopMoveEffectSound();

    RunStats stats;
    // The drive-out needs a marker to drive to. Without one, or after a loss, the result screen
    // comes directly, the level bonus is left out and isLevelCompleted_ is false.
    if (levelCompleted && (goldBox_ || stageComplete_)) {
        startDriveOut();
        stats.collectedCoins = coins::sum({collectedCoins_, levelBonusCoins_});
    } else {
        stats.collectedCoins = collectedCoins_;
        isLevelCompleted_ = false;
        showGameOverScreen();
    }
    stats.stage = stage_;
    stats.level = playedIndex;
    stats.distance = travelledDistance_;
    stats.levelDistance = levelDistance_;
    stats.enemyKilledByRocket = enemyKilledByRocket_;
    stats.enemyKilledByShield = enemyKilledByShield_;
    stats.enemyKilledByPowerUps = enemyKilledByPowerUps_;
    stats.endless = isEndless_;
    // Coins per unit of distance: at 0.5 a run of 300 units earns 150.
    stats.distanceReward = distanceCoins_ * travelledDistance_;
    stats.time = elapsedTime_;
    engine::ValueMap statsMap = stats.toValueMap();
    play_trace::endOfRun(statsMap);
    if (!gameOverMenu_) return;

    if (isLevelCompleted_ && stageComplete_) {
        gameOverMenu_->shouldGoCharacterUpgrade(true);
    } else {
        gameOverMenu_->shouldGoCharacterUpgrade(false);
        gameOverMenu_->shouldGoToMap(levelCompleted);
    }
    // Air is tested first, so with both gauges empty only the air warning is shown.
    if (car_->getCurrentAirVolume() <= 0.0f) {
        gameOverMenu_->showAirBallonWaring();
        if (hud_) hud_->hideBatteryBallonWarning();
        if (hud_) hud_->showAirBallonWarning();
    } else if (car_->getCurrentBatteryVolume() <= 0.0f) {
        gameOverMenu_->showbatteryBallonWaring();
        if (hud_) hud_->hideAirBallonWarning();
        if (hud_) hud_->showBatteryBallonWarning();
    }
    gameOverMenu_->setStats(statsMap);
}

void SubmarineLayer::startDriveOut() {
    car_->shouldRemoveBody();
    // Distances grow with the car's speed, so zero holds the run in place while the action moves
    // the car for two seconds.
    car_->setCurrentSpeed(0.0f);
    car_->runAction(engine::Sequence::create({
        engine::MoveTo::create(kDriveOutSeconds, appendedOrigin_ + kDriveOutCarTarget),
        engine::CallFunc::create([this] { openLevelEndMarker(); }),
    }));
    if (shadow_) shadow_->runAction(engine::MoveTo::create(kDriveOutSeconds, appendedOrigin_ + kDriveOutShadowTarget));
    engine::trace::Event("play.driveOut").field("marker", goldBox_ ? "GoldBox" : "StageComplete");
}

void SubmarineLayer::openLevelEndMarker() {
    if (goldBox_) {
        goldBox_->openBoxAnim();
    } else if (stageComplete_) {
        stageComplete_->startFadeAnim();
        SoundManager::getInstance()->playUnlockCharacterSound();
    }
    engine::trace::Event("play.marker.open").field("marker", goldBox_ ? "GoldBox" : "StageComplete");
}

void SubmarineLayer::showGameOverScreen() {
    // The panel's delay runs on the menu and the halt on this layer, and either may come first:
    // from speed 40 the car stops after 0.5 seconds, while the panel needs 1; from 400 it coasts
    // for 5 seconds and halts after the panel.
    if (gameOverMenu_) {
        gameOverMenu_->runAction(engine::Sequence::create({
            engine::DelayTime::create(kEndPanelDelay),
            engine::CallFunc::create([this] { showEndPanel(); }),
        }));
    }
    // After the drive-out the car stands still and the pause comes at once.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(car_->getCurrentSpeed() / kCoastDeceleration),
        engine::CallFunc::create([this] {
            pause();
            engine::trace::Event("play.halted");
        }),
    }));
}

// The first match wins, and a single panel opens. The two one-time panels need their stored key to
// be 0; the upgrade panel also needs an empty air gauge.
void SubmarineLayer::showEndPanel() {
    SoundManager::getInstance()->stopGamePlayEffects();
    SharedMediator* store = SharedMediator::sharedMediator();
    if (upgradeInfoLayer_ && store->getIntForKey("UPGRADE_INFO_LAYER") == 0 && car_->getCurrentAirVolume() <= 0.0f) {
        upgradeInfoLayer_->setVisible(true);
        upgradeInfoLayer_->showWithAnimation();
        tracePanel("UpgradeInfo");
        return;
    }
    GameNavigator* navigator = GameNavigator::getInstance();
    bool storyClosed = isLevelCompleted_ && navigator && navigator->getCurrentLevelIndex() == kIndexAfterLastStoryLevel;
    if (closureLayer_ && storyClosed && store->getIntForKey("CLOSURE_INFO") == 0) {
        closureLayer_->setVisible(true);
        closureLayer_->showWithAnimation();
        tracePanel("Closure");
        return;
    }
    // showGameOverScreen schedules this on the menu itself, so the menu exists here.
    gameOverMenu_->setVisible(true);
    gameOverMenu_->showWithAnimation();
    tracePanel("Result");
}
