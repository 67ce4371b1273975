/*
 * Compares a node's current parent chain with a recorded copy, entry by entry, pointer and
 * transform version together.
 */
#include "level/LevelAncestorChain.h"

#include "engine/nodes/Node.h"

bool LevelAncestorChain::holds(const engine::Node* first) const {
    int i = 0;
    for (const engine::Node* n = first; n; n = n->getParent(), ++i) {
        if (i >= length_ || nodes_[i] != n || versions_[i] != n->getTransformVersion()) return false;
    }
    // A null first never holds; a chain that now ends sooner than the recorded one fails here.
    return i > 0 && i == length_;
}

void LevelAncestorChain::record(const engine::Node* first) {
    length_ = 0;
    for (const engine::Node* n = first; n; n = n->getParent()) {
        if (length_ == kMaxLength) {
            length_ = 0;
            return;
        }
        nodes_[length_] = n;
        versions_[length_] = n->getTransformVersion();
        ++length_;
    }
}
