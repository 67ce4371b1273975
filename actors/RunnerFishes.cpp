#include "actors/RunnerFishes.h"

#include "actors/ActorParts.h"
#include "app/SoundManager.h"
#include "level/animation/LevelAnimation.h"

#include "engine/base/Trace.h"

#include <initializer_list>

namespace {

// The animation becomes the part's active one and runs on from its own time.
void showPartAnimation(LevelSprite* part, const char* name) {
    if (LevelAnimation* animation = part->getAnimationWithName(name)) part->setActiveAnimation(animation);
}

// A sprite the kind moves and the contacts sense: its body and every animation it plays.
bool requireSwimmer(LevelSprite* sprite, const std::string& assetFile, std::initializer_list<const char*> animations) {
    return sprite && requirePartBody(sprite, assetFile) && requirePartAnimations(sprite, assetFile, animations);
}

void traceSwitch(const engine::Node* fish, const char* look) {
    engine::trace::Event("runner.switch").field("name", fish->getName()).field("look", look);
}

} // namespace

bool SpeedingFish::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent) ||
        !requireSwimmer(getFishSprite(), assetFile, {"SlowSwimming", "FastSwimming"}))
        return false;
    setActive(false);
    innerSpeed_ = kInnerSpeed;
    return true;
}

void SpeedingFish::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (on) {
        showPartAnimation(getFishSprite(), "SlowSwimming");
    } else {
        running_ = false;
    }
}

void SpeedingFish::startRunning() {
    running_ = true;
    if (isMagnetize()) return;
    if (soundBeforeLook_) SoundManager::getInstance()->playSpeedupFisheSound();
    showPartAnimation(getFishSprite(), "FastSwimming");
    if (!soundBeforeLook_) SoundManager::getInstance()->playSpeedupFisheSound();
    traceSwitch(this, "FastSwimming");
}

bool SamuraiFish::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent) ||
        !requireSwimmer(getFishSprite(), assetFile, {"samurai-beat-anim", "samurai-swim-anim"}))
        return false;
    setActive(false);
    innerSpeed_ = kInnerSpeed;
    return true;
}

void SamuraiFish::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (!on) animated_ = false;
}

void SamuraiFish::startBeatAnim() {
    animated_ = true;
    if (isMagnetize()) return;
    playPartAnimation(getFishSprite(), "samurai-beat-anim");
    SoundManager::getInstance()->playSpeedupFisheSound();
    traceSwitch(this, "samurai-beat-anim");
}

bool ElectricFish::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent) || !requireSwimmer(getFishSprite(), assetFile, {"StartSwimAnim"}))
        return false;
    electricSprite_ = requireSprite("ElectircityFishSprite", assetFile);
    if (!requireSwimmer(electricSprite_, assetFile, {"StartElectricityAnim", "SwimElectricityAnim"})) return false;
    setActive(false);
    return true;
}

void ElectricFish::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    LevelSprite* fish = getFishSprite();
    fish->setVisible(on);
    setPartBodyActive(fish, on);
    if (on) {
        playPartAnimation(fish, "StartSwimAnim");
    } else {
        animated_ = false;
        clearPartAnimation(fish);
    }
    electricSprite_->setVisible(false);
    setPartBodyActive(electricSprite_, false);
    clearPartAnimation(electricSprite_);
}

void ElectricFish::startElectricAnim() {
    if (wasDied() || isMagnetize()) return;
    SoundManager::getInstance()->playElectricFishSound();
    animated_ = true;
    LevelSprite* fish = getFishSprite();
    fish->setVisible(false);
    setPartBodyActive(fish, false);
    clearPartAnimation(fish);
    electricSprite_->setVisible(true);
    setPartBodyActive(electricSprite_, true);
    playPartAnimation(electricSprite_, "StartElectricityAnim");
    traceSwitch(this, "StartElectricityAnim");
}

void ElectricFish::throwChildToDirection(LevelSprite* /*part*/, const engine::Vec2& direction) {
    LevelSprite* fish = getFishSprite();
    fish->setVisible(true);
    setPartBodyActive(fish, false);
    clearPartAnimation(fish);
    electricSprite_->setVisible(false);
    setPartBodyActive(electricSprite_, false);
    clearPartAnimation(electricSprite_);
    MainSpriteEnemy::throwChildToDirection(fish, direction);
}

bool HiddenFish::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initMainSprite(name, assetFile, parent) ||
        !requireSwimmer(getFishSprite(), assetFile,
                        {"HiddenFishSwim", "HiddenFishStartElectricity", "HiddenFishSwimElectricity"}))
        return false;
    setActive(false);
    return true;
}

void HiddenFish::setActive(bool on) {
    MainSpriteEnemy::setActive(on);
    if (on) {
        playPartAnimation(getFishSprite(), "HiddenFishSwim");
    } else {
        animated_ = false;
    }
}

void HiddenFish::startElectricAnim() {
    animated_ = true;
    playPartAnimation(getFishSprite(), "HiddenFishStartElectricity");
    SoundManager::getInstance()->playHiddenFishSound();
    traceSwitch(this, "HiddenFishStartElectricity");
}
