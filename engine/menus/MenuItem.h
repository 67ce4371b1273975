#pragma once

#include "engine/base/RefVector.h"
#include "engine/nodes/Node.h"

#include <cstddef>
#include <functional>

namespace engine {

// Something a menu can press. The menu selects it while a touch is held on
// it and activates it when the touch is released on it; activation calls the
// callback with the item itself, only while the item is enabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const Callback& callback) { callback_ = callback; }
    // Whether a point in world space falls on the item's content (rotation
    // and scale of every ancestor included).
    bool containsWorldPoint(const Vec2& worldPoint) const;

    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

namespace menu_detail {
inline void addIfPresent(RefVector<MenuItem>& list, MenuItem* item) {
    if (item) list.pushBack(item);
}
inline void addIfPresent(RefVector<MenuItem>&, std::nullptr_t) {}
} // namespace menu_detail

// The items of an argument list, nulls skipped, so that a list may end with
// nullptr as the factories' callers are used to.
template <class... Items>
RefVector<MenuItem> menuItemList(Items... items) {
    RefVector<MenuItem> list;
    (menu_detail::addIfPresent(list, items), ...);
    return list;
}

} // namespace engine
