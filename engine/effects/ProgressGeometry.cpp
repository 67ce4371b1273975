#include "engine/effects/ProgressGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Distance along the square's edge, clockwise from the top-left corner:
// 0-1 the top, 1-2 the right, 2-3 the bottom, 3-4 the left side.
float rimPosition(Vec2 p) {
    if (p.y >= 1.0f) return p.x;
    if (p.x >= 1.0f) return 1.0f + (1.0f - p.y);
    if (p.y <= 0.0f) return 2.0f + (1.0f - p.x);
    return 3.0f + p.y;
}

// Where a ray from inside the unit square leaves it.
Vec2 exitPoint(Vec2 from, Vec2 direction) {
    float t = std::numeric_limits<float>::max();
    if (direction.x > 0.0f) t = std::min(t, (1.0f - from.x) / direction.x);
    if (direction.x < 0.0f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 0.0f) t = std::min(t, (1.0f - from.y) / direction.y);
    if (direction.y < 0.0f) t = std::min(t, -from.y / direction.y);
    Vec2 p = from + direction * t;
    return {clamp01(p.x), clamp01(p.y)};
}

} // namespace

std::vector<Vec2> radialProgressFan(float percentage, Vec2 midpoint, bool reverse) {
    float fraction = clamp01(percentage / 100.0f);
    if (fraction <= 0.0f) return {};
    Vec2 centre(clamp01(midpoint.x), clamp01(midpoint.y));
    // A counter-clockwise sweep is the clockwise one of the mirrored square.
    if (reverse) centre.x = 1.0f - centre.x;

    // The rim is walked along the square's edge, clockwise from 12 o'clock,
    // so a midpoint on an edge still yields the corners in rim order.
    float start = rimPosition(Vec2(centre.x, 1.0f));
    auto fromStart = [start](Vec2 p) {
        float r = rimPosition(p) - start;
        return r < 0.0f ? r + 4.0f : r;
    };
    float sweep = fraction * 2.0f * std::numbers::pi_v<float>;
    Vec2 end = Vec2(centre.x, 1.0f);
    float endAt = 4.0f;
    if (fraction < 1.0f) {
        end = exitPoint(centre, Vec2(std::sin(sweep), std::cos(sweep)));
        endAt = fromStart(end);
        // Just short of a whole turn, rounding can put the end a hair past the start.
        if (fraction > 0.5f && endAt < 1e-4f) endAt = 4.0f;
    }

    std::vector<Vec2> fan{centre, Vec2(centre.x, 1.0f)};
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float at = fromStart(corner);
        if (at > 0.0f && at < endAt) corners.emplace_back(at, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& corner : corners) fan.push_back(corner.second);
    fan.push_back(end);

    if (reverse) {
        for (Vec2& p : fan) p.x = 1.0f - p.x;
    }
    return fan;
}

Rect barProgressRect(float percentage, Vec2 midpoint, Vec2 changeRate) {
    float fraction = clamp01(percentage / 100.0f);
    auto extent = [fraction](float rate) { return 1.0f - clamp01(rate) * (1.0f - fraction); };
    float w = extent(changeRate.x);
    float h = extent(changeRate.y);
    return Rect(clamp01(midpoint.x) * (1.0f - w), clamp01(midpoint.y) * (1.0f - h), w, h);
}

} // namespace engine
