#pragma once

#include "level/physics/LevelJointNode.h"

// Keeps the two anchors at their distance at late loading; with a frequency
// the distance is a spring.
class LevelDistanceJointNode : public LevelJointNode {
public:
    static LevelDistanceJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isDistanceJointNode() const override { return true; }

    float getDampingRatio() const { return dampingRatio_; }
    float getFrequency() const { return frequency_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    float dampingRatio_ = 0.0f;
    float frequency_ = 0.0f;
};
