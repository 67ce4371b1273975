#pragma once

namespace engine {
class Node;
}

namespace level {

// A level node with a body re-applies each child's own current value after
// its own change, through the child's virtual setter, so that bodies below
// follow the parent's move.
void reapplyChildPositions(engine::Node* node);
void reapplyChildRotations(engine::Node* node);
void reapplyChildScalesX(engine::Node* node);
void reapplyChildScalesY(engine::Node* node);

} // namespace level
