/*
 * Converts scales, angles and points between a node's space and the world in two ways. The scale
 * functions and the global/local angle pair fold in the scale or rotation of each ancestor below
 * the level scene and leave out the node's own. The other angle pair and the unit position go
 * through the node's own space conversions, so they follow its full transform.
 */
#include "level/LevelNodeTransform.h"

#include "level/LevelAncestorChain.h"
#include "level/LevelScene.h"
#include "level/LevelUtils.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// How many of the node's ancestors lie below its level scene, kept while the
// chain above the node stays: bodies ask for every move and every visit.
int ancestorsBelowScene(const engine::Node& node) {
    // Keyed by the parent, so siblings share one count, and kept per thread. A child of the level
    // scene gets 0, a grandchild 1.
    thread_local LevelChainMemo<int> count;
    return count.of(node.getParent(), [&node] {
        int n = 0;
        for (const engine::Node* a = node.getParent(); a && !LevelScene::isLevelScene(a); a = a->getParent()) ++n;
        return n;
    });
}

// Calls visit(ancestor) for each ancestor below the level scene.
template <class Visit>
void forEachAncestor(const engine::Node* node, Visit visit) {
    if (!node) return;
    const engine::Node* ancestor = node->getParent();
    // Goes from the nearest ancestor outwards. The count alone ends the loop, with no null test,
    // so it must match the present chain of parents.
    for (int i = ancestorsBelowScene(*node); i > 0; --i, ancestor = ancestor->getParent()) visit(*ancestor);
}

float directionAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 d = to - from;
    // atan2 grows counter-clockwise, so its sign is turned to get clockwise degrees: a step of (0,
    // 1) gives 90, then -90, normalized to 270.
    return static_cast<float>(
        LevelUtils::LevelNormalAbsoluteAngleDegrees(-std::atan2(d.y, d.x) * kRadiansToDegrees));
}

engine::Vec2 unitDirection(float angle) {
    // The inverse of directionAngle: 90 degrees becomes (0, -1), which directionAngle reads back
    // as 90.
    const float radians = -angle * kDegreesToRadians;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

engine::Vec2 LevelNodeTransform::convertToWorldScale(const engine::Node* node, const engine::Vec2& scale) {
    engine::Vec2 result = scale;
    forEachAncestor(node, [&](const engine::Node& ancestor) {
        result.x *= ancestor.getScaleX();
        result.y *= ancestor.getScaleY();
    });
    return result;
}

engine::Vec2 LevelNodeTransform::convertToNodeScale(const engine::Node* node, const engine::Vec2& scale) {
    engine::Vec2 result = scale;
    forEachAncestor(node, [&](const engine::Node& ancestor) {
        // Undoes convertToWorldScale factor by factor, so the result is finite only while no
        // ancestor has a scale of 0.
        result.x /= ancestor.getScaleX();
        result.y /= ancestor.getScaleY();
    });
    return result;
}

float LevelNodeTransform::globalAngleFromLocalAngle(const engine::Node* node, float angle) {
    // The sum is not wrapped: 350 under an ancestor turned by 20 gives 370.
    forEachAncestor(node, [&](const engine::Node& ancestor) { angle += ancestor.getRotation(); });
    return angle;
}

float LevelNodeTransform::localAngleFromGlobalAngle(const engine::Node* node, float angle) {
    forEachAncestor(node, [&](const engine::Node& ancestor) { angle -= ancestor.getRotation(); });
    return angle;
}

float LevelNodeTransform::convertToWorldAngle(const engine::Node* node, float angle) {
    if (!node) return angle;
    // Converting both the origin and the tip of a unit vector and taking their difference cancels
    // the translation, leaving the direction alone.
    return directionAngle(node->convertToWorldSpace(engine::Vec2()), node->convertToWorldSpace(unitDirection(angle)));
}

float LevelNodeTransform::convertToNodeAngle(const engine::Node* node, float angle) {
    if (!node) return angle;
    return directionAngle(node->convertToNodeSpace(engine::Vec2()), node->convertToNodeSpace(unitDirection(angle)));
}

engine::Vec2 LevelNodeTransform::unitForGlobalPosition(const engine::Node* node, const engine::Vec2& worldPoint) {
    const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Size size = node->getContentSize();
    // With a width of 100, a local x of 0 gives 0.5 and one of 50 gives 1. The node must not be
    // null here, unlike in the functions above.
    return {(local.x + size.width * 0.5f) / size.width, (local.y + size.height * 0.5f) / size.height};
}
