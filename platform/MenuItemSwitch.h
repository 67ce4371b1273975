#pragma once

#include <functional>

namespace engine {
class Node;
}

// Enables or disables every menu item that is a direct child of a menu under
// node (node included), walking children in order. A dialog calls it on the
// scene below it, passing `isOwnDialog` so that its own buttons stay usable:
// a node for which it answers true is skipped with all its children.
void setMenuItemsEnabled(engine::Node* node, bool enabled, const std::function<bool(const engine::Node*)>& isOwnDialog);
