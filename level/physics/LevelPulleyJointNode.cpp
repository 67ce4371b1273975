/*
 * Loads a pulley's two ground anchors and ratio and makes the Box2D joint from them. The anchors
 * are turned into y-up scene points once, at load, and into metres when the joint is created. A
 * ratio that Box2D would abort on ends in a warning and no joint.
 */
#include "level/physics/LevelPulleyJointNode.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"

#include <cfloat>

LevelPulleyJointNode* LevelPulleyJointNode::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelPulleyJointNode>(&LevelPulleyJointNode::initWithDictionary, dictionary, parent);
}

void LevelPulleyJointNode::loadJointKindFromDictionary(LevelDictionary* dictionary, LevelScene* scene) {
    // The file gives scene points from the design area's top.
    const float designHeight = scene ? scene->getDesignResolutionSize().height : 0.0f;
    const engine::Vec2 offset = scene ? scene->getDesignOffset() : engine::Vec2();
    const auto groundAnchor = [&](const char* key) {
        const engine::Vec2 file = dictionary->pointForKey(key);
        // With a design height of 768 and no offset, a file y of 100 becomes 668. Without a scene
        // the height is 0 and y is merely negated.
        return engine::Vec2(file.x, designHeight - file.y) + offset;
    };
    groundAnchorA_ = groundAnchor("groundAnchorA");
    groundAnchorB_ = groundAnchor("groundAnchorB");
    ratio_ = dictionary->floatForKey("ratio");
}

// The negated comparison of the ratio also refuses NaN.
b2Joint* LevelPulleyJointNode::createJointBetween(b2World& world, b2Body& bodyA, b2Body& bodyB, LevelScene& scene) {
    // Box2D aborts on a ratio that is not above its epsilon.
    if (!(ratio_ > FLT_EPSILON)) {
        levelLog("WARNING: Pulley joint %s has the ratio %g, which must be above %g; it joins nothing",
                 getName().c_str(), static_cast<double>(ratio_), static_cast<double>(FLT_EPSILON));
        return nullptr;
    }
    b2PulleyJointDef definition;
    // Initialize takes each rope side's length from the present distance between a body's anchor
    // and its ground anchor, so the bodies must already be in place.
    definition.Initialize(&bodyA, &bodyB, scene.metersFromPoint(groundAnchorA_), scene.metersFromPoint(groundAnchorB_),
                          worldAnchor(scene, bodyA, getLocalAnchorA()), worldAnchor(scene, bodyB, getLocalAnchorB()),
                          ratio_);
    definition.collideConnected = getCollideConnected();
    return createOwnedJoint(world, definition);
}
