/*
 * Sets up a run, scrolls its background and steps its actors frame by frame. initWithContentOfFile
 * builds the shadow, the selected car and the three vehicles, then resets the run's clocks and
 * motion. From then on update advances the timers, runs the base layer, the car and finally the
 * other updaters. Animations that end come back through didFinishedPlayingAnimation, which picks a
 * reaction by name and so drives follow-ups such as the end screen.
 */
#include "play/SubmarineLayer.h"

#include "play/LevelEntry.h"
#include "play/PlayNavigation.h"
#include "play/PlayTrace.h"

#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "actors/PropellerCarAsset.h"
#include "app/CharacterManager.h"
#include "app/SoundManager.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/data/NumberText.h"
#include "engine/sprites/Sprite.h"

#include <functional>
#include <string_view>

namespace {

constexpr float kBackgroundScrollSpeed = 20.0f;
// Neighbouring strip images overlap so that no seam shows.
constexpr float kBackgroundOverlap = 2.0f;
// The timer starts here rather than at 0, so the first crack sounds 3 seconds into the run and
// later ones 15 seconds apart.
constexpr float kFirstMetalCrackTime = 12.0f;
constexpr float kMetalCrackInterval = 15.0f;
constexpr int kLastSubmarineLevel = 3;

// Makes the named animation of the node the active one, from its start.
void switchAnimation(LevelNodeAnimationProtocol* node, const std::string& name) {
    // A null node or a name the node does not have leaves the running animation as it is.
    if (LevelAnimation* next = node ? node->getAnimationWithName(name) : nullptr) {
        node->setActiveAnimation(next);
        next->restart();
    }
}

void hideNode(LevelNodeAnimationProtocol* node) {
    // The protocol type is not itself an engine node, so the visibility is reached by a
    // cross-cast, which gives null for a null or unrelated object.
    if (auto* engineNode = dynamic_cast<engine::Node*>(node)) engineNode->setVisible(false);
}

} // namespace

SubmarineLayer* SubmarineLayer::createSceneWithContentsOfFile(const std::string& path) {
    return engine::createWith(&SubmarineLayer::initWithContentOfFile, path);
}

SubmarineLayer::SubmarineLayer() = default;

SubmarineLayer::~SubmarineLayer() {
    // The car holds this layer as its delegate; clearing it keeps a car that outlives the layer
    // from calling into a destroyed object.
    if (car_) car_->setCarAssetDelegate(nullptr);
}

bool SubmarineLayer::initWithContentOfFile(const std::string& path) {
    // The base goes first, since the world node and the level's data used below belong to it.
    if (!GameplayLayer::initWithContentOfFile(path)) return false;
    worldFile_ = path;
    engine::Node* world = getGameWorldNode();

    shadow_ = engine::Sprite::create("characters/CharacterShadow.png");
    if (shadow_) {
        shadow_->setPosition({kCarX, appendedOrigin_.y + 25.0f});
        if (world) world->addChild(shadow_);
    }

    CharacterManager* characters = CharacterManager::getInstance();
    car_ = world ? characters->createSelectedCar(world) : nullptr;
    if (!car_) {
        // A run without its car would stand still for ever.
        engine::log("ERROR: the run in \"%s\" has no car to drive", path.c_str());
        return false;
    }
    car_->setPosition({kCarX, visibleSize_.height / 2.0f});
    car_->setScale(0.3f, 0.3f);
    car_->setActive(true);
    car_->setCarAssetDelegate(this);
    car_->setLocalZOrder(1);
    // The car gives its bullet quantity as a float; the counter and the HUD both take the
    // saturated whole number.
    shotsLeft_ = engine::saturateToInt(car_->getBulletQuantity());
    play_trace::car(car_->getAirVolume(), car_->getBatteryVolume(), car_->getSpeed(), car_->getBoatStartSpeed(),
                    car_->needAirInSeconds(), car_->needBatteryInSeconds());
    selectedCarType_ = characters->getSelectedCarType();
    if (hud_) hud_->setBulletQuantity(shotsLeft_);

    auto driver = static_cast<DriverType>(characters->getSelectedDriverType());
    if (world) {
        propellerCar_ = PropellerCarAsset::createWithName("PropellerCar", kPropellerCarFile, world, driver);
        elephantCar_ = ElephantCarAsset::createWithName("ElephantCar", kElephantCarFile, world, driver);
        chickenCar_ = ChickenCarAsset::createWithName("ChickenCar", kChickenCarFile, world, driver);
    }
    // Waits at x -180, left of the scene's origin.
    if (propellerCar_) propellerCar_->setPosition({-kCarX, visibleSize_.height / 2.0f});
    // The explicit list type turns three different vehicle pointers into one base type; a vehicle
    // is null when there was no world to create it in.
    for (engine::Node* vehicle : std::initializer_list<engine::Node*>{propellerCar_, elephantCar_, chickenCar_}) {
        if (vehicle) vehicle->setLocalZOrder(1);
    }

    isGameOver_ = isLevelCompleted_ = false;
    metalCrackTime_ = kFirstMetalCrackTime;
    autoFireTimer_ = 0.0f;
    autoFireCount_ = 0;
    resetRunMotion();
    return true;
}

