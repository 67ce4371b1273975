/*
 * Ties a joint node to its two joined nodes and to its Box2D joint. Loading stores uuids and
 * anchors, findConnectedNodes turns the uuids into node pointers, and the anchor getters depend on
 * those pointers. The joint's user data leads back to the node, so either side can find the other:
 * removeJoint destroys the joint, after the gear joints that couple it, while forgetJoint and
 * forgetWorld only drop the pointer.
 */
#include "level/physics/LevelJointsProtocol.h"

#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelNodeProtocol.h"
#include "level/LevelBox2dWorld.h"
#include "level/LevelScene.h"
#include "level/physics/LevelBox2dUserData.h"

#include "engine/nodes/Node.h"

#include <box2d/box2d.h>

LevelJointsProtocol::LevelJointsProtocol() = default;

LevelJointsProtocol::~LevelJointsProtocol() = default;

void LevelJointsProtocol::loadJointInfoFromDictionary(LevelDictionary* dictionary) {
    // Clears the pointer without destroying anything, so loading belongs before the joint is made.
    joint_ = nullptr;
    nodeA_ = nullptr;
    nodeB_ = nullptr;
    if (!dictionary) return;
    if (dictionary->hasKey("relativePosA")) relativePositionA_ = dictionary->pointForKey("relativePosA");
    if (dictionary->hasKey("relativePosB")) relativePositionB_ = dictionary->pointForKey("relativePosB");
    const std::string name = dictionary->stringForKey("name");
    const auto readUUID = [&](const char* key, std::string& uuid) {
        if (dictionary->hasKey(key)) {
            uuid = dictionary->stringForKey(key);
        } else {
            levelLog("WARNING: Joint %s is not connected to a node", name.c_str());
        }
    };
    readUUID("spriteAUUID", uuidA_);
    readUUID("spriteBUUID", uuidB_);
    collideConnected_ = dictionary->boolForKey("collideConnected");
}

engine::Node* LevelJointsProtocol::findNodeWithUUID(const std::string& uuid, bool belowParent) const {
    const engine::Node* self = dynamic_cast<const engine::Node*>(this);
    const engine::Node* root = belowParent ? self->getParent() : LevelScene::levelSceneOf(self);
    const LevelNodeProtocol* protocol = LevelNodeProtocol::LevelGetNodeProtocol(root);
    return protocol ? protocol->getChildNodeWithUUID(uuid) : nullptr;
}

void LevelJointsProtocol::findConnectedNodes() {
    // Both uuids must be set: with just one of them, neither node is looked up.
    if (uuidA_.empty() || uuidB_.empty() || !dynamic_cast<const engine::Node*>(this)) return;
    // When a uuid occurs both below the parent and elsewhere in the scene, the one below the
    // parent wins.
    nodeA_ = findNodeWithUUID(uuidA_, true);
    nodeB_ = findNodeWithUUID(uuidB_, true);
    if (!nodeA_) nodeA_ = findNodeWithUUID(uuidA_, false);
    if (!nodeB_) nodeB_ = findNodeWithUUID(uuidB_, false);
}

namespace {

// Turns the data's downward y axis up and applies the node's own scale: (10, 4) on a node scaled
// (2, 3) gives (20, -12).
engine::Vec2 scaledAnchor(const engine::Vec2& relative, const engine::Node* node) {
    if (!node) return {};
    return {relative.x * node->getScaleX(), -relative.y * node->getScaleY()};
}

} // namespace

engine::Vec2 LevelJointsProtocol::getLocalAnchorA() const { return scaledAnchor(relativePositionA_, nodeA_); }

engine::Vec2 LevelJointsProtocol::getLocalAnchorB() const { return scaledAnchor(relativePositionB_, nodeB_); }

namespace {

engine::Vec2 anchorInJointSpace(const LevelJointsProtocol& protocol, const engine::Node* node,
                                const engine::Vec2& localAnchor) {
    const auto* self = dynamic_cast<const engine::Node*>(&protocol);
    if (!self || !node) return {};
    return self->convertToNodeSpaceAR(node->convertToWorldSpaceAR(localAnchor));
}

} // namespace

