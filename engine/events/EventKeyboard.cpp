/*
 * Builds keyboard listeners and hands each key event to one of two callbacks, picked by whether
 * the key went down or up.
 */
#include "engine/events/EventKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const { return onKeyPressed || onKeyReleased; }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

void EventListenerKeyboard::handleEvent(Event* event) {
    // The cast is unchecked, so the event must really be an EventKeyboard.
    auto* key = static_cast<EventKeyboard*>(event);
    const KeyCallback& callback = key->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(key->getKeyCode(), event);
}

} // namespace engine
