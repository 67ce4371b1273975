/*
 * Walks a node tree and switches the items of the menus it finds.
 */
#include "platform/MenuItemSwitch.h"

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Node.h"

void setMenuItemsEnabled(engine::Node* node, bool enabled, const std::function<bool(const engine::Node*)>& isOwnDialog) {
    if (node == nullptr || isOwnDialog(node)) return;
    for (engine::Node* child : node->getChildren()) {
        // A menu ends the descent: only its direct items are switched, and nodes nested deeper in
        // it are left as they are.
        if (dynamic_cast<engine::Menu*>(child) != nullptr) {
            for (engine::Node* item : child->getChildren()) {
                if (auto* menuItem = dynamic_cast<engine::MenuItem*>(item)) menuItem->setEnabled(enabled);
            }
        } else {
            setMenuItemsEnabled(child, enabled, isOwnDialog);
        }
    }
}