// Leaves metalCrackTime_ and the automatic fire counters alone; initWithContentOfFile sets those
// itself.
void SubmarineLayer::resetRunMotion() {
    elapsedTime_ = 0.0f;
    tracedSecond_ = 0;
    holdTime_ = 0.0f;
    beetleVolleyIndex_ = 0;
    beetleShotTimer_ = 0.0f;
    // Gravity is negative because y grows upward.
    gravity_ = {0.0f, -7.0f};
    thrust_ = {0.0f, 0.0f};
    velocity_ = {0.0f, 0.0f};
}

void SubmarineLayer::loadBackLayer() {
    GameplayLayer::loadBackLayer();
    for (const std::string& image : level_entry::backgrounds(levelMap_)) {
        engine::Sprite* sprite = engine::Sprite::create(image);
        // A missing strip image leaves a gap the neighbours close over.
        if (!sprite) continue;
        // The order in this list is the order of the strip, which updateBackLayer relies on to
        // find the image to queue behind.
        backgrounds_.pushBack(sprite);
        addChild(sprite, -1);
    }
    placeBackgroundStrip();
}

void SubmarineLayer::placeBackgroundStrip() {
    // Neighbours overlap by a little; those beyond the right edge wait hidden.
    float x = 0.0f;
    for (engine::Sprite* sprite : backgrounds_) {
        // With the anchor on the left edge, the x position is the image's left side and adding the
        // width gives its right side.
        sprite->setAnchorPoint({0.0f, 0.5f});
        sprite->setLocalZOrder(-1);
        sprite->setPosition({x, visibleSize_.height / 2.0f});
        sprite->setVisible(x <= visibleSize_.width);
        // Images 1000 wide start at 0, 998 and 1996; on a view 1100 wide the third one starts
        // hidden.
        x += sprite->getContentSize().width - kBackgroundOverlap;
    }
}

void SubmarineLayer::updateBackLayer(float dt) {
    GameplayLayer::updateBackLayer(dt);
    if (!car_ || backgrounds_.empty()) return;
    // A time scale of 2 halves the step, from 20 to 10 points per second of dt.
    float step = kBackgroundScrollSpeed / car_->getTimeScale() * dt;
    for (std::size_t i = 0; i < backgrounds_.size(); ++i) {
        engine::Sprite* sprite = backgrounds_[i];
        sprite->setPositionX(sprite->getPositionX() - step);
        // Only an image that has left the view completely is moved to the end of the strip.
        if (sprite->getPositionX() + sprite->getContentSize().width < 0.0f) {
            // The predecessor in the list is the rightmost image by now; for the first image that
            // is the last one.
            engine::Sprite* ahead = backgrounds_[i == 0 ? backgrounds_.size() - 1 : i - 1];
            sprite->setPositionX(ahead->getPositionX() + ahead->getContentSize().width - kBackgroundOverlap);
            if (sprite->getPositionX() > visibleSize_.width) sprite->setVisible(false);
        }
        // Shows an image, hidden at placement or after wrapping, as soon as its left edge enters
        // the view.
        if (sprite->getPositionX() < visibleSize_.width && !sprite->isVisible()) sprite->setVisible(true);
    }
}

