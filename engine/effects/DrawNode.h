#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TrianglesCommand.h"

#include <vector>

namespace engine {

// Accumulates filled shapes in the node's own space and draws them all as
// one triangle list in the renderer's batch (solid colours on its white
// texture). Shapes stay until
// clear(). Polygons are filled as fans from their first point, so they must
// be convex.
class DrawNode : public Node {
public:
    // Sides of the polygon that stands for a circle.
    static constexpr int CIRCLE_SEGMENTS = 32;

    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A band of the given half-width with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A border of width 0 (or a transparent border colour) draws no border;
    // fewer than three points draw nothing.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    const std::vector<V2F_C4B_T2F>& getVertices() const { return vertices_; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    // Half a disc on the side that the direction points to.
    void addHalfDisc(const Vec2& centre, float radius, const Vec2& direction, const Color4B& color);

    std::vector<V2F_C4B_T2F> vertices_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    TrianglesCommand command_;
};

} // namespace engine
