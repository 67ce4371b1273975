#pragma once

#include "level/LevelPhysicalNode.h"

#include "engine/base/Geometry.h"
#include "engine/effects/DrawNode.h"

#include <vector>

class LevelDictionary;

// The point at t of the cubic curve from p0 to p3 with handles p1 and p2.
engine::Vec2 LevelPointOnCurve(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                               const engine::Vec2& p3, float t);

// A path of cubic pieces from the level editor, sampled once at load into
// thin strokes and kept as points for an open chain body.
class LevelBezier : public LevelPhysicalNode<engine::DrawNode> {
public:
    // Samples per piece, both ends included.
    static constexpr int kSamplesPerPiece = 25;

    static LevelBezier* nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    virtual bool initWithDictionary(LevelDictionary* dictionary, engine::Node* parent);
    void loadShapeFromDictionary(LevelDictionary* dictionary);
    bool isBezier() const override { return true; }
    static bool isLevelBezier(const engine::Node* node);

    std::vector<engine::Vec2> linePoints() const { return linePoints_; }

    LevelBezier() = default;

private:
    void samplePiece(LevelDictionary* from, LevelDictionary* to, const engine::Color4F& color);

    std::vector<engine::Vec2> linePoints_;
};

