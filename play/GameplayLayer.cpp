/*
 * Builds the play scene around a loaded level file and drives it frame by frame.
 * initWithContentOfFile resets the run's counters, makes the overlays with the scene as their
 * delegate and prepares the flash and move actions; the level's own values come later through
 * setLevel. update then runs the planes in a fixed order and adds the turbo shake. The prepared
 * actions stay retained until the destructor, so they outlive the frame that made them.
 */
#include "play/GameplayLayer.h"

#include "play/GameMiddleLayer.h"
#include "play/GameTopLayer.h"
#include "play/PlayNavigation.h"

#include "actors/CarAsset.h"
#include "level/LevelUserProperties.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

// The pools' element types must be complete where the vectors go.
#include "actors/AmebaFish.h"
#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BluebberAsset.h"
#include "actors/BombAsset.h"
#include "actors/BulletAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FishSchoolAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "actors/MotherFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/PowerupAsset.h"
#include "actors/RocketAsset.h"
#include "actors/RunnerFishes.h"
#include "overlays/DangerSign.h"

namespace {

constexpr int kOverlayZOrder = 10;
// One below the overlays, so the pause menu draws over the bubbles.
constexpr int kSceneBubblesZOrder = 9;
const engine::Color3B kPowerupFlashColor{0, 220, 243};

// Retained by the scene on top of the autorelease, released by its destructor.
engine::Action* retained(engine::Action* action) {
    action->retain();
    return action;
}

void releaseAction(engine::Action*& action) {
    if (action) action->release();
    action = nullptr;
}

engine::Sprite* makeFlashSprite(const char* frameName, engine::Node* parent) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return nullptr;
    sprite->setColor(kPowerupFlashColor);
    // Scale and fade actions start from the sprite's current state, so a hidden, clear and
    // zero-sized sprite makes the flash grow out of nothing.
    sprite->setVisible(false);
    sprite->setOpacity(0);
    sprite->setScale(0.0f);
    if (parent) parent->addChild(sprite);
    return sprite;
}

} // namespace

GameplayLayer* GameplayLayer::createSceneWithContentsOfFile(const std::string& path) {
    return engine::createWith(&GameplayLayer::initWithContentOfFile, path);
}

// Defined here because the header only declares the pools' element types.
GameplayLayer::GameplayLayer() = default;

// The base class lets go of the children after this body, so these overlays must not call back
// into a scene already half destroyed.
GameplayLayer::~GameplayLayer() {
    if (gameOverMenu_) gameOverMenu_->setDelegate(nullptr);
    if (pauseMenu_) pauseMenu_->setDelegate(nullptr);
    if (hud_) hud_->setDelegate(nullptr);
    if (helpLayer_) helpLayer_->setDelegate(nullptr);
    releaseAction(powerupBubbleAction_);
    releaseAction(powerupCircleAction_);
    releaseAction(moveToCenterAction_);
    releaseAction(moveBackAction_);
}

