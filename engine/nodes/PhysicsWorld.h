#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The engine scene's own physics world. The game simulates nothing in it
// (the level runtime runs Box2D itself); what the game reads of it is its
// gravity, which points straight down by default.
class PhysicsWorld {
public:
    static constexpr Vec2 kDefaultGravity{0.0f, -98.0f};

    Vec2 getGravity() const { return gravity_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }

private:
    Vec2 gravity_ = kDefaultGravity;
};

} // namespace engine
