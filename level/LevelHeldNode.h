#pragma once

namespace engine {
class Node;
} // namespace engine

// A node that a camera or parallax follows or looks at, held so that it never
// dangles: the holder keeps it alive, and lets go of it once the two are no
// longer in one tree (the node, or a branch holding it, was removed; a node
// given before it was added counts as gone). A node that owns the holder (the
// holder itself or one of its ancestors) is not retained, which would make a
// cycle; it is answered only while it still is an ancestor, the only time it
// is sure to exist.
class LevelHeldNode {
public:
    explicit LevelHeldNode(const engine::Node& holder) : holder_(holder) {}
    ~LevelHeldNode();
    LevelHeldNode(const LevelHeldNode&) = delete;
    LevelHeldNode& operator=(const LevelHeldNode&) = delete;

    // Null lets go.
    void hold(engine::Node* node);
    // The held node; null when none is held or it has left the holder's tree
    // (it is then let go).
    engine::Node* get();

private:
    bool ownsHolder(const engine::Node* node) const;
    // The reference goes to the autorelease pool, so that letting go inside a
    // visit never deletes a node that is still on the stack.
    void letGo();

    const engine::Node& holder_;
    engine::Node* node_ = nullptr;
    bool retained_ = false;
};
