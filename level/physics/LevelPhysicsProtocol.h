#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/data/Array.h"
#include "engine/data/Value.h"

class LevelDictionary;
class LevelScene;
class b2Body;

namespace engine {
class Node;
}

// The "shape" values of a node's "nodePhysics" dictionary.
enum class LevelBodyShapeKind {
    Rectangle = 0,
    Circle = 1,
    Polygon = 2,
    Chain = 3,
    Oval = 4,
    Traced = 5,
    EditorBody = 6,
};

// The mix-in that gives a level node its Box2D body and keeps body and node
// in step: node to body when code moves, turns or scales the node, body to
// node on every visit. Bodies live in the game world node's world, placed in
// its space, 32 points to the metre; Box2D's angles run counter-clockwise in
// radians, the engine's clockwise in degrees.
//
// Everything that would trip one of Box2D's assertions (a body made, moved,
// scaled or removed while the world steps, a non-finite value, a degenerate
// shape) is refused here with a warning, or deferred until the step ends.
class LevelPhysicsProtocol {
public:
    LevelPhysicsProtocol();
    // Releases the body shapes; the body is the node destructor's to remove.
    virtual ~LevelPhysicsProtocol();
    LevelPhysicsProtocol(const LevelPhysicsProtocol&) = delete;
    LevelPhysicsProtocol& operator=(const LevelPhysicsProtocol&) = delete;

    // The engine setter, then the body, then the children's bodies.
    virtual void setPosition(const engine::Vec2& position) = 0;
    virtual void setRotation(float degrees) = 0;
    virtual void setScaleX(float scaleX) = 0;
    virtual void setScaleY(float scaleY) = 0;
    virtual void setScale(float scaleX, float scaleY) = 0;
    // The engine setters alone, used when the node follows its body.
    virtual void updatePosition(const engine::Vec2& position) = 0;
    virtual void updateRotation(float degrees) = 0;

    // The body of the node's "nodePhysics" dictionary; nothing without one.
    void loadPhysicsFromDictionary(LevelDictionary* physics, LevelScene* scene);
    // Builds the body and its fixtures; a sprite passes its frame's editor body.
    void loadPhysicsFromValueMap(const engine::ValueMap& physics, LevelScene* scene);

    b2Body* getBox2dBody() const { return body_; }
    // The body of an engine node carrying this protocol; null otherwise.
    static b2Body* LevelGetBox2dBody(const engine::Node* node);
    // The engine node carrying the protocol; null for null.
    static engine::Node* LevelGetNode(const LevelPhysicsProtocol* protocol);

    // The first asset node at or above this node among the nodes that have a
    // parent; null when none.
    engine::Node* assetParent() const;
    // The joint nodes of the body's joints, in the body's order; autoreleased.
    engine::Array* jointList() const;
    // Removes every joint node of jointList() from its parent.
    bool removeAllAttachedJoints();

    // The node follows its body; first thing in each level node's visit.
    void visitPhysicsProtocol();
    // The body follows the node's position and rotation.
    void updatePhysicsTransform();
    // The fixtures follow the node's world scale.
    void updatePhysicsScale();
    // Takes the body out of its world: at once outside a step, at the end of
    // the running step inside one. The node forgets it either way.
    void removeBody();
    // The removal node destructors and game code use: the node's queued
    // contacts are dropped, then the body removed, unless the world is
    // being torn down (it frees the body itself).
    void shouldRemoveBody();
    // The removal of a node that leaves the tree (an animation or a bone may
    // still hold it); nothing when its whole scene goes.
    void removeBodyLeavingTheTree();
    // Makes an existing body (with its fixtures) the node's own, as if loaded
    // for the node's present world scale; for a node that has none.
    void adoptBody(b2Body* body);
    // For the world's own teardown: the body is freed with the world.
    void forgetBodyOfDestroyedWorld();

    // The body's placement in points: maps the node's local coordinates into
    // the space of the body's position.
    engine::Mat4 absoluteTransform() const;

private:
    void makeFixtures(LevelBodyShapeKind kind, const engine::ValueMap& physics, LevelScene* scene,
                      const engine::Size& sizeInMeters, const engine::Vec2& worldScale);
    void releaseBodyShapes();
    // The engine node carrying the protocol, found once (it never changes).
    engine::Node* protocolNode() const;

    mutable engine::Node* node_ = nullptr;
    engine::Vec2 previousWorldScale_;
    b2Body* body_ = nullptr;
    engine::RefPtr<engine::Array> bodyShapes_;
};

// Removes the joint nodes of the body's joints from their parents.
void levelRemoveJointNodesOf(b2Body* body);
