#pragma once

#include "engine/base/RefVector.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

#include <functional>
#include <vector>

namespace engine {

// Takes touches one at a time. A touch belongs to the listener only when
// onTouchBegan answers true (claims it); moves, ends and cancels of that touch
// then reach this listener and no unclaimed one reaches it. With swallowing
// on, a claimed touch is hidden from every listener after this one, including
// the all-at-once listeners. Requires onTouchBegan.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

private:
    friend class EventDispatcher;

    // True when the touch is (or, on began, became) this listener's.
    bool handleTouch(Touch* touch, EventTouch* event);

    bool swallowTouches_ = false;
    // Retained, so that a new touch that gets the address of a freed one is
    // never taken for the claimed one.
    RefVector<Touch> claimedTouches_;
};

// Takes every touch of an event at once: those that no one-by-one listener
// swallowed. Requires at least one callback.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}

    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;

    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

private:
    friend class EventDispatcher;

    void handleTouches(const std::vector<Touch*>& touches, EventTouch* event);
};

} // namespace engine
