/*
 * Animates a node's position, scale and rotation. Starting an action records the node's current
 * value and the change to make; each update then writes start plus change times progress, so
 * rounding does not build up from step to step. The relative actions keep their change or factors
 * from creation, while the absolute ones work out the change anew at every start. Moves alone also
 * take in what others did to the node between updates.
 */
#include "engine/actions/TransformActions.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

// --- move -------------------------------------------------------------------

void StackingPlacement::place(Node* target, const Vec2& offset) {
    // Any gap between the node's position and the one last written here was made by someone else
    // and shifts the start. If this move put x at 10 and other code moved it to 13, the start
    // grows by 3, and an offset of 20 then gives 23 from an original start of 0.
    start_ += target->getPosition() - previous_;
    // Remembers exactly what is written, or the move's own progress would count as foreign
    // movement next time.
    previous_ = start_ + offset;
    target->setPosition(previous_);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWith(&MoveBy::init, duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    placement_.begin(target->getPosition());
}

void MoveBy::update(float t) {
    if (target_) placement_.place(target_, delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWith(&MoveTo::init, duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    endPosition_ = position;
    // The delta stays zero until the start, when the node's position is known. The call names
    // MoveBy because a plain init would call this override again.
    return MoveBy::init(duration, Vec2());
}

MoveTo* MoveTo::clone() const { return create(duration_, endPosition_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Replaces the delta of any earlier run, so a restart from elsewhere still heads for the same
    // end position.
    delta_ = endPosition_ - target->getPosition();
}

// --- scale ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWith(&ScaleTo::init, duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, scaleX_, scaleY_); }

void ScaleTo::startWithTarget(Node* target) { startTowards(target, scaleX_, scaleY_); }

void ScaleTo::startTowards(Node* target, float endScaleX, float endScaleY) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    deltaX_ = endScaleX - startScaleX_;
    deltaY_ = endScaleY - startScaleY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(startScaleX_ + deltaX_ * t, startScaleY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    // The initialiser is ScaleTo's; named as ScaleBy's so that a ScaleBy is made.
    using Init = bool (ScaleBy::*)(float, float, float);
    return createWith(static_cast<Init>(&ScaleTo::init), duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, scaleX_, scaleY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal, so there is no reverse and callers get null.
    if (scaleX_ == 0.0f || scaleY_ == 0.0f) return nullptr;
    return create(duration_, 1.0f / scaleX_, 1.0f / scaleY_);
}

void ScaleBy::startWithTarget(Node* target) {
    // The factors themselves are left unchanged, so each start multiplies again: factor 2 takes
    // scale 1 to 2, and a second run takes it to 4.
    startTowards(target, target->getScaleX() * scaleX_, target->getScaleY() * scaleY_);
}

// --- rotate -----------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createWith(&RotateTo::init, duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    endAngle_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, endAngle_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Full turns are dropped from the start angle, so a node at 370 degrees is written as 10 from
    // the first update on. The sign is kept: -370 becomes -10.
    startAngle_ = std::fmod(target->getRotation(), 360.0f);
    // The difference can be nearly a full turn either way and is folded into -180..180. From 350
    // to 10 it is -340, which becomes 20, so the node turns on to 370 rather than back through
    // 180.
    turn_ = std::fmod(endAngle_ - startAngle_, 360.0f);
    if (turn_ > 180.0f) turn_ -= 360.0f;
    if (turn_ < -180.0f) turn_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(startAngle_ + turn_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createWith(&RotateBy::init, duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    turn_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, turn_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -turn_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Neither the start nor the turn is reduced, so 720 degrees really makes two full circles.
    startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(startAngle_ + turn_ * t);
}

} // namespace engine
