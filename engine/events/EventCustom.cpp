/*
 * Makes listeners keyed by an event name, under which the dispatcher finds them, and passes each
 * event on to the stored callback.
 */
#include "engine/events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    return createWith(&EventListenerCustom::init, eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const Callback& callback) {
    setKeyName(eventName);
    callback_ = callback;
    return true;
}

bool EventListenerCustom::checkAvailable() const { return static_cast<bool>(callback_); }

EventListenerCustom* EventListenerCustom::clone() const { return create(getKey().name, callback_); }

void EventListenerCustom::handleEvent(Event* event) {
    // The cast relies on the dispatcher using CUSTOM keys for custom events alone.
    if (callback_) callback_(static_cast<EventCustom*>(event));
}

} // namespace engine
