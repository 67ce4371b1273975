#pragma once

#include "level/physics/LevelJointDestructionListener.h"

#include <box2d/box2d.h>

#include <vector>

class LevelGameWorldNode;
class LevelScene;

// The level's Box2D world, which remembers its scene and the game world node
// that owns it, so that code holding only a body can reach both. Box2D
// refuses to destroy bodies and joints while it steps (for example from a
// contact hook); those wait here until the step has returned. Joint nodes
// hear of the joints it destroys along with their bodies.
class LevelBox2dWorld : public b2World {
public:
    LevelBox2dWorld(const b2Vec2& gravity, LevelScene* scene, LevelGameWorldNode* owner)
        : b2World(gravity), scene_(scene), owner_(owner) {
        SetDestructionListener(&jointListener_);
    }
    virtual ~LevelBox2dWorld() { scene_ = nullptr; }

    LevelScene* getScene() const { return scene_; }
    LevelGameWorldNode* getOwner() const { return owner_; }

    // Destroyed by destroyDeferred(); the body's joint nodes leave first.
    void destroyWhenUnlocked(b2Body* body);
    void destroyWhenUnlocked(b2Joint* joint);
    // Joints first, then bodies (whose destruction would take their joints).
    void destroyDeferred();

private:
    LevelScene* scene_;
    LevelGameWorldNode* owner_;
    std::vector<b2Body*> deferredBodies_;
    std::vector<b2Joint*> deferredJoints_;
    LevelJointDestructionListener jointListener_;
};
