#include "level/physics/LevelBox2dUserData.h"

#include "level/physics/LevelBodyShape.h"

#include "engine/nodes/Node.h"

#include <box2d/box2d.h>

engine::Node* levelNodeOfBody(b2Body* body) {
    // Only nodes are stored with this kind.
    return body ? static_cast<engine::Node*>(levelUserDataOwner(body->GetUserData().pointer, LevelUserDataKind::BodyNode))
                : nullptr;
}

LevelBodyShape* levelShapeOfFixture(b2Fixture* fixture) {
    // Only body shapes are stored with this kind.
    return fixture ? static_cast<LevelBodyShape*>(
                         levelUserDataOwner(fixture->GetUserData().pointer, LevelUserDataKind::FixtureShape))
                   : nullptr;
}
