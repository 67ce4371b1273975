#pragma once

#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/VehicleAsset.h"
#include "level/physics/LevelPhysicsProtocol.h"

#include "engine/sprites/SpriteFrameCache.h"

namespace actors::testing {

// The enemies' gallery world as the vehicles' parent; each case builds the
// vehicle it drives from its generated asset file. Updates are stepped by
// hand unless a case runs the director (for the fades and delays).
class VehicleFixture : public EnemyFixture {
protected:
    template <class Kind>
    Kind* makeVehicle(const std::string& name, DriverType driver = kDriverSergeant) {
        Kind* vehicle = Kind::createWithName(name, name + ".lvasset", world, driver);
        EXPECT_NE(vehicle, nullptr) << name << logged;
        return vehicle;
    }

    // Switched on, placed, ready to fly without its transformation.
    template <class Kind>
    Kind* flyingAt(const std::string& name, float y) {
        Kind* vehicle = makeVehicle<Kind>(name);
        if (!vehicle) return nullptr;
        vehicle->setActive(true);
        vehicle->setPosition(engine::Vec2(300, y));
        return vehicle;
    }

    static void fly(VehicleAsset* vehicle, int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) vehicle->update(dt);
    }

    static bool shows(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    static bool bodyOn(const engine::Node* node) {
        const b2Body* body = LevelPhysicsProtocol::LevelGetBox2dBody(node);
        return body && body->IsEnabled();
    }
};

} // namespace actors::testing
