/*
 * Builds the bones of a skeleton and carries the connected sprites along when a bone moves or
 * turns. Loading creates the child bones first and then the connections, which hold only a sprite
 * name until they are first needed. A connection then finds its sprite in the container below the
 * root bone and measures its offset and angle to the bone. Each later setPosition or setRotation
 * applies those deltas in world space and goes on through the child bones, whose world placement
 * has changed as well.
 */
#include "level/animation/LevelBone.h"

#include "level/LevelArray.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelNodeTransform.h"
#include "level/animation/LevelBoneNodes.h"

#include <cmath>

namespace {

// The node's rotation as a world direction.
float worldAngleOf(const engine::Node& node) {
    return LevelNodeTransform::convertToWorldAngle(node.getParent(), node.getRotation());
}

// A point of the parent's space (the whole world for no parent) in world space.
engine::Vec2 worldPointFromParent(const engine::Node& node, const engine::Vec2& point) {
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(point) : point;
}

// The inverse of worldPointFromParent; for a node without parent the world point is already its
// position.
engine::Vec2 parentPointFromWorld(const engine::Node& node, const engine::Vec2& point) {
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToNodeSpace(point) : point;
}

} // namespace

// ---- connections ----------------------------------------------------------

LevelBoneConnection* LevelBoneConnection::createWithDictionary(LevelDictionary* dictionary, LevelBone* bone) {
    return levelCreate<LevelBoneConnection>(&LevelBoneConnection::intWithDictionary, dictionary, bone);
}

bool LevelBoneConnection::intWithDictionary(LevelDictionary* dictionary, LevelBone* bone) {
    bone_ = bone;
    if (!dictionary) return true;
    // These values last until the sprite is first found, when updateDeltas replaces them.
    angleDelta_ = dictionary->floatForKey("angleDelta");
    positionDelta_ = dictionary->pointForKey("positionDelta");
    if (dictionary->hasKey("nodeName")) nodeName_ = dictionary->stringForKey("nodeName");
    return true;
}

engine::Node* LevelBoneConnection::getConnectedNode() {
    // Once found, the node is kept, so later calls neither search again nor change the deltas.
    if (connectedNode_) return connectedNode_;
    if (nodeName_.empty() || !bone_) return nullptr;
    const LevelBoneNodes* container = bone_->getRootBoneNodes();
    if (!container) return nullptr;
    connectedNode_ = container->getChildNodeWithName(nodeName_);
    // When a bone's setter triggers this, the bone has already moved, so the sprite stays where it
    // is in that call and follows from the next one.
    if (connectedNode_) updateDeltas();
    return connectedNode_;
}

// With the sprite at 50 degrees in the world and the bone at 20, angleDelta_ becomes 30; a bone
// later turned to 35 puts the sprite at 65. The position is stored in the bone's own space, so the
// offset turns and scales with the bone.
void LevelBoneConnection::updateDeltas() {
    if (!connectedNode_ || !bone_) return;
    angleDelta_ = worldAngleOf(*connectedNode_) - worldAngleOf(*bone_);
    positionDelta_ = bone_->convertToNodeSpace(connectedNode_->convertToWorldSpaceAR(engine::Vec2()));
}

// ---- bones ----------------------------------------------------------------

LevelBone* LevelBone::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelBone>(&LevelBone::initWithDictionary, dictionary, parent);
}

// A null node is no bone, since the cast of null gives null.
bool LevelBone::isLevelBone(const engine::Node* node) { return dynamic_cast<const LevelBone*>(node) != nullptr; }

bool LevelBone::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    loadGenericInfoFromDictionary(dictionary);
    // From here on getParent() answers, which isRoot and the world conversions rely on.
    parent->addChild(this);
    loadTransformationInfoFromDictionary(dictionary);
    // Child bones and the container exist before the connections name them.
    loadChildrenFromDictionary(dictionary);
    createAnimationsFromDictionary(dictionary);
    maxAngle_ = dictionary->floatForKey("maxAngle");
    minAngle_ = dictionary->floatForKey("minAngle");
    rigid_ = dictionary->boolForKey("rigid");
    const LevelArray* connections = dictionary->arrayForKey("connections");
    // A missing array ends the loop at once, and entries that are no dictionaries are skipped.
    for (unsigned i = 0; connections && i < connections->count(); ++i) {
        if (LevelDictionary* connection = connections->dictAtIndex(i))
            connections_.emplace_back(LevelBoneConnection::createWithDictionary(connection, this));
    }
    return true;
}

void LevelBone::setPosition(const engine::Vec2& position) {
    // The base setter goes first because the sprites are placed from the bone's new transform.
    engine::Node::setPosition(position);
    transformConnectedSprites();
}

void LevelBone::setRotation(float degrees) {
    engine::Node::setRotation(degrees);
    transformConnectedSprites();
}

// The animation advances first, so the pose it sets is the one drawn in this pass.
void LevelBone::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    visitActiveAnimation();
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

// A bone without any parent is a root as well.
bool LevelBone::isRoot() const { return !isLevelBone(getParent()); }

LevelBone* LevelBone::getRootBone() {
    // The static cast is valid because a bone that is not a root has a LevelBone as parent.
    LevelBone* bone = this;
    while (!bone->isRoot()) bone = static_cast<LevelBone*>(bone->getParent());
    return bone;
}

LevelBoneNodes* LevelBone::getRootBoneNodes() {
    engine::Array* containers = getRootBone()->getChildrenOfType<LevelBoneNodes>();
    return containers->count() ? static_cast<LevelBoneNodes*>(containers->objectAtIndex(0)) : nullptr;
}

void LevelBone::transformConnectedSprites() {
    if (!connections_.empty()) {
        const float boneWorldAngle = worldAngleOf(*this);
        const engine::Vec2 boneWorldPosition = worldPointFromParent(*this, getPosition());
        for (const engine::RefPtr<LevelBoneConnection>& connection : connections_) {
            engine::Node* sprite = connection->getConnectedNode();
            if (!sprite) continue;
            // Taken before the sprite is turned: the bone's position as a unit point of the
            // sprite, to serve as its anchor for the turn.
            const engine::Vec2 unit = LevelNodeTransform::unitForGlobalPosition(sprite, boneWorldPosition);
            const float angle = LevelNodeTransform::convertToNodeAngle(sprite->getParent(), boneWorldAngle);
            const engine::Vec2 anchor = sprite->getAnchorPoint();
            // A sprite without size has no unit point to turn about.
            const bool turnsAboutBone = std::isfinite(unit.x) && std::isfinite(unit.y);
            // The anchor sits on the bone only during the rotation and is then put back, because
            // positionDelta was measured to the sprite's own anchor.
            if (turnsAboutBone) sprite->setAnchorPoint(unit);
            sprite->setRotation(angle + connection->angleDelta());
            if (turnsAboutBone) sprite->setAnchorPoint(anchor);
            // Sets the final place from the bone's space. For an unturned, unscaled bone whose
            // space starts at world (100, 50), a delta of (10, 0) puts the anchor at world (110,
            // 50).
            sprite->setPosition(
                parentPointFromWorld(*sprite, convertToWorldSpace(connection->positionDelta())));
        }
    }
    // The setters of the lower bones do not run when this one moves, so their sprites are updated
    // here, even if this bone has no connections. Only direct children that are bones are
    // followed.
    for (engine::Node* child : getChildren()) {
        if (auto* bone = dynamic_cast<LevelBone*>(child)) bone->transformConnectedSprites();
    }
}
