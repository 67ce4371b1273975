/*
 * Applies an impulse to the bodies inside an area each time the node is visited, before its
 * children are drawn. Loading folds the scale into the content size, and each visit compares that
 * size, centred on the node's origin in body space, with the body positions. Geometry is kept in
 * points and divided by the scene's ratio where Box2D needs metres.
 */
#include "level/physics/LevelGravityArea.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelScene.h"
#include "level/physics/LevelBodySpace.h"

#include <box2d/box2d.h>

#include <cmath>

LevelGravityArea* LevelGravityArea::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelGravityArea>(&LevelGravityArea::initWithDictionary, dictionary, parent);
}

bool LevelGravityArea::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!init() || !dictionary || !parent) return false;
    loadGenericInfoFromDictionary(dictionary);
    parent->addChild(this);
    loadTransformationInfoFromDictionary(dictionary);
    // The scale goes into the content size instead, so it must not stay on the node too: size
    // (100, 50) with scale (2, 1) gives 200 by 50 at scale 1.
    setScale(1.0f, 1.0f);
    const engine::Size size = dictionary->sizeForKey("size");
    const engine::Vec2 scale = dictionary->pointForKey("scale");
    setContentSize(engine::Size(size.width * scale.x, size.height * scale.y));
    direction_ = dictionary->pointForKey("direction");
    force_ = dictionary->floatForKey("force");
    radial_ = dictionary->intForKey("type") == 1;
    return true;
}

engine::Vec2 LevelGravityArea::anchorInBodySpace() const { return levelBodySpacePoint(*this, engine::Vec2()); }

engine::Rect LevelGravityArea::globalRect() const {
    const engine::Size size = getContentSize();
    const engine::Vec2 centre = anchorInBodySpace();
    return engine::Rect(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
}

void LevelGravityArea::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    pushBodies();
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

void LevelGravityArea::pushBodies() {
    LevelScene* scene = LevelScene::levelSceneOf(this);
    b2World* world = scene ? scene->getBox2dWorld() : nullptr;
    if (!world) return;
    const float ratio = scene->getPtm();
    const engine::Rect rect = globalRect();
    const engine::Vec2 centrePoints = anchorInBodySpace();
    const b2Vec2 centre(centrePoints.x / ratio, centrePoints.y / ratio);
    // Only the width counts for a radial area: 320 points at 32 per metre give a radius of 5
    // metres.
    const float radius = getContentSize().width / 2.0f / ratio;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 position = body->GetPosition();
        if (radial_) {
            const float distance = b2Distance(position, centre);
            // Also skips every body when the radius is zero, which keeps the division below from
            // dividing by zero.
            if (!(distance < radius)) continue;
            // The angle points outward, so a positive force needs the minus sign to pull inward.
            // With radius 5, distance 2.5, force 64 and ratio 32, the strength is 0.5 * -2 = -1.
            const float strength = ((radius - distance) / radius) * (-force_ / ratio);
            const float angle = std::atan2(position.y - centre.y, position.x - centre.x);
            body->ApplyLinearImpulse(b2Vec2(std::cos(angle) * strength, std::sin(angle) * strength), position, true);
        } else {
            if (!rect.containsPoint(engine::Vec2(position.x * ratio, position.y * ratio))) continue;
            // An impulse changes velocity by its size over the mass, so lighter bodies gain more
            // speed. It acts at the body's origin, so a body whose centre of mass lies elsewhere
            // may also spin; the last argument wakes sleeping bodies.
            body->ApplyLinearImpulse(b2Vec2(direction_.x * force_ / ratio, direction_.y * force_ / ratio), position,
                                     true);
        }
    }
}
