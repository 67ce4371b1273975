#pragma once

#include <box2d/box2d.h>

class LevelBox2dDebugDrawNode;

// Box2D's debug drawing into a draw node: every coordinate times the ratio
// (points per metre); fills at half the colour's opacity, outlines at full.
class LevelBox2dDebug : public b2Draw {
public:
    // Sides of the polygon that stands for a circle.
    static constexpr int kCircleSegments = 16;

    LevelBox2dDebug(float ratio, LevelBox2dDebugDrawNode* drawNode);
    void setRatio(float ratio) { ratio_ = ratio; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    float ratio_;
    LevelBox2dDebugDrawNode* drawNode_;
};
