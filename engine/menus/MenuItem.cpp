#include "engine/menus/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) { return createWith(&MenuItem::initWithCallback, callback); }

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this item (a screen
    // that removes its menu); keep it alive until the call returns.
    retain();
    Callback callback = callback_;
    callback(this);
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), contentSize_).containsPoint(local);
}

} // namespace engine
