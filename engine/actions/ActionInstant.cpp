/*
 * Actions that do their whole work in a single step: starting clears the done flag, and the step
 * sets it and calls update once with progress 1. Each subclass puts its effect in update, and
 * those acting on a node do nothing once the target is cleared.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/nodes/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, because a callback may start this same action again. That start clears
    // the flag, and setting it afterwards would end the new run before its step.
    done_ = true;
    update(1.0f);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createWith(&CallFunc::init, function);
}

bool CallFunc::init(const std::function<void()>& function) {
    function_ = function;
    return true;
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an action made without one simply does
    // nothing.
    if (function_) function_();
}

Show* Show::create() { return createWith(&Show::init); }

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createWith(&Hide::init); }

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createWith(&Place::init, position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return createWith(&RemoveSelf::init); }

RemoveSelf* RemoveSelf::clone() const { return create(); }

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

} // namespace engine
