/*
 * Shows one sub-item at a time as the toggle's only managed child and steps to the next on
 * activation. The list retains the sub-items, so those not shown survive outside the node tree.
 * Selection and enabling are forwarded to them.
 */
#include "engine/menus/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const RefVector<MenuItem>& items) {
    return createWith(&MenuItemToggle::initWithCallback, callback, items);
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) { return createWithCallback(nullptr, item); }

bool MenuItemToggle::initWithCallback(const Callback& callback, const RefVector<MenuItem>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    subItems_ = items;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    showSelected();
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.pushBack(item);
    // Only the first item added to an empty toggle needs showing.
    if (subItems_.size() == 1) showSelected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= subItems_.size()) return;
    selectedIndex_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    MenuItem* item = getSelectedItem();
    if (item == shown_) return;
    // No cleanup: the sub-item may be shown again and keeps its actions and callbacks.
    if (shown_) removeChild(shown_, false);
    shown_ = item;
    if (!item) return;
    addChild(item);
    Size size = item->getContentSize();
    setContentSize(size);
    // Half the size centres an item with the default middle anchor: 80 by 40 gives (40, 20).
    item->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Wraps around: with three items, index 2 becomes (2 + 1) % 3 = 0.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

} // namespace engine
