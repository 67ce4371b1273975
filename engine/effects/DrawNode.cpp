/*
 * Turns dots, bands, polygons and rectangles into coloured triangles kept in one list, which
 * draw() hands to the renderer as a single command. Each shape ends in addTriangle: round parts go
 * through addHalfDisc and polygon borders through drawSegment. Colours are premultiplied on the
 * way in, to match the default blend. Drawing calls append to the list, so shapes pile up until
 * clear() empties it.
 */
#include "engine/effects/DrawNode.h"

#include "engine/render/Renderer.h"

#include <numbers>

namespace engine {

DrawNode* DrawNode::create() { return createWith(&DrawNode::init); }

bool DrawNode::init() { return Node::init(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    for (const Vec2& p : {a, b, c}) vertices_.push_back({p, color, {}});
}

void DrawNode::addHalfDisc(const Vec2& centre, float radius, const Vec2& direction, const Color4B& color) {
    constexpr int steps = CIRCLE_SEGMENTS / 2;
    // Starting a quarter turn before the direction centres the half circle on it: direction (1, 0)
    // sweeps from -90 to 90 degrees in 16 steps of 11.25.
    float start = direction.angle() - std::numbers::pi_v<float> / 2.0f;
    Vec2 previous = centre + Vec2(radius, 0.0f).rotated(start);
    for (int i = 1; i <= steps; ++i) {
        float a = start + std::numbers::pi_v<float> * static_cast<float>(i) / steps;
        Vec2 next = centre + Vec2(radius, 0.0f).rotated(a);
        addTriangle(centre, previous, next, color);
        previous = next;
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    Color4B c = premultipliedColor(color);
    addHalfDisc(position, radius, Vec2(1.0f, 0.0f), c);
    addHalfDisc(position, radius, Vec2(-1.0f, 0.0f), c);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Color4B c = premultipliedColor(color);
    Vec2 along = (to - from).normalized();
    // Equal end points give no direction to build sides from, so the band becomes a dot. It gets
    // the original colour because drawDot premultiplies for itself.
    if (along == Vec2()) {
        drawDot(from, radius, color);
        return;
    }
    Vec2 side = Vec2(-along.y, along.x) * radius;
    addTriangle(from + side, from - side, to + side, c);
    addTriangle(to + side, from - side, to - side, c);
    addHalfDisc(from, radius, -along, c);
    addHalfDisc(to, radius, along, c);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) return;
    Color4B fill = premultipliedColor(fillColor);
    if (fill.a > 0) {
        // Four points give the triangles 0-1-2 and 0-2-3.
        for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    }
    if (borderWidth > 0.0f && borderColor.a > 0.0f) {
        // The modulo closes the outline with an edge from the last point to the first. The width
        // is passed as a half-width, so the border reaches that far to both sides of the edge.
        for (int i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth, borderColor);
    }
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    addTriangle(a, b, c, premultipliedColor(color));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(corners, 4, color, 0.0f, color);
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    if (vertices_.empty()) return;
    command_.init(globalZOrder_, renderer->getWhiteTextureName(), renderer->getBatchProgramState(), blendFunc_,
                  vertices_.data(), vertices_.size(), transform);
    renderer->addCommand(&command_);
}

} // namespace engine
