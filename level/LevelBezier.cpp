/*
 * Turns an editor path into a polyline. Each pair of neighbouring points gives one cubic piece,
 * and each sample of it is both joined by a stroke to the sample before and appended to
 * linePoints_. The shape is loaded before the placement and body, so the points are ready by then.
 */
#include "level/LevelBezier.h"

#include "level/LevelArray.h"
#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelScene.h"

namespace {

using engine::Vec2;

// The stroke is a band of this half-width between consecutive samples.
constexpr float kStrokeRadius = 1.0f;

} // namespace

Vec2 LevelPointOnCurve(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
    return Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

LevelBezier* LevelBezier::nodeWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    return levelCreate<LevelBezier>(&LevelBezier::initWithDictionary, dictionary, parent);
}

bool LevelBezier::isLevelBezier(const engine::Node* node) { return dynamic_cast<const LevelBezier*>(node) != nullptr; }

bool LevelBezier::initWithDictionary(LevelDictionary* dictionary, engine::Node* parent) {
    if (!DrawNode::init() || !dictionary || !parent) return false;
    loadGenericInfoFromDictionary(dictionary);
    setContentSize(engine::Size());
    loadShapeFromDictionary(dictionary);
    parent->addChild(this);
    loadPlacementBodyChildrenAndAnimations(dictionary, LevelScene::levelSceneOf(parent));
    return true;
}

void LevelBezier::loadShapeFromDictionary(LevelDictionary* dictionary) {
    const engine::Color3B overlay = dictionary->colorForKey("colorOverlay");
    const engine::Color4F color(overlay.r / 255.0f, overlay.g / 255.0f, overlay.b / 255.0f,
                                dictionary->floatForKey("alpha") / 255.0f);
    linePoints_.clear();
    LevelArray* points = dictionary->arrayForKey("points");
    const std::size_t count = points ? points->count() : 0;
    // Three points give two pieces, and a closed path adds a third from the last point back to the
    // first; a single point gives none.
    for (std::size_t i = 1; i < count; ++i) samplePiece(points->dictAtIndex(i - 1), points->dictAtIndex(i), color);
    if (dictionary->boolForKey("closed") && count > 1)
        samplePiece(points->dictAtIndex(count - 1), points->dictAtIndex(0), color);
}

void LevelBezier::samplePiece(LevelDictionary* from, LevelDictionary* to, const engine::Color4F& color) {
    if (!from || !to) return;
    const Vec2 start = from->pointForKey("mainPt");
    const Vec2 end = to->pointForKey("mainPt");
    // A missing handle falls on its own end point; with both missing the piece is a straight line.
    const Vec2 firstHandle = from->boolForKey("hasCtrl2") ? from->pointForKey("ctrl2") : start;
    const Vec2 secondHandle = to->boolForKey("hasCtrl1") ? to->pointForKey("ctrl1") : end;
    // Whole steps of 1/24 in single precision, ending a hair above 1.
    const float step = 1.0f / float(kSamplesPerPiece - 1);
    for (float t = 0.0f; t <= 1.0f + step; t += step) {
        Vec2 point = LevelPointOnCurve(start, firstHandle, secondHandle, end, t);
        // Flipped after the curve is evaluated, so a sample at (10, 5) is drawn and kept as (10,
        // -5).
        point.y = -point.y;
        // The list runs on across pieces, so a later piece is joined to the one before; only the
        // path's very first sample draws nothing.
        if (!linePoints_.empty()) drawSegment(linePoints_.back(), point, kStrokeRadius, color);
        linePoints_.push_back(point);
    }
}
