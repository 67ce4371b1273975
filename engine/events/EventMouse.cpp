/*
 * Builds mouse listeners and passes each mouse event to the callback for its kind: down, up, move
 * or scroll.
 */
#include "engine/events/EventMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

bool EventListenerMouse::checkAvailable() const {
    return onMouseDown || onMouseUp || onMouseMove || onMouseScroll;
}

EventListenerMouse* EventListenerMouse::clone() const {
    auto* copy = create();
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

void EventListenerMouse::handleEvent(Event* event) {
    // Unchecked cast: the event must be an EventMouse, and the callback receives it in that type.
    auto* mouse = static_cast<EventMouse*>(event);
    const MouseCallback* callback = nullptr;
    switch (mouse->getMouseEventType()) {
    case EventMouse::MouseEventType::DOWN: callback = &onMouseDown; break;
    case EventMouse::MouseEventType::UP: callback = &onMouseUp; break;
    case EventMouse::MouseEventType::MOVE: callback = &onMouseMove; break;
    case EventMouse::MouseEventType::SCROLL: callback = &onMouseScroll; break;
    }
    // Having one callback is enough to register, so the one chosen here may be empty and its event
    // is then dropped.
    if (*callback) (*callback)(mouse);
}

} // namespace engine
