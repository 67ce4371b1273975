/*
 * Turns a level file's hinge settings into a Box2D revolute joint. Angles and motor speed are
 * converted to Box2D's units and direction while loading, so joint creation passes the stored
 * fields on and only puts the limits in order.
 */
#include "level/physics/LevelRevoluteJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/physics/LevelJointUnits.h"

#include <algorithm>

LevelRevoluteJointNode* LevelRevoluteJointNode::nodeWithDictionary(LevelDictionary* dictionary,
                                                                   engine::Node* parent) {
    return levelCreate<LevelRevoluteJointNode>(&LevelRevoluteJointNode::initWithDictionary, dictionary, parent);
}

void LevelRevoluteJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* /*scene*/) {
    enableLimit_ = dictionary->boolForKey("enableLimit");
    enableMotor_ = dictionary->boolForKey("enableMotor");
    lowerAngle_ = levelJointRadiansFromDegrees(dictionary->floatForKey("lowerAngle"));
    upperAngle_ = levelJointRadiansFromDegrees(dictionary->floatForKey("upperAngle"));
    maxMotorTorque_ = dictionary->floatForKey("maxMotorTorque");
    // The negative factor reverses the direction: half a turn per second in the file is held as
    // about -3.14 radians per second.
    motorSpeed_ = levelJointMotorSpeed(dictionary->floatForKey("motorSpeed"), -360.0);
}

b2Joint* LevelRevoluteJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) {
    b2RevoluteJointDef definition;
    // Only node A's anchor: Box2D derives both local anchors from it.
    definition.Initialize(&bodyA, &bodyB, worldAnchor(scene, bodyA, getLocalAnchorA()));
    definition.collideConnected = getCollideConnected();
    definition.enableLimit = enableLimit_;
    definition.enableMotor = enableMotor_;
    // The sign flip at load usually swaps the two.
    definition.lowerAngle = std::min(lowerAngle_, upperAngle_);
    // Limits of 30 and 90 degrees in the file are held as about -0.52 and -1.57, so -1.57 becomes
    // the lower and -0.52 the upper.
    definition.upperAngle = std::max(lowerAngle_, upperAngle_);
    definition.motorSpeed = motorSpeed_;
    definition.maxMotorTorque = maxMotorTorque_;
    return createOwnedJoint(world, definition);
}
