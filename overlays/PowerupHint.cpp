/*
 * Prepares a powerup's icon and ring once at creation, together with one flight action and one pop
 * action that startAnimation runs on them. setStartPosition and setEndPosition have to come before
 * startAnimation, as they place the icon and aim the curve. Either picture can be missing, and the
 * methods then skip it. visible_ starts false, so nothing shows until setVisible(true).
 */
#include "overlays/PowerupHint.h"

#include "engine/actions/BezierActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/director/Director.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kFlightTime = 0.3f;
constexpr float kMoveTime = 0.3f;

// An empty name marks a kind without a frame, and a name not in the cache gives null too, so a
// sprite is asked for just when its frame exists.
engine::Sprite* frameSprite(const char* name) {
    if (!*name || !engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(name);
}

} // namespace

PowerupHint* PowerupHint::createWithPowerupType(PowerupAssetType type) {
    return engine::createWith(&PowerupHint::initWithPowerupType, type);
}

PowerupHint::~PowerupHint() = default;

const char* PowerupHint::iconFrameName(PowerupAssetType type) {
    switch (type) {
    case kPowerupMagnet: return "powerup-magnet";
    case kPowerupShield: return "powerup-shield";
    case kPowerupTurbo: return "powerup-boost";
    case kPowerupDoubleCoins: return "pwerup-double-coins";
    case kPowerupFourfoldCoins: return "pwerup-4-coins";
    case kPowerupAutomaticBullets: return "pwerup-bullet";
    case kPowerupPropellerCar:
    case kPowerupElephantCar:
    case kPowerupChickenCar: return "pwerup-x";
    }
    return "";
}

bool PowerupHint::initWithPowerupType(const PowerupAssetType& type) {
    type_ = type;
    icon_ = frameSprite(iconFrameName(type));
    if (icon_) icon_->setVisible(visible_);
    if (engine::Sprite* ring = frameSprite("powerup-bg")) {
        timer_ = engine::ProgressTimer::create(ring);
        timer_->setType(engine::ProgressTimer::Type::RADIAL);
        timer_->setVisible(visible_);
    }

    // The curve's controls stay where they are; only its end is re-aimed.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Both controls are this one point, which bends the path towards it: (576, 256) on a screen of
    // 960 by 640.
    const engine::Vec2 control(0.6f * visible.width, 0.4f * visible.height);
    engine::BezierConfig curve;
    curve.endPosition = timer_ ? timer_->getPosition() : engine::Vec2();
    curve.controlPoint1 = control;
    curve.controlPoint2 = control;
    bezier_ = engine::BezierTo::create(kFlightTime, curve);
    // Growing for 0.29 s and snapping back in 0.01 s adds up to kFlightTime, so the icon lands at
    // its normal size.
    flight_ = engine::Spawn::create({bezier_, engine::Sequence::create({engine::ScaleTo::create(0.29f, 2.5f),
                                                                        engine::ScaleTo::create(0.01f, 1.0f)})});
    // The ring starts to spring up after 0.28 s, 0.02 s before the icon lands, and settles at 0.58
    // s.
    pop_ = engine::Sequence::create(
        {engine::DelayTime::create(0.28f), engine::EaseElasticOut::create(engine::ScaleTo::create(0.3f, 1.0f), 0.7f)});
    return true;
}

void PowerupHint::setStartPosition(const engine::Vec2& position) {
    if (icon_) icon_->setPosition(position);
}

void PowerupHint::setEndPosition(const engine::Vec2& position) {
    engine::BezierConfig curve = bezier_->getBezierConfig();
    curve.endPosition = position;
    bezier_->setBezierConfig(curve);
    if (timer_) timer_->setPosition(position);
}

engine::Vec2 PowerupHint::getEndPosition() const { return bezier_->getBezierConfig().endPosition; }

// Moves the pictures alone: the curve keeps its end, so getEndPosition still returns the point
// last given to setEndPosition.
void PowerupHint::updatePosition(const engine::Vec2& position, bool animated) {
    for (engine::Node* node : {static_cast<engine::Node*>(icon_.get()), static_cast<engine::Node*>(timer_.get())}) {
        if (!node) continue;
        if (animated) {
            node->stopAllActions();
            node->runAction(engine::MoveTo::create(kMoveTime, position));
        } else {
            node->setPosition(position);
        }
    }
}

void PowerupHint::setPercent(float percent) {
    percent_ = percent;
    if (timer_) timer_->setPercentage(percent);
}

void PowerupHint::setVisible(bool visible) {
    visible_ = visible;
    if (icon_) icon_->setVisible(visible);
    if (timer_) timer_->setVisible(visible);
}

void PowerupHint::startAnimation() {
    if (timer_) {
        // pop_ begins with a delay, during which the ring would otherwise show at its old size; it
        // then grows from nothing to 1.
        timer_->setScale(0.0f);
        timer_->runAction(pop_);
    }
    if (icon_) icon_->runAction(flight_);
}
