/*
 * Turns a level file's slide settings into a Box2D prismatic joint. Loading stores the values in
 * the file's own units and signs, so the getters answer with what the file says. Conversion to
 * metres and the change of sign wait until the joint is created from the stored fields, so loading
 * has to come first.
 */
#include "level/physics/LevelPrismaticJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelScene.h"
#include "level/physics/LevelJointUnits.h"

#include <algorithm>

LevelPrismaticJointNode* LevelPrismaticJointNode::nodeWithDictionary(LevelDictionary* dictionary,
                                                                     engine::Node* parent) {
    return levelCreate<LevelPrismaticJointNode>(&LevelPrismaticJointNode::initWithDictionary, dictionary, parent);
}

void LevelPrismaticJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* /*scene*/) {
    enableLimit_ = dictionary->boolForKey("enablePrismaticLimit");
    enableMotor_ = dictionary->boolForKey("enablePrismaticMotor");
    lowerTranslation_ = dictionary->floatForKey("lowerTranslation");
    upperTranslation_ = dictionary->floatForKey("upperTranslation");
    maxMotorForce_ = dictionary->floatForKey("maxMotorForce");
    motorSpeed_ = dictionary->floatForKey("prismaticMotorSpeed");
    axis_ = dictionary->pointForKey("axis");
}

b2Joint* LevelPrismaticJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB,
                                                     LevelScene& scene) {
    const engine::Vec2 axis = levelJointAxis(axis_);
    b2PrismaticJointDef definition;
    // Initialize works out both local anchors and the reference angle from where the bodies stand
    // now, so translation 0 means their placement at this moment.
    definition.Initialize(&bodyA, &bodyB, worldAnchor(scene, bodyA, getLocalAnchorA()), b2Vec2(axis.x, axis.y));
    definition.collideConnected = getCollideConnected();
    definition.enableLimit = enableLimit_;
    definition.enableMotor = enableMotor_;
    // Negating reverses the order of the limits, and Box2D requires the lower not to exceed the
    // upper: 20 and 100 become -100 and -20.
    definition.lowerTranslation = scene.metersFromValue(std::min(-lowerTranslation_, -upperTranslation_));
    definition.upperTranslation = scene.metersFromValue(std::max(-lowerTranslation_, -upperTranslation_));
    definition.maxMotorForce = maxMotorForce_;
    // The editor's speed as it stands, against its axis.
    definition.motorSpeed = -motorSpeed_;
    return createOwnedJoint(world, definition);
}