bool GameplayLayer::initWithContentOfFile(const std::string& path) {
    // The base class loads the file first; the UI and world nodes used below come from it.
    if (!LevelScene::initWithContentOfFile(path)) return false;

    levelDistance_ = kDefaultLevelDistance;
    timelineDistance_ = travelledDistance_ = 0.0f;
    middleSegmentCount_ = collectedCoins_ = 0;
    enemyKilledByRocket_ = enemyKilledByShield_ = enemyKilledByPowerUps_ = 0;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    appendedOrigin_ = director->getAppendedOrigin();
    beetleFish_ = nullptr;
    helpLayer_ = nullptr;

    hud_ = GameHudLayer::create();
    if (hud_) {
        hud_->setDelegate(this);
        addChild(hud_, 0);
    }

    middleSegment1_ = middleSegment2_ = nullptr;
    topSegment1_ = topSegment2_ = nullptr;
    goldBox_ = nullptr;
    stageComplete_ = nullptr;
    // These resets have to come before the tutorial check, since setHelpEnable sets isHelpEnabled_
    // again.
    isEndless_ = isHelpEnabled_ = false;
    closureLayer_ = nullptr;

    if (play_navigation::isHelpEnable()) {
        setHelpEnable(true);
    } else {
        FacebookMediator::getInstance()->startGame();
    }

    engine::MenuItemSprite* pauseItem = engine::MenuItemSprite::create(
        engine::Sprite::create("GameHudLayer/Pause-02.png"), engine::Sprite::create("GameHudLayer/Pause-02.png"),
        [this](engine::Ref* item) { pauseItemPressed(static_cast<engine::MenuItem*>(item)); });
    // Without its picture the run has no pause button; the app's background
    // hook still pauses it.
    pauseButtonMenu_ = pauseItem ? engine::Menu::createWithItem(pauseItem) : engine::Menu::create();
    if (pauseItem) pauseItem->setPosition({80.0f, visibleSize_.height - 75.0f});
    pauseButtonMenu_->setPosition({0.0f, 0.0f});
    addChild(pauseButtonMenu_, 0);

    // The result and upgrade panels go under the level's UI node, or under the scene itself when
    // there is none.
    engine::Node* ui = getUINode();
    gameOverMenu_ = GameOverMenu::create();
    if (gameOverMenu_) {
        gameOverMenu_->setPosition({0.0f, 0.0f});
        gameOverMenu_->setDelegate(this);
        gameOverMenu_->setVisible(false);
        (ui ? ui : this)->addChild(gameOverMenu_, kOverlayZOrder);
    }

    SharedMediator* storage = SharedMediator::sharedMediator();
    upgradeInfoLayer_ = nullptr;
    // Once the key is stored the panel is no longer built, and showEndPanel skips it on the null
    // pointer.
    if (storage->getIntForKey("UPGRADE_INFO_LAYER") == 0) {
        upgradeInfoLayer_ = UpgradeInfoLayer::create();
        if (upgradeInfoLayer_) {
            upgradeInfoLayer_->setDelegate(this);
            upgradeInfoLayer_->setVisible(false);
            (ui ? ui : this)->addChild(upgradeInfoLayer_, kOverlayZOrder);
        }
    }
    // The closing panel is built by setLevel, which knows the level the run
    // plays; the level index held here is still the previous run's.

    pauseMenu_ = PauseMenu::create();
    if (pauseMenu_) {
        pauseMenu_->setPosition({0.0f, 0.0f});
        pauseMenu_->setDelegate(this);
        pauseMenu_->setVisible(false);
        addChild(pauseMenu_, kOverlayZOrder);
    }

    sceneBubbles_ = engine::ParticleSystemQuad::create("Particles/cars/scene-bubbles.plist");
    if (sceneBubbles_) {
        // Parked 20 points beyond the right edge and stopped, so nothing new is emitted until the
        // system is started.
        sceneBubbles_->setPosition({visibleSize_.width + 20.0f, visibleSize_.height / 2.0f});
        sceneBubbles_->stopSystem();
        addChild(sceneBubbles_, kSceneBubblesZOrder);
    }

    engine::Node* world = getGameWorldNode();
    // The frames must be in the cache before the flash sprites are looked up by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kWorldSheet);
    powerupBubble_ = makeFlashSprite("powerup-bubble", world);
    powerupBubbleAction_ = retained(engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(0.14f, 1.7f), engine::FadeTo::create(0.14f, 255)}),
        engine::Spawn::create({engine::ScaleTo::create(0.16f, 0.0f), engine::FadeTo::create(0.16f, 0)}),
    }));
    powerupCircle_ = makeFlashSprite("powerup-circle", world);
    // The bubble is gone after 0.14 + 0.16 = 0.30 seconds. The circle starts at 0.14, as the
    // bubble begins to shrink, and ends at 0.64, so its final callback can hide both sprites. This
    // holds as long as the two actions start together.
    powerupCircleAction_ = retained(engine::Sequence::create({
        engine::DelayTime::create(0.14f),
        engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.0f), engine::FadeTo::create(0.2f, 255)}),
        engine::Spawn::create({engine::ScaleTo::create(0.3f, 6.0f), engine::FadeTo::create(0.3f, 0)}),
        engine::CallFunc::create([this] {
            if (powerupBubble_) powerupBubble_->setVisible(false);
            if (powerupCircle_) powerupCircle_->setVisible(false);
        }),
    }));
    // Both targets are fixed here from the visible size: for 1136 by 640 the centre move ends at
    // (598, 320) and the move back at (180, 320).
    moveToCenterAction_ = retained(engine::EaseInOut::create(
        engine::MoveTo::create(1.0f, {visibleSize_.width / 2.0f + 30.0f, visibleSize_.height / 2.0f}), 0.8f));
    moveBackAction_ = retained(
        engine::EaseInOut::create(engine::MoveTo::create(1.0f, {180.0f, visibleSize_.height / 2.0f}), 1.0f));
    return true;
}

