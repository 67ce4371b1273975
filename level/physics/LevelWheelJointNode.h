#pragma once

#include "level/physics/LevelJointNode.h"

// A wheel on node A's anchor: free to turn, sprung along an axis, with an
// optional motor.
class LevelWheelJointNode : public LevelJointNode {
public:
    static LevelWheelJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isWheelJointNode() const override { return true; }

    bool getEnableMotor() const { return enableMotor_; }
    float getMaxMotorTorque() const { return maxMotorTorque_; }
    // Radians per second: the file gives turns per second.
    float getMotorSpeed() const { return motorSpeed_; }
    float getFrequency() const { return frequency_; }
    float getDampingRatio() const { return dampingRatio_; }
    // The file's axis.
    engine::Vec2 getAxis() const { return axis_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    bool enableMotor_ = false;
    float maxMotorTorque_ = 0.0f;
    float motorSpeed_ = 0.0f;
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
    engine::Vec2 axis_;
};
