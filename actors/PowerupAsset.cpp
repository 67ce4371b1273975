/*
 * Runs a bubble that shows an icon for its type. Once built it waits parked; a caller activates it
 * and sets the type, update makes it bob, and startWaveAnim replaces the bobbing with a burst of
 * four actions. These are built once and run again for each burst, and the longest of them ends by
 * parking the powerup for its next use. bursting_ keeps a second burst from starting over a
 * running one, and setActive clears it.
 */
#include "actors/PowerupAsset.h"

#include "actors/ActorParts.h"
#include "level/LevelCreation.h"
#include "level/LevelSprite.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Log.h"

namespace {

// At 20 units per second and a turn every 2 seconds the swing is about 40 units, starting
// downwards after each parking.
constexpr float kBobSpeed = 20.0f;
constexpr float kBobTurn = 2.0f;

// A fade and a scale over one time.
engine::FiniteTimeAction* fadeAndScale(float fadeTime, uint8_t opacity, float scaleTime, float scale) {
    // Both run together, and the pair lasts as long as the longer one: a fade of 0.2 with a scale
    // of 0.17 takes 0.2 seconds.
    return engine::Spawn::create({engine::FadeTo::create(fadeTime, opacity), engine::ScaleTo::create(scaleTime, scale)});
}

} // namespace

PowerupAsset* PowerupAsset::createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent) {
    return levelCreate<PowerupAsset>(&PowerupAsset::initWithName, name, assetFile, parent);
}

PowerupAsset::~PowerupAsset() = default;

bool PowerupAsset::initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    engine::Node* top = nullptr;
    const bool complete = requireParts(this, assetFile,
                                       {{"powerup-boost", &turboIcon_},
                                        {"powerup-magnet", &magnetIcon_},
                                        {"powerup-shield", &shieldIcon_},
                                        {"pwerup-double-coins", &doubleCoinsIcon_},
                                        {"pwerup-4-coins", &fourfoldCoinsIcon_},
                                        {"pwerup-bullet", &bulletsIcon_},
                                        {"pwerup-x", &vehicleIcon_},
                                        {"powerup-top-bubble", &top},
                                        {"powerup-bottom-bubble", &bottomBubble_},
                                        {"powerup-circle-1", &circle1_},
                                        {"powerup-circle-2", &circle2_}},
                                       PartLookup::DirectChild);
    // The cast gives null for a missing part as well as for one of another type; checking complete
    // below keeps the message to the second case.
    topBubble_ = dynamic_cast<LevelSprite*>(top);
    if (complete && !topBubble_) engine::log("ERROR: asset %s: \"powerup-top-bubble\" is not a sprite", assetFile.c_str());
    // setActive uses the bubbles, circles and icons without null checks, so an incomplete asset
    // has to fail before it is reached.
    if (!complete || !topBubble_) {
        removeFromParent();
        return false;
    }
    buildBursts();
    setActive(false);
    return true;
}

void PowerupAsset::buildBursts() {
    bottomBurst_ = engine::Sequence::create({fadeAndScale(0.17f, 127, 0.17f, 2.0f), fadeAndScale(0.2f, 0, 0.17f, 0.0f),
                                             engine::CallFunc::create([this] { bottomBubble_->setVisible(false); })});
    // No callback is needed to hide the top bubble: it ends at opacity 0, and setActive restores
    // its opacity and scale.
    topBurst_ = fadeAndScale(0.15f, 0, 0.15f, 2.0f);
    circle1Burst_ = engine::Sequence::create({fadeAndScale(0.25f, 54, 0.25f, 3.5f), fadeAndScale(0.33f, 0, 0.33f, 4.0f),
                                              engine::CallFunc::create([this] { circle1_->setVisible(false); })});
    // This burst takes 0.33 + 0.41 = 0.74 seconds, against 0.58 for circle1_ and 0.37 for the
    // bottom bubble, so parking at its end cuts none of them short. If another burst becomes the
    // longest, the parking has to move there.
    circle2Burst_ =
        engine::Sequence::create({fadeAndScale(0.33f, 50, 0.33f, 2.0f), fadeAndScale(0.41f, 0, 0.41f, 4.5f),
                                  engine::CallFunc::create([this] {
                                      circle2_->setVisible(false);
                                      bursting_ = false;
                                      setActive(false);
                                  })});
}

