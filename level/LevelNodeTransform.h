#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Scales, angles and points between a level node and the world, walking the
// node's ancestors up to (not including) its level scene. Angles are degrees,
// clockwise, as the engine's rotations.
class LevelNodeTransform {
public:
    static engine::Vec2 convertToWorldScale(const engine::Node* node, const engine::Vec2& scale);
    static engine::Vec2 convertToNodeScale(const engine::Node* node, const engine::Vec2& scale);
    static float globalAngleFromLocalAngle(const engine::Node* node, float angle);
    static float localAngleFromGlobalAngle(const engine::Node* node, float angle);
    // A direction in the node's space as a world direction, in [0, 360).
    static float convertToWorldAngle(const engine::Node* node, float angle);
    // A world direction in the node's space, in [0, 360).
    static float convertToNodeAngle(const engine::Node* node, float angle);
    // The world point as a fraction of the node's content size, from its
    // centre; non-finite for a node without size.
    static engine::Vec2 unitForGlobalPosition(const engine::Node* node, const engine::Vec2& worldPoint);
};
