#pragma once

#include "level/physics/LevelJointNode.h"

// A hinge at node A's anchor, with optional angle limits and motor.
class LevelRevoluteJointNode : public LevelJointNode {
public:
    static LevelRevoluteJointNode* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    bool isRevoluteJointNode() const override { return true; }

    bool getEnableLimit() const { return enableLimit_; }
    bool getEnableMotor() const { return enableMotor_; }
    // Radians, counter-clockwise (the file's degrees run clockwise).
    float getLowerAngle() const { return lowerAngle_; }
    float getUpperAngle() const { return upperAngle_; }
    float getMaxMotorTorque() const { return maxMotorTorque_; }
    // Radians per second: the file gives turns per second, clockwise.
    float getMotorSpeed() const { return motorSpeed_; }

protected:
    void loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) override;
    b2Joint* createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) override;

private:
    bool enableLimit_ = false;
    bool enableMotor_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
    float maxMotorTorque_ = 0.0f;
    float motorSpeed_ = 0.0f;
};