void GameplayLayer::setEndless(bool endless) {
    isEndless_ = endless;
    if (endless) createEndlessDistance();
}

void GameplayLayer::setHelpEnable(bool enable) {
    isHelpEnabled_ = enable;
    if (!enable) return;
    helpLayer_ = GameHelpLayer::create();
    if (!helpLayer_) return;
    helpLayer_->setDelegate(this);
    addChild(helpLayer_, 0);
    helpLayer_->setActive(true);
    engine::trace::Event("play.tutorial").field("active", true);
}

// The shake comes last, so it works on the segments as updateMiddleLayer left them.
void GameplayLayer::update(float dt) {
    updateBackLayer(dt);
    updateMiddleLayer(dt);
    updateTopLayer(dt);
    if (car_ && car_->isTurboEnable()) updateTurboShake(dt);
}

// Needs car_, which update has checked. shakeStep_ swings through 0, 1, 2, 1, 0, -1, -2, -1 and
// round again; with a height of 640 and an offset of 3 the plane moves between 314 and 326.
void GameplayLayer::updateTurboShake(float dt) {
    shakeTime_ += dt;
    // A step takes at least 0.01 seconds: one per frame at 60 frames per second, one every second
    // frame at 120. Time beyond that is dropped, not carried over.
    if (static_cast<double>(shakeTime_) < 0.01) return;
    shakeTime_ = 0.0f;
    if (shakeUp_) {
        // On reaching 3 the count turns back to 1, so 2 is the peak and lasts a single step. The
        // lower end mirrors this at -3.
        if (++shakeStep_ == 3) {
            shakeStep_ = 1;
            shakeUp_ = false;
        }
    } else if (--shakeStep_ == -3) {
        shakeStep_ = -1;
        shakeUp_ = true;
    }
    float y = visibleSize_.height / 2.0f + car_->getTurboScreenShakeOffset() * static_cast<float>(shakeStep_);
    for (MiddleLayer* segment : middleLayers_) {
        engine::Node* node = segment->getNode();
        // Parked segments wait hidden or at scale 0.01 and stay where they are.
        if (node && node->isVisible() && node->getScaleX() == 1.0f && node->getScaleY() == 1.0f) node->setPositionY(y);
    }
}

// Null means the scene has no class of its own for the name.
LevelNodeCreationFunction GameplayLayer::createNodeObjectForSubclassWithName(std::string subclassName,
                                                                             std::string /*nodeType*/) {
    if (subclassName == "GameMiddleLayer") return &GameMiddleLayer::nodeWithDictionary;
    if (subclassName == "GameTopLayer") return &GameTopLayer::nodeWithDictionary;
    return nullptr;
}

bool GameplayLayer::isPauseMenuShown() const { return pauseMenu_ && pauseMenu_->isVisible(); }