void SubmarineLayer::update(float dt) {
    // Both clocks advance before any updater runs, so all of them see the same elapsed time within
    // a frame.
    elapsedTime_ += dt;
    metalCrackTime_ += dt;
    GameplayLayer::update(dt);

    // The car, its shadow and its bullets come before the spawners, whose spawnFrame reads the
    // car's position and speed.
    updateCharacter(dt);
    updateCharacterShadow(dt);
    updateCharacterBullets(dt);

    updateFishes(dt);
    updateRockets(dt);
    updateBombs(dt);
    updateMonsters(dt);
    updateCocks(dt);
    updatePiranies(dt);
    updateThrones(dt);
    updateBeetleFish(dt);
    updateBeetleFishBullets(dt);
    updateBluebbers(dt);
    updateCoins(dt);
    updateBonusCoins(dt);
    updatePowerUps(dt);
    updateMotherFishes(dt);
    updateTurtleFishes(dt);
    updateFrontalFishes(dt);
    updateFlowerFishes(dt);
    updateManiacFishes(dt);
    updateSamuraiFishes(dt);
    updateOctupusFishes(dt);
    updateAmebaFishes(dt);
    updateZombiFishes(dt);
    updateEyeFishes(dt);
    updateElectricFishes(dt);
    updateHiddenFishes(dt);
    updateLevelCompleteObject(dt);

    if (metalCrackTime_ >= kMetalCrackInterval) {
        // Restarting from 0 drops the overshoot, so a long frame plays one crack and not several.
        metalCrackTime_ = 0.0f;
        // Level indexes up to and including 3 use sound 1, higher ones sound 2.
        SoundManager::getInstance()->playMetalCrackSound(play_navigation::currentLevelIndex() <= kLastSubmarineLevel ? 1 : 2);
    }
}

void SubmarineLayer::didFinishedPlayingAnimation(LevelAnimation* animation) {
    if (!animation) return;
    LevelNodeAnimationProtocol* node = animation->node();
    using Reaction = std::function<void()>;
    struct Entry {
        std::string_view name;
        Reaction reaction;
    };
    // Names must match the animation files letter for letter, odd spellings included. The table is
    // rebuilt on each call because the reactions capture this animation's node, and they run
    // before the method returns.
    const Entry reactions[] = {
        {"PreBustAnim", [node] { hideNode(node); }},
        {"GlowUp", [node] { switchAnimation(node, "GreenGlowSwiming"); }},
        {"CrashedAirAnim", [this] { if (car_) car_->stopAirAnim(); }},
        {"CrashedElectricityAnim", [this] { if (car_) car_->stopElectricityAnim(); }},
        {"samurai-beat-anim", [node] { switchAnimation(node, "samurai-swim-anim"); }},
        {"WaterSmokeAnim", [node] { switchAnimation(node, "WaterSmokeLoopAnim"); }},
        {"CrashedBombAnim", [this] { if (car_) car_->stopBombCrashAnim(); }},
        {"BulletCrashAnim",
         [this, node] {
             // The crash animation plays on a child of the bullet, so the bullet itself is the
             // node's parent.
             auto* engineNode = dynamic_cast<engine::Node*>(node);
             auto* bullet = engineNode ? dynamic_cast<BulletAsset*>(engineNode->getParent()) : nullptr;
             if (!bullet) return;
             // Deactivated before it is erased, because the list may hold the last reference to
             // it.
             bullet->setActive(false);
             flightList_.eraseObject(bullet);
         }},
        {"CrashedElectricAnim", [this] { if (car_) car_->stopElectricityCrashAnim(); }},
        {"anim-get", [node] { hideNode(node); }},
        {"StartElectricityAnim", [node] { switchAnimation(node, "SwimElectricityAnim"); }},
        {"HiddenFishStartElectricity", [node] { switchAnimation(node, "HiddenFishSwimElectricity"); }},
        {"close",
         [node] {
             // Unlike switchAnimation, this does not restart the swimming animation.
             if (LevelAnimation* swimming = node ? node->getAnimationWithName("swimming") : nullptr) {
                 node->setActiveAnimation(swimming);
             }
         }},
        {"gold-box-open",
         [this] {
             // The gold box runs in two stages: its opening starts the coin animation, and the end
             // of that one leads to the game over screen.
             SoundManager::getInstance()->playUnlockGoldBoxSound();
             if (goldBox_) goldBox_->startCoinAnim();
         }},
        {"gold-box-coin",
         [this] {
             if (goldBox_) goldBox_->stopCoinAnim();
             showGameOverScreen();
         }},
        {"StageComleteFadeAnim", [this] { showGameOverScreen(); }},
        {"ShildCrashAnim", [node] { hideNode(node); }},
        {"PropelerCarBubblesAnim1", [node] { hideNode(node); }},
        {"PropelerCarBubblesAnim2", [node] { hideNode(node); }},
    };
    // The first matching name ends the search; an animation that is not listed has no follow-up
    // here.
    for (const Entry& entry : reactions) {
        if (animation->name() == entry.name) {
            entry.reaction();
            return;
        }
    }
}
