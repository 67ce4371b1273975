/*
 * Reads a wheel's motor, spring and axis from the level dictionary, then builds a Box2D wheel
 * joint from them once both bodies are known. The raw frequency and damping ratio are kept, since
 * stiffness depends on the bodies' masses.
 */
#include "level/physics/LevelWheelJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/physics/LevelJointUnits.h"

LevelWheelJointNode* LevelWheelJointNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelWheelJointNode>(&LevelWheelJointNode::initWithDictionary, dictionary, parent);
}

void LevelWheelJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* /*scene*/) {
    enableMotor_ = dictionary->boolForKey("enableWheelMotor");
    frequency_ = dictionary->floatForKey("wheelFrequencyHz");
    dampingRatio_ = dictionary->floatForKey("wheelDampingRatio");
    // The key speaks of a force, but the value goes unchanged into the joint's torque limit.
    maxMotorTorque_ = dictionary->floatForKey("wheelMaxMotorForce");
    // Unlike the revolute motor, the wheel's keeps the file's sign.
    motorSpeed_ = levelJointMotorSpeed(dictionary->floatForKey("wheelMotorSpeed"), 360.0);
    axis_ = dictionary->pointForKey("axis");
}

b2Joint* LevelWheelJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) {
    const engine::Vec2 axis = levelJointAxis(axis_);
    b2WheelJointDef definition;
    // Stores anchor and axis relative to the bodies as they stand now, so they must already be
    // placed.
    definition.Initialize(&bodyA, &bodyB, worldAnchor(scene, bodyA, getLocalAnchorA()), b2Vec2(axis.x, axis.y));
    definition.collideConnected = getCollideConnected();
    definition.enableMotor = enableMotor_;
    definition.maxMotorTorque = maxMotorTorque_;
    definition.motorSpeed = motorSpeed_;
    // Two 2 kg bodies count as 1 kg here, a 2 kg wheel on a static body as 2 kg. A frequency of 0
    // leaves no spring, and the wheel slides freely along the axis.
    b2LinearStiffness(definition.stiffness, definition.damping, frequency_, dampingRatio_, &bodyA, &bodyB);
    return createOwnedJoint(world, definition);
}
