/*
 * Keeps one followed node reachable: hold chooses between a counted reference and a bare pointer,
 * and get tests the tree again at each call before it answers.
 */
#include "level/LevelHeldNode.h"

#include "engine/nodes/Node.h"

namespace {

const engine::Node* rootOf(const engine::Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

} // namespace

LevelHeldNode::~LevelHeldNode() {
    if (retained_) node_->release();
}

void LevelHeldNode::hold(engine::Node* node) {
    if (node == node_) return;
    // Must run before node_ changes, because retained_ still describes the old node.
    letGo();
    node_ = node;
    retained_ = node && !ownsHolder(node);
    if (retained_) node->retain();
}

engine::Node* LevelHeldNode::get() {
    if (!node_) return nullptr;
    // A retained node is alive, so its parents can be walked; an owner may already be gone, so its
    // pointer is only compared with the holder's ancestors and never followed.
    const bool present = retained_ ? rootOf(node_) == rootOf(&holder_) : ownsHolder(node_);
    if (!present) letGo();
    return node_;
}

bool LevelHeldNode::ownsHolder(const engine::Node* node) const {
    for (const engine::Node* ancestor = &holder_; ancestor; ancestor = ancestor->getParent()) {
        if (ancestor == node) return true;
    }
    return false;
}

void LevelHeldNode::letGo() {
    if (retained_) node_->autorelease();
    node_ = nullptr;
    retained_ = false;
}
