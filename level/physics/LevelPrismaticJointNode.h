#pragma once

#include "level/physics/LevelJointNode.h"

// A slide along an axis through node A's anchor, with optional translation
// limits and motor.
class LevelPrismaticJointNode : public LevelJointNode {
public:
    static LevelPrismaticJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isPrismaticJointNode() const override { return true; }

    bool getEnableLimit() const { return enableLimit_; }
    bool getEnableMotor() const { return enableMotor_; }
    // Points, as the file gives them.
    float getLowerTranslation() const { return lowerTranslation_; }
    float getUpperTranslation() const { return upperTranslation_; }
    float getMaxMotorForce() const { return maxMotorForce_; }
    float getMotorSpeed() const { return motorSpeed_; }
    // The file's axis.
    engine::Vec2 getAxis() const { return axis_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    bool enableLimit_ = false;
    bool enableMotor_ = false;
    float lowerTranslation_ = 0.0f;
    float upperTranslation_ = 0.0f;
    float maxMotorForce_ = 0.0f;
    float motorSpeed_ = 0.0f;
    engine::Vec2 axis_;
};
