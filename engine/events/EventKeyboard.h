#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

// A key going down or up. The phone's back key arrives as KEY_BACK pressed,
// then KEY_BACK released.
class EventKeyboard : public Event {
public:
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_ESCAPE, KEY_ENTER, KEY_SPACE };

    EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(isPressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

// Requires at least one callback.
class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

protected:
    void handleEvent(Event* event) override;
};

} // namespace engine
