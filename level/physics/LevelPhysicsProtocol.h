#pragma once

#include "engine/base/Geometry.h"

class LevelDictionary;
class LevelScene;
class b2Body;

namespace engine {
class Node;
}

// The mix-in that gives a level node its Box2D body and keeps body and node
// in step: node to body when code moves, turns or scales the node, body to
// node on every visit.
class LevelPhysicsProtocol {
public:
    LevelPhysicsProtocol();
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
    b2Body* getBox2dBody() const { return body_; }
    // The body of an engine node carrying this protocol; null otherwise.
    static b2Body* LevelGetBox2dBody(const engine::Node* node);

    // The node follows its body; first thing in each level node's visit.
    void visitPhysicsProtocol();
    // The body follows the node's position and rotation.
    void updatePhysicsTransform();
    // The fixtures follow the node's scale.
    void updatePhysicsScale();
    // The removal node destructors use: the body leaves its world unless the
    // world is being torn down.
    void shouldRemoveBody();

private:
    b2Body* body_ = nullptr;
};
