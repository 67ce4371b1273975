/*
 * Writes each direct child's own position, rotation or scale back to it; the value stays the same,
 * but the virtual setter runs again, so a child that overrides it can react to the parent's
 * change.
 */
#include "level/LevelChildTransforms.h"

#include "engine/nodes/Node.h"

namespace level {

void reapplyChildPositions(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) child->setPosition(child->getPosition());
}

void reapplyChildRotations(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) child->setRotation(child->getRotation());
}

void reapplyChildScalesX(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) child->setScaleX(child->getScaleX());
}

void reapplyChildScalesY(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) child->setScaleY(child->getScaleY());
}

} // namespace level
