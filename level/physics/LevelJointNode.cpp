/*
 * Takes a joint node from level data to a Box2D joint. Initialisation reads keys only; lateLoading
 * then resolves both nodes, checks their bodies and hands them to the kind's createJointBetween,
 * and visit repeats that for as long as a joined node is missing. Once both nodes are found the
 * visit stops retrying, even if no joint came of it.
 */
#include "level/physics/LevelJointNode.h"

#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"
#include "level/physics/LevelPhysicsProtocol.h"

LevelJointNode::LevelJointNode() = default;

// Done here, while the node and protocol bases are still alive, so that the cast to
// LevelNodeProtocol in shouldRemoveJoint still works. A kind's own override is no longer reached
// at this point.
LevelJointNode::~LevelJointNode() { shouldRemoveJoint(); }

bool LevelJointNode::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!Node::init() || !dictionary || !parent) return false;
    loadGenericInfoFromDictionary(dictionary);
    parent->addChild(this);
    loadTransformationInfoFromDictionary(dictionary);
    loadJointInfoFromDictionary(dictionary);
    loadJointKindFromDictionary(dictionary, LevelScene::levelSceneOf(parent));
    return true;
}

bool LevelJointNode::lateLoading() {
    // A joint already made is kept: making a second one would overwrite the pointer and leave the
    // first in the world.
    if (getJoint()) return false;
    findConnectedNodes();
    engine::Node* nodeA = getNodeA();
    engine::Node* nodeB = getNodeB();
    if (!nodeA || !nodeB) return false;
    // Through the virtual setter, which takes each body to its node.
    nodeA->setPosition(nodeA->getPosition());
    nodeB->setPosition(nodeB->getPosition());
    LevelScene* scene = LevelScene::levelSceneOf(this);
    b2World* world = scene ? scene->getBox2dWorld() : nullptr;
    if (!world) return false;
    b2Body* bodyA = LevelPhysicsProtocol::LevelGetBox2dBody(nodeA);
    b2Body* bodyB = LevelPhysicsProtocol::LevelGetBox2dBody(nodeB);
    if (!bodyA || !bodyB) return false;
    if (bodyA == bodyB) {
        // Box2D aborts on a joint of a body with itself.
        levelLog("WARNING: Joint %s joins a body with itself; it joins nothing", getName().c_str());
        return false;
    }
    if (joinsFixedBodies(*bodyA, *bodyB)) {
        // Nothing could move, and Box2D solves such a joint's limits to NaN.
        if (!worksWithoutJointBetweenFixedBodies()) {
            levelLog("WARNING: Joint %s joins two bodies that are not dynamic; it joins nothing", getName().c_str());
        }
        return false;
    }
    if (b2Joint* joint = createJointBetween(*world, *bodyA, *bodyB, *scene)) setJoint(joint);
    return false;
}

void LevelJointNode::retryLateLoadingWhileUnconnected() {
    if (!getNodeA() || !getNodeB()) lateLoading();
}

void LevelJointNode::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    retryLateLoadingWhileUnconnected();
    Node::visit(renderer, parentTransform, parentFlags);
}

// Kinematic counts as fixed: static with kinematic gives true, static with dynamic gives false.
bool LevelJointNode::joinsFixedBodies(const b2Body& bodyA, const b2Body& bodyB) {
    return bodyA.GetType() != b2_dynamicBody && bodyB.GetType() != b2_dynamicBody;
}

b2Vec2 LevelJointNode::worldAnchor(const LevelScene& scene, const b2Body& body, const engine::Vec2& localAnchor) {
    return body.GetWorldPoint(scene.metersFromPoint(localAnchor));
}
