/*
 * Couples the joints of two other joint nodes with a Box2D gear joint. Loading keeps only their
 * uuids and the ratio; the nodes are looked up when the joint is created, since they may not exist
 * earlier. Creation gives up with null when a joint is missing or is of a sort Box2D refuses, so
 * those checks must stay ahead of the definition.
 */
#include "level/physics/LevelGearJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"

LevelGearJointNode* LevelGearJointNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelGearJointNode>(&LevelGearJointNode::initWithDictionary, dictionary, parent);
}

void LevelGearJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* /*scene*/) {
    jointUUIDA_ = dictionary->stringForKey("jointAUUID");
    jointUUIDB_ = dictionary->stringForKey("jointBUUID");
    ratio_ = dictionary->floatForKey("gearRatio");
}

void LevelGearJointNode::findConnectedJoints() {
    // With either uuid empty nothing is searched, and both node pointers keep their earlier
    // values.
    if (jointUUIDA_.empty() || jointUUIDB_.empty()) return;
    const LevelNodeProtocol* parent = LevelGetNodeProtocol(getParent());
    const LevelNodeProtocol* root = parent ? parent : LevelScene::levelSceneOf(this);
    const auto find = [root](const std::string& uuid) -> LevelJointsProtocol* {
        // A uuid that is not found, or that names a node which is not a joint node, gives null.
        return root ? dynamic_cast<LevelJointsProtocol*>(root->getChildNodeWithUUID(uuid)) : nullptr;
    };
    jointNodeA_ = find(jointUUIDA_);
    jointNodeB_ = find(jointUUIDB_);
}

namespace {

bool isGearable(const b2Joint& joint) {
    return joint.GetType() == e_revoluteJoint || joint.GetType() == e_prismaticJoint;
}

} // namespace

b2Joint* LevelGearJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& /*scene*/) {
    findConnectedJoints();
    // A joint node that was found may still hold no joint, so the node and its joint are both
    // tested.
    b2Joint* joint1 = jointNodeA_ ? jointNodeA_->getJoint() : nullptr;
    b2Joint* joint2 = jointNodeB_ ? jointNodeB_->getJoint() : nullptr;
    if (!joint1 || !joint2) return nullptr;
    // Box2D aborts on any other kind.
    if (!isGearable(*joint1) || !isGearable(*joint2)) {
        levelLog("WARNING: Gear joint %s couples a joint that is neither revolute nor prismatic; it joins nothing",
                 getName().c_str());
        return nullptr;
    }
    // Box2D also aborts when the second body of either coupled joint does not move.
    if (joint1->GetBodyB()->GetType() != b2_dynamicBody || joint2->GetBodyB()->GetType() != b2_dynamicBody) {
        levelLog("WARNING: Gear joint %s couples a joint whose second body is not dynamic; it joins nothing",
                 getName().c_str());
        return nullptr;
    }
    // Box2D takes the geared bodies from the two joints, and requires a gear joint to be destroyed
    // before either joint it couples.
    b2GearJointDef definition;
    definition.bodyA = &bodyA;
    definition.bodyB = &bodyB;
    definition.joint1 = joint1;
    definition.joint2 = joint2;
    // Box2D keeps the first joint's coordinate plus ratio times the second's constant: at ratio 2,
    // turning the second by 1 radian turns the first by -2.
    definition.ratio = ratio_;
    definition.collideConnected = getCollideConnected();
    return createOwnedJoint(world, definition);
}
