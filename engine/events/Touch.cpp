#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create() {
    auto* touch = new Touch();
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    const Vec2 location(x, y);
    if (!started_) {
        // A fresh touch has not moved yet: its delta is zero.
        started_ = true;
        startLocation_ = location;
        previousLocation_ = location;
    } else {
        previousLocation_ = location_;
    }
    location_ = location;
}

} // namespace engine