engine::Vec2 LevelJointsProtocol::getAnchorA() const { return anchorInJointSpace(*this, nodeA_, getLocalAnchorA()); }

engine::Vec2 LevelJointsProtocol::getAnchorB() const { return anchorInJointSpace(*this, nodeB_, getLocalAnchorB()); }

// Names the engine object and not this mix-in's own address, which differs from it under multiple
// inheritance.
uintptr_t LevelJointsProtocol::jointUserData() const {
    return levelUserData(dynamic_cast<engine::Ref*>(const_cast<LevelJointsProtocol*>(this)), LevelUserDataKind::JointNode);
}

LevelJointsProtocol* LevelJointsProtocol::ownerOfJoint(const b2Joint* joint) {
    // b2Joint::GetUserData is not const in Box2D 2.4.
    return joint ? levelUserDataAs<LevelJointsProtocol>(const_cast<b2Joint*>(joint)->GetUserData().pointer,
                                                              LevelUserDataKind::JointNode) : nullptr;
}

void LevelJointsProtocol::destroyGearsOver(b2World& world, const b2Joint* joint) {
    // Box2D gears couple only revolute and prismatic joints, so for other types there is nothing
    // to search.
    if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint) return;
    for (b2Joint* other = world.GetJointList(); other;) {
        // The successor is read now because the gear may be destroyed below, and its list link
        // with it.
        b2Joint* next = other->GetNext();
        auto* gear = other->GetType() == e_gearJoint ? static_cast<b2GearJoint*>(other) : nullptr;
        if (gear && (gear->GetJoint1() == joint || gear->GetJoint2() == joint)) {
            // An owned gear goes through its node, so that the node's pointer is cleared along
            // with the joint.
            if (LevelJointsProtocol* owner = ownerOfJoint(gear)) {
                owner->removeJoint();
            } else {
                destroyJointInItsWorld(gear);
            }
        }
        other = next;
    }
}

void LevelJointsProtocol::destroyJointInItsWorld(b2Joint* joint) {
    // Every world of a level is the game world node's.
    auto* world = static_cast<LevelBox2dWorld*>(joint->GetBodyA()->GetWorld());
    // A gear keeps pointers to the joints it couples: it goes first.
    destroyGearsOver(*world, joint);
    if (!world->IsLocked()) {
        world->DestroyJoint(joint);
        return;
    }
    // Box2D cannot destroy inside its step: the world does it once the step
    // returns, and meanwhile the joint names no node that may go first.
    joint->GetUserData().pointer = 0;
    world->destroyWhenUnlocked(joint);
}

b2Joint* LevelJointsProtocol::createOwnedJoint(b2World& world, b2JointDef& definition) const {
    definition.userData.pointer = jointUserData();
    return world.CreateJoint(&definition);
}

void LevelJointsProtocol::setJoint(b2Joint* joint) {
    joint_ = joint;
    if (joint_) joint_->GetUserData().pointer = jointUserData();
}

void LevelJointsProtocol::removeJoint() {
    if (!joint_) return;
    destroyJointInItsWorld(joint_);
    // Box2D calls SayGoodbye for joints that go with a body, not for an explicit DestroyJoint, so
    // the pointer is cleared by hand.
    joint_ = nullptr;
}

void LevelJointsProtocol::shouldRemoveJoint() {
    const LevelNodeProtocol* node = dynamic_cast<const LevelNodeProtocol*>(this);
    if (joint_ && !(node && node->isB2WorldDirty())) removeJoint();
}

void LevelJointsProtocol::forgetJoint(const b2Joint* joint) {
    // The joint named may not be the one held here; comparing first keeps an unrelated joint's
    // pointer intact.
    if (joint == joint_) joint_ = nullptr;
}

void LevelJointsProtocol::forgetWorld() { joint_ = nullptr; }
