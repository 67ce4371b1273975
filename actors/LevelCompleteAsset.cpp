/*
 * Implements the markers placed at a level's end: a plain base that ties visibility to its active
 * flag, a gold box with coins, and a stage sign with an optional unlock item. Each derived
 * initialiser runs the base one first, then looks up its own parts and leaves the parent if one is
 * missing. After that, animations are started by name on the stored parts.
 */
#include "actors/LevelCompleteAsset.h"

#include "actors/ActorParts.h"
#include "level/LevelCreation.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"

namespace {

// Each activation replaces the unlock item's bob rather than adding a second one.
constexpr int kBobActionTag = 0x5eb0;

} // namespace

// --- the base --------------------------------------------------------------------

LevelCompleteAsset* LevelCompleteAsset::createWithName(const std::string& name, const std::string& assetFile,
                                                       engine::Node* parent) {
    return levelCreate<LevelCompleteAsset>(&LevelCompleteAsset::initWithName, name, assetFile, parent);
}

bool LevelCompleteAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    // The qualified call bypasses overrides, which would run before a derived class has found its
    // parts.
    LevelCompleteAsset::setActive(false);
    return true;
}

void LevelCompleteAsset::setActive(bool active) {
    active_ = active;
    setVisible(active);
}

// --- gold box ----------------------------------------------------------------------

GoldBoxAsset* GoldBoxAsset::createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent) {
    return levelCreate<GoldBoxAsset>(&GoldBoxAsset::initWithName, name, assetFile, parent);
}

bool GoldBoxAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!LevelCompleteAsset::initWithName(name, assetFile, parent)) return false;
    if (!requireParts(this, assetFile,
                      {{"gold-box", &box_},
                       {"gold-box-glow", &glow_},
                       {"gold-box-coin1", &boxCoins_[0]},
                       {"gold-box-coin2", &boxCoins_[1]},
                       {"gold-box-coin3", &boxCoins_[2]}})) {
        // The base initialisation has already succeeded by now, so a box with missing parts has to
        // be taken out of its parent before failing.
        removeFromParent();
        return false;
    }
    // The coins stay hidden until startCoinAnim shows them.
    stopCoinAnim();
    return true;
}

void GoldBoxAsset::openBoxAnim() {
    playPartAnimation(box_, "gold-box-open");
    playPartAnimation(glow_, "gold-box-opacity");
}

void GoldBoxAsset::startCoinAnim() {
    // stopCoinAnim only hides the coins, so they must be made visible again before their
    // animations play.
    for (engine::Node* coin : boxCoins_) coin->setVisible(true);
    playPartAnimation(boxCoins_[0], "gold-box-coin");
    playPartAnimation(boxCoins_[1], "gold-box-coin2");
    // The second and third coins share one animation name; the first has its own.
    playPartAnimation(boxCoins_[2], "gold-box-coin2");
}

void GoldBoxAsset::stopCoinAnim() {
    for (engine::Node* coin : boxCoins_) coin->setVisible(false);
}

// --- stage marker --------------------------------------------------------------------

StageCompleteAsset* StageCompleteAsset::createWithName(const std::string& name, const std::string& assetFile,
                                                       engine::Node* parent) {
    return levelCreate<StageCompleteAsset>(&StageCompleteAsset::initWithName, name, assetFile, parent);
}

bool StageCompleteAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!LevelCompleteAsset::initWithName(name, assetFile, parent)) return false;
    if (requireParts(this, assetFile, {{"StageComplete1", &stageSprites_[0]}, {"StageComplete2", &stageSprites_[1]}}))
        return true;
    removeFromParent();
    return false;
}

void StageCompleteAsset::setActive(bool active) {
    LevelCompleteAsset::setActive(active);
    // Switching off only hides the marker here; a bob already running is replaced at the next
    // activation.
    if (!active) return;
    playPartAnimation(stageSprites_[0], "StageCompleteAnim1");
    playPartAnimation(stageSprites_[1], "StageCompleteAnim2");
    // The item is optional. It has to be set before activation, because one set later does not bob
    // until the marker is activated again.
    if (!unlockItem_) return;
    // Two bobs running in step would double the swing to 16 points. Stopping by tag leaves the
    // item's other actions running.
    unlockItem_->stopAllActionsByTag(kBobActionTag);
    // The two half-second moves cancel out, -8 then +8, so repeating them does not make the item
    // drift.
    engine::Action* bob = engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, engine::Vec2(0, -8)), engine::MoveBy::create(0.5f, engine::Vec2(0, 8))}));
    // Without the tag the next activation could not find this bob to stop it.
    bob->setTag(kBobActionTag);
    unlockItem_->runAction(bob);
}

// Only starts the fades: the marker still counts as active until setActive(false) is called.
void StageCompleteAsset::startFadeAnim() {
    playPartAnimation(stageSprites_[0], "StageComleteFadeAnim");
    playPartAnimation(stageSprites_[1], "StageComleteFadeAnim2");
}
