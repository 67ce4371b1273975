#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// An immutable box for a point or a colour, the element of the point,
// texture-coordinate and colour arrays of shapes, ropes and water.
class LevelValue : public engine::Ref {
public:
    // Autoreleased. A point box holds the colour (0, 0, 0, 0); a colour box
    // the point (0, 0).
    static LevelValue* create(const engine::Vec2& point);
    static LevelValue* create(const engine::Color4F& color);

    engine::Vec2 getPoint() const { return point_; }
    engine::Color4F getColor4F() const { return color_; }

private:
    LevelValue(const engine::Vec2& point, const engine::Color4F& color) : point_(point), color_(color) {}

    engine::Vec2 point_;
    engine::Color4F color_;
};
