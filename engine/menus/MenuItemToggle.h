#pragma once

#include "engine/base/RefVector.h"
#include "engine/menus/MenuItem.h"

#include <cstddef>

namespace engine {

// An item that cycles through sub-items, showing one at a time. Activation
// moves to the next sub-item first and then calls the callback, so the
// callback already sees the new index.
class MenuItemToggle : public MenuItem {
public:
    // Null arguments are skipped, so a list may end with nullptr.
    template <class... Items>
    static MenuItemToggle* createWithCallback(const Callback& callback, Items... items) {
        return createWithCallback(callback, menuItemList(items...));
    }
    static MenuItemToggle* createWithCallback(const Callback& callback, const RefVector<MenuItem>& items);
    static MenuItemToggle* create(MenuItem* item);
    bool initWithCallback(const Callback& callback, const RefVector<MenuItem>& items);

    void addSubItem(MenuItem* item);
    const RefVector<MenuItem>& getSubItems() const { return subItems_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemToggle() = default;

private:
    void showSelected();

    RefVector<MenuItem> subItems_;
    std::size_t selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

} // namespace engine