engine::Node* PowerupAsset::iconOf(PowerupAssetType type) const {
    switch (type) {
    case kPowerupMagnet: return magnetIcon_;
    case kPowerupShield: return shieldIcon_;
    case kPowerupTurbo: return turboIcon_;
    case kPowerupDoubleCoins: return doubleCoinsIcon_;
    case kPowerupFourfoldCoins: return fourfoldCoinsIcon_;
    case kPowerupAutomaticBullets: return bulletsIcon_;
    case kPowerupPropellerCar:
    case kPowerupElephantCar:
    case kPowerupChickenCar: return vehicleIcon_;
    }
    return nullptr;
}

void PowerupAsset::hideIcons() {
    for (engine::Node* icon : {magnetIcon_, turboIcon_, shieldIcon_, doubleCoinsIcon_, fourfoldCoinsIcon_,
                               bulletsIcon_, vehicleIcon_})
        icon->setVisible(false);
}

void PowerupAsset::setActive(bool active) {
    active_ = active;
    setVisible(active);
    setPartBodyActive(topBubble_, active);
    setPartAnimationRunning(topBubble_, active);
    // A burst leaves the bubble at scale 2 and opacity 0, so both are put back on either switch.
    topBubble_->setScale(1.0f);
    topBubble_->setOpacity(255);
    bursting_ = false;
    for (engine::Node* burstOnly : {bottomBubble_, circle1_, circle2_}) burstOnly->setVisible(false);
    // Activation does not touch the icons, so the type may be set before or after it, as long as
    // that follows the last parking.
    if (active) {
        topBubble_->setVisible(true);
        scheduleUpdate();
        return;
    }
    bobTime_ = 0.0f;
    movingUp_ = false;
    hideIcons();
    unscheduleUpdate();
}

void PowerupAsset::setPowerUpType(PowerupAssetType type) {
    // Shows one icon and hides none, relying on parking to have hidden the previous one; set the
    // type once per use.
    type_ = type;
    // A code outside the table carries no icon.
    if (engine::Node* icon = iconOf(type)) icon->setVisible(true);
}

void PowerupAsset::update(float dt) {
    LevelAsset::update(dt);
    bobTime_ += dt;
    setPosition(getPosition() + engine::Vec2(0, (movingUp_ ? kBobSpeed : -kBobSpeed) * dt));
    if (bobTime_ < kBobTurn) return;
    bobTime_ = 0.0f;
    movingUp_ = !movingUp_;
}

void PowerupAsset::startWaveAnim() {
    if (bursting_) return;
    bursting_ = true;
    // The bobbing stops and the body goes off at once, but active_ stays true until the burst of
    // circle2_ ends.
    unscheduleUpdate();
    setPartBodyActive(topBubble_, false);
    hideIcons();
    // A burst cut short by parking may still run: the new one replaces it.
    topBubble_->stopAllActions();
    topBubble_->runAction(topBurst_.get());
    const std::pair<engine::Node*, engine::Action*> rings[] = {
        {bottomBubble_, bottomBurst_.get()}, {circle1_, circle1Burst_.get()}, {circle2_, circle2Burst_.get()}};
    for (const auto& [ring, burst] : rings) {
        ring->setVisible(true);
        // The fades and scales start from the current values, and an earlier burst leaves the
        // circles at scale 4 and 4.5, so each ring is put back to nothing first.
        ring->setOpacity(0);
        ring->setScale(0.0f);
        // The action is the same object as in the last burst, so it has to be stopped before it
        // can be run again.
        ring->stopAllActions();
        ring->runAction(burst);
    }
}
