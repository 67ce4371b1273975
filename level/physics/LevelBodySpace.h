#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Bodies live in the game world node's space, which the camera moves and
// zooms under the scene; these take a point of a node (relative to its
// anchor point) into that space and back, so that what a node does to
// bodies holds wherever the world stands. Without a game world node the
// engine's world space serves.
engine::Vec2 levelBodySpacePoint(const engine::Node& node, const engine::Vec2& pointFromAnchor);
engine::Vec2 levelNodePointFromBodySpace(const engine::Node& node, const engine::Vec2& bodySpacePoint);
