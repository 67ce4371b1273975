/*
 * Moves points between a node's own space and the space bodies live in, by way of the engine's
 * world space; the two functions take the same steps in opposite order.
 */
#include "level/physics/LevelBodySpace.h"

#include "level/LevelScene.h"

#include "engine/nodes/Node.h"

namespace {

const engine::Node* gameWorldOf(const engine::Node& node) {
    LevelScene* scene = LevelScene::levelSceneOf(&node);
    // Null also when the node is in no level scene; both callers then stay in world space.
    return scene ? scene->getGameWorldNode() : nullptr;
}

} // namespace

engine::Vec2 levelBodySpacePoint(const engine::Node& node, const engine::Vec2& pointFromAnchor) {
    const engine::Vec2 inWorld = node.convertToWorldSpaceAR(pointFromAnchor);
    const engine::Node* gameWorld = gameWorldOf(node);
    return gameWorld ? gameWorld->convertToNodeSpace(inWorld) : inWorld;
}

engine::Vec2 levelNodePointFromBodySpace(const engine::Node& node, const engine::Vec2& bodySpacePoint) {
    const engine::Node* gameWorld = gameWorldOf(node);
    return node.convertToNodeSpaceAR(gameWorld ? gameWorld->convertToWorldSpace(bodySpacePoint) : bodySpacePoint);
}
