/*
 * Builds a Box2D distance joint from the damping ratio and frequency read at loading: a rigid rod
 * by default, a spring when the frequency is positive. The rest length comes from where the two
 * anchors are when the joint is created.
 */
#include "level/physics/LevelDistanceJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

#include <cfloat>

LevelDistanceJointNode* LevelDistanceJointNode::nodeWithDictionary(LevelDictionary* dictionary,
                                                                   engine::Node* parent) {
    return levelCreate<LevelDistanceJointNode>(&LevelDistanceJointNode::initWithDictionary, dictionary, parent);
}

void LevelDistanceJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* /*scene*/) {
    dampingRatio_ = dictionary->floatForKey("dampingRatio");
    frequency_ = dictionary->floatForKey("frequency");
}

b2Joint* LevelDistanceJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) {
    b2DistanceJointDef definition;
    definition.Initialize(&bodyA, &bodyB, worldAnchor(scene, bodyA, getLocalAnchorA()),
                          worldAnchor(scene, bodyB, getLocalAnchorB()));
    definition.collideConnected = getCollideConnected();
    if (frequency_ > 0.0f) {
        // A spring about the rest length, free to stretch and compress; no
        // frequency keeps the rigid rod Initialize makes.
        b2LinearStiffness(definition.stiffness, definition.damping, frequency_, dampingRatio_, &bodyA, &bodyB);
        // Initialize sets both limits to the rest length, and equal limits would hold the rod
        // rigid whatever the stiffness. The stiffness follows from the masses at this moment: two
        // 1 kg bodies at 1 Hz give 0.5 * (2 * pi)^2, about 19.7.
        definition.minLength = 0.0f;
        definition.maxLength = FLT_MAX;
    }
    return createOwnedJoint(world, definition);
}
