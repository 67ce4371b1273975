/*
 * Delivers touches to listener callbacks in two ways: singly, with a claim, or as a whole list. A
 * one-by-one listener that accepts a touch on BEGAN keeps it in claimedTouches_, and that list
 * decides whether later phases of the touch reach it. ENDED or CANCELLED closes the claim. The
 * all-at-once listener keeps no such state and just picks a callback by phase.
 */
#include "engine/events/EventListenerTouch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::checkAvailable() const { return static_cast<bool>(onTouchBegan); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Claims are not copied: a clone starts with none and hears only touches it accepts itself.
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

bool EventListenerTouchOneByOne::handleTouch(Touch* touch, EventTouch* event) {
    const auto code = event->getEventCode();
    if (code == EventTouch::EventCode::BEGAN) {
        // A listener removed by its own handler takes nothing.
        if (!onTouchBegan || !onTouchBegan(touch, event) || !isRegistered()) return false;
        // Keeps the touch in the list once even if BEGAN comes twice, so the single erase at its
        // end drops the claim.
        if (!claimedTouches_.contains(touch)) claimedTouches_.pushBack(touch);
        return true;
    }
    if (!claimedTouches_.contains(touch)) return false;
    switch (code) {
    case EventTouch::EventCode::MOVED:
        if (onTouchMoved) onTouchMoved(touch, event);
        break;
    case EventTouch::EventCode::ENDED:
        if (onTouchEnded) onTouchEnded(touch, event);
        // Erased after the callback, because the list's reference helps keep the touch alive
        // during the call.
        claimedTouches_.eraseObject(touch);
        break;
    case EventTouch::EventCode::CANCELLED:
        if (onTouchCancelled) onTouchCancelled(touch, event);
        claimedTouches_.eraseObject(touch);
        break;
    // BEGAN has already returned above; the case only completes the switch.
    case EventTouch::EventCode::BEGAN:
        break;
    }
    // True even when the phase has no callback: a claimed touch that moves with onTouchMoved unset
    // still counts as this listener's.
    return true;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchAllAtOnce::checkAvailable() const {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

void EventListenerTouchAllAtOnce::handleTouches(const std::vector<Touch*>& touches, EventTouch* event) {
    const TouchesCallback* callback = nullptr;
    switch (event->getEventCode()) {
    case EventTouch::EventCode::BEGAN: callback = &onTouchesBegan; break;
    case EventTouch::EventCode::MOVED: callback = &onTouchesMoved; break;
    case EventTouch::EventCode::ENDED: callback = &onTouchesEnded; break;
    case EventTouch::EventCode::CANCELLED: callback = &onTouchesCancelled; break;
    }
    // The pointer avoids copying a std::function; an unset callback means the phase is ignored.
    if (*callback) (*callback)(touches, event);
}

} // namespace engine
