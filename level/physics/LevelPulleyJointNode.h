#pragma once

#include "level/physics/LevelJointNode.h"

// Two bodies hung over two fixed ground anchors: what one rope side gains
// the other loses, times the ratio.
class LevelPulleyJointNode : public LevelJointNode {
public:
    static LevelPulleyJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isPulleyJointNode() const override { return true; }

    // In points in the scene, y up.
    engine::Vec2 getGroundAnchorA() const { return groundAnchorA_; }
    engine::Vec2 getGroundAnchorB() const { return groundAnchorB_; }
    float getRatio() const { return ratio_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    // None (with a warning) for a ratio Box2D refuses.
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    engine::Vec2 groundAnchorA_;
    engine::Vec2 groundAnchorB_;
    float ratio_ = 0.0f;
};
