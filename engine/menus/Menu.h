#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// Holds menu items and turns touches into presses. The menu claims (and
// swallows) a touch only when it begins on an enabled, visible item while the
// menu is enabled and it and all its ancestors are visible; a touch it does
// not claim goes on to the listeners below. While the touch is held the item
// under it is selected; releasing it on that item activates it.
// Like a screen layer, the menu is placed by its origin, which starts at the
// centre of the window.
class Menu : public Layer {
public:
    static constexpr float DEFAULT_PADDING = 5.0f;

    // Null arguments are skipped, so a list may end with nullptr.
    template <class... Items>
    static Menu* create(Items... items) {
        return createWithArray(menuItemList(items...));
    }
    static Menu* createWithArray(const RefVector<MenuItem>& items);
    static Menu* createWithItem(MenuItem* item);
    bool initWithArray(const RefVector<MenuItem>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stack the items about the menu's origin, in child order (first on top,
    // or leftmost), with the padding between their scaled extents.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(DEFAULT_PADDING); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(DEFAULT_PADDING); }
    void alignItemsHorizontallyWithPadding(float padding);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    Menu() = default;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    bool canTakeTouches() const;
    MenuItem* itemForTouch(const Touch* touch) const;
    void dropSelection();

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

} // namespace engine
