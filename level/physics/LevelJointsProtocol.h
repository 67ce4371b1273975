#pragma once

#include "engine/base/Geometry.h"

#include <string>

class LevelDictionary;
class LevelScene;
class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;

namespace engine {
class Node;
}

// The mix-in of every joint node, beside its engine node and the node
// protocol: the two joined nodes by uuid, the anchors on them, whether the
// joined bodies still collide, and the Box2D joint once it is made.
//
// Every Box2D joint a joint node makes carries that node as its user data,
// so whoever destroys a body or the world can tell the node to forget what
// goes with it (forgetJoint, forgetWorld).
class LevelJointsProtocol {
public:
    LevelJointsProtocol();
    virtual ~LevelJointsProtocol();
    LevelJointsProtocol(const LevelJointsProtocol&) = delete;
    LevelJointsProtocol& operator=(const LevelJointsProtocol&) = delete;

    // "relativePosA", "relativePosB" (when present), "spriteAUUID",
    // "spriteBUUID" (a warning for each one missing) and "collideConnected".
    void loadJointInfoFromDictionary(LevelDictionary* dictionary);
    // Searches again on every call: below the joint node's parent first,
    // then in its scene for a node still missing.
    void findConnectedNodes();

    engine::Node* getNodeA() const { return nodeA_; }
    engine::Node* getNodeB() const { return nodeB_; }
    bool getCollideConnected() const { return collideConnected_; }
    b2Joint* getJoint() const { return joint_; }

    // The anchor in points in its node's space, scaled with the node, y up;
    // the node must be resolved.
    engine::Vec2 getLocalAnchorA() const;
    engine::Vec2 getLocalAnchorB() const;
    // The anchor in the joint node's own space, relative to its anchor point.
    engine::Vec2 getAnchorA() const;
    engine::Vec2 getAnchorB() const;

    // Stores the joint and makes this node its user data.
    void setJoint(b2Joint* joint);
    // Destroys the joint in the world of its bodies (the node need not be in
    // a scene any more); inside a step, once the step returns.
    void removeJoint();
    // The removal destructors use: nothing while the node's world is being
    // torn down.
    virtual void shouldRemoveJoint();

    // The world is about to destroy one of this node's joints along with a
    // body: the node drops its pointer to it.
    virtual void forgetJoint(const b2Joint* joint);
    // The world is about to go with all its bodies and joints: the node
    // drops every pointer into it.
    virtual void forgetWorld();

    // The joint node a joint of the level belongs to; null for a joint
    // without one.
    static LevelJointsProtocol* ownerOfJoint(const b2Joint* joint);
    // The user data value naming this joint node (its engine node).
    uintptr_t jointUserData() const;

protected:
    // Creates a joint of the definition in the world with this node as its
    // owner; the caller keeps the answer.
    b2Joint* createOwnedJoint(b2World& world, b2JointDef& definition) const;
    // Destroys the joint through its bodies' world, or (inside a step) has
    // the world destroy it once the step returns.
    static void destroyJointInItsWorld(b2Joint* joint);

private:
    // Removes the gear joints that couple the joint.
    static void destroyGearsOver(b2World& world, const b2Joint* joint);

    engine::Node* findNodeWithUUID(const std::string& uuid, bool belowParent) const;

    b2Joint* joint_ = nullptr;
    std::string uuidA_;
    std::string uuidB_;
    engine::Vec2 relativePositionA_;
    engine::Vec2 relativePositionB_;
    engine::Node* nodeA_ = nullptr;
    engine::Node* nodeB_ = nullptr;
    bool collideConnected_ = false;
};
