#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, kept for as long as it is down. Locations are in
// the engine's design points, y pointing up.
class Touch : public Ref {
public:
    static Touch* create();
    Touch() = default;

    // The first call also fixes the start location; each later call keeps the
    // location it replaces as the previous one.
    void setTouchInfo(int id, float x, float y);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    // Movement since the previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

} // namespace engine
