#pragma once

#include "engine/base/Geometry.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

// A mouse button, a move of the cursor, or a turn of the wheel. The cursor is
// in the engine's design points, y pointing up.
class EventMouse : public Event {
public:
    enum class MouseEventType { DOWN, UP, MOVE, SCROLL };
    enum class MouseButton { NONE = -1, LEFT = 0, RIGHT = 1, MIDDLE = 2 };

    explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), mouseEventType_(type) {}

    MouseEventType getMouseEventType() const { return mouseEventType_; }

    void setCursorPosition(float x, float y) { location_ = Vec2(x, y); }
    Vec2 getLocation() const { return location_; }
    float getCursorX() const { return location_.x; }
    float getCursorY() const { return location_.y; }

    void setMouseButton(MouseButton button) { button_ = button; }
    MouseButton getMouseButton() const { return button_; }

    // Wheel steps; a positive y is a turn upward.
    void setScrollData(float x, float y) { scrollX_ = x; scrollY_ = y; }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }

private:
    MouseEventType mouseEventType_;
    Vec2 location_;
    MouseButton button_ = MouseButton::NONE;
    float scrollX_ = 0.0f;
    float scrollY_ = 0.0f;
};

// Requires at least one callback.
class EventListenerMouse : public EventListener {
public:
    using MouseCallback = std::function<void(EventMouse*)>;

    static EventListenerMouse* create();
    EventListenerMouse() : EventListener(Type::MOUSE) {}

    bool checkAvailable() const override;
    EventListenerMouse* clone() const override;

    MouseCallback onMouseDown;
    MouseCallback onMouseUp;
    MouseCallback onMouseMove;
    MouseCallback onMouseScroll;

protected:
    void handleEvent(Event* event) override;
};

} // namespace engine
