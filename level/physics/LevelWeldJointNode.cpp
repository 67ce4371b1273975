/*
 * Reads the spring settings of a weld from the level dictionary and later turns them into a Box2D
 * weld joint between the two bodies.
 */
#include "level/physics/LevelWeldJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"

LevelWeldJointNode* LevelWeldJointNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelWeldJointNode>(&LevelWeldJointNode::initWithDictionary, dictionary, parent);
}

void LevelWeldJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* /*scene*/) {
    frequency_ = dictionary->floatForKey("frequency");
    dampingRatio_ = dictionary->floatForKey("dampingRatio");
}

b2Joint* LevelWeldJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) {
    b2WeldJointDef definition;
    // Takes the reference angle from the bodies' current poses, so both must already be in place.
    definition.Initialize(&bodyA, &bodyB, worldAnchor(scene, bodyA, getLocalAnchorA()));
    definition.collideConnected = getCollideConnected();
    // Scales with the bodies' rotational inertia, so their fixtures must exist by now. A frequency
    // of 0 gives zero stiffness, which Box2D treats as a rigid weld.
    b2AngularStiffness(definition.stiffness, definition.damping, frequency_, dampingRatio_, &bodyA, &bodyB);
    return createOwnedJoint(world, definition);
}
