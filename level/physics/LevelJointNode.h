#pragma once

#include "level/LevelNodeProtocol.h"
#include "level/physics/LevelJointsProtocol.h"

#include "engine/nodes/Node.h"

#include <box2d/box2d.h>

class LevelDictionary;
class LevelScene;

// What every joint kind shares: a node that draws nothing, registered by the
// node factory for late loading, which makes its Box2D joint once both
// joined nodes and their bodies exist, and retries in its visit while a
// joined node is still missing. A kind reads its own keys and fills its own
// joint definition.
class LevelJointNode : public engine::Node, public LevelNodeProtocol, public LevelJointsProtocol {
public:
    ~LevelJointNode() override;

    // The common node keys, the node attached to the parent, the joint keys,
    // then the kind's own keys. A joint node loads no children and no
    // animations.
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isJoint() const override { return true; }
    bool waitsForLateLoading() const override { return true; }

    // Finds both nodes, moves their bodies to them, and makes the joint in
    // the scene's world when both bodies exist. Answers false whatever
    // happens: a failure leaves the joint absent.
    bool lateLoading() override;

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    LevelJointNode();

    // The kind's own keys; the scene is the parent's, null outside a level.
    virtual void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) = 0;
    // The kind's joint between the two bodies (with this node as owner), or
    // null when it cannot be made now.
    virtual b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) = 0;

    // Neither body is dynamic: a Box2D joint between them would hold nothing,
    // and none is made.
    static bool joinsFixedBodies(const b2Body& bodyA, const b2Body& bodyB);
    // Whether the kind still does its work between two such bodies (without
    // a joint of its own, and so without the warning of one that joins nothing).
    virtual bool worksWithoutJointBetweenFixedBodies() const { return false; }

    // A local anchor taken to a world point in metres through its body.
    static b2Vec2 worldAnchor(const LevelScene& scene, const b2Body& body, const engine::Vec2& localAnchor);
    // The late-loading retry of the visit: while a joined node is missing.
    void retryLateLoadingWhileUnconnected();
};
