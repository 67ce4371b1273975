#pragma once

#include "level/physics/LevelJointNode.h"

// Glues the two bodies at node A's anchor; with a frequency the glue is an
// angular spring.
class LevelWeldJointNode : public LevelJointNode {
public:
    static LevelWeldJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isLevelWeldJointNode() const override { return true; }

    float getFrequency() const { return frequency_; }
    float getDampingRatio() const { return dampingRatio_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};
