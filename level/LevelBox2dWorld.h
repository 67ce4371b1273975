#pragma once

#include "level/physics/LevelJointDestructionListener.h"

#include <box2d/box2d.h>

class LevelScene;

// The level's Box2D world, which remembers its scene so that code holding
// only a body can reach it, and tells joint nodes of the joints it destroys
// with their bodies.
class LevelBox2dWorld : public b2World {
public:
    LevelBox2dWorld(const b2Vec2& gravity, LevelScene* scene) : b2World(gravity), scene_(scene) {
        SetDestructionListener(&jointListener_);
    }
    virtual ~LevelBox2dWorld() { scene_ = nullptr; }

    LevelScene* getScene() const { return scene_; }

private:
    LevelScene* scene_;
    LevelJointDestructionListener jointListener_;
};
