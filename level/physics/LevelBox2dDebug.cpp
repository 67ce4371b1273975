/*
 * Turns Box2D's debug callbacks into shapes on a draw node, converting metres to points only when
 * a shape is handed over. Circles become polygons and share the polygon path, and plain polygons
 * are filled just like solid ones. The draw node is borrowed, so it has to outlive this object.
 */
#include "level/physics/LevelBox2dDebug.h"

#include "level/physics/LevelBox2dDebugDrawNode.h"

#include <cmath>
#include <vector>

namespace {

engine::Color4F fillOf(const b2Color& c) { return engine::Color4F(c.r, c.g, c.b, 0.5f); }
engine::Color4F outlineOf(const b2Color& c) { return engine::Color4F(c.r, c.g, c.b, 1.0f); }

} // namespace

LevelBox2dDebug::LevelBox2dDebug(float ratio, LevelBox2dDebugDrawNode* drawNode) : ratio_(ratio), drawNode_(drawNode) {}

void LevelBox2dDebug::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    DrawSolidPolygon(vertices, vertexCount, color);
}

void LevelBox2dDebug::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    std::vector<engine::Vec2> points;
    points.reserve(static_cast<std::size_t>(vertexCount));
    for (int32 i = 0; i < vertexCount; ++i) points.emplace_back(vertices[i].x * ratio_, vertices[i].y * ratio_);
    drawNode_->drawPolygon(points.data(), vertexCount, fillOf(color), 1.0f, outlineOf(color));
}

void LevelBox2dDebug::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    // With 16 sides the step is 22.5 degrees; vertex 15 stands at 337.5, so the first vertex is
    // not repeated.
    constexpr float kStep = 2.0f * b2_pi / kCircleSegments;
    b2Vec2 vertices[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        const float theta = kStep * static_cast<float>(i);
        // Still in metres: DrawSolidPolygon applies the ratio, and scaling here as well would
        // apply it twice.
        vertices[i] = center + radius * b2Vec2(std::cos(theta), std::sin(theta));
    }
    DrawSolidPolygon(vertices, kCircleSegments, color);
}

void LevelBox2dDebug::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    DrawCircle(center, radius, color);
    // Box2D passes a unit axis, so this line ends on the rim and shows the body's rotation.
    DrawSegment(center, center + radius * axis, color);
}

void LevelBox2dDebug::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    drawNode_->drawSegment(engine::Vec2(p1.x * ratio_, p1.y * ratio_), engine::Vec2(p2.x * ratio_, p2.y * ratio_), 1.0f,
                           outlineOf(color));
}

// b2Draw declares this and DrawPoint pure virtual, so both must exist even to draw nothing.
void LevelBox2dDebug::DrawTransform(const b2Transform&) {}
void LevelBox2dDebug::DrawPoint(const b2Vec2&, float, const b2Color&) {}
