/*
 * Filters and tests points before they reach Box2D. The polygon test runs in stages: reach first,
 * so later sums work on finite numbers, then welding, then the hull, then its area. Chains take a
 * separate path that compares only neighbouring points, because a chain may come back to a place
 * it has already passed. Nothing here keeps state between calls.
 */
#include "level/physics/LevelShapeGeometry.h"

#include <cfloat>
#include <cmath>

namespace {

// Box2D merges points closer than this before it builds the hull.
constexpr float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
// Chain points closer than this would make an edge Box2D refuses.
constexpr float kChainDistanceSquared = b2_linearSlop * b2_linearSlop;

// Each point is compared with the kept points only, so the order matters: with a minimum distance
// of 1, points at 0, 0.6 and 1.2 on a line leave 0 and 1.2. A point exactly at the minimum
// distance is kept.
std::vector<b2Vec2> distinctPoints(const b2Vec2* vertices, int count, float minimumDistanceSquared) {
    std::vector<b2Vec2> kept;
    for (int i = 0; i < count; ++i) {
        bool distinct = true;
        for (const b2Vec2& k : kept) {
            if (b2DistanceSquared(vertices[i], k) < minimumDistanceSquared) {
                distinct = false;
                break;
            }
        }
        if (distinct) kept.push_back(vertices[i]);
    }
    return kept;
}

// Gift wrapping from the right-most (then lowest) point, counter-clockwise;
// of collinear candidates the farthest wins, so the hull has no straight
// corners.
std::vector<b2Vec2> convexHull(const std::vector<b2Vec2>& points) {
    // An extreme point is certain to be a corner of the hull, so the walk can end when it returns
    // here. The points must not be empty.
    std::size_t start = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const b2Vec2& p = points[i];
        const b2Vec2& s = points[start];
        if (p.x > s.x || (p.x == s.x && p.y < s.y)) start = i;
    }
    std::vector<b2Vec2> hull;
    std::size_t current = start;
    for (;;) {
        // Rounding could keep the walk from ever meeting its start again; the empty result then
        // fails the caller's corner count instead of looping forever.
        if (hull.size() > points.size()) return {};
        hull.push_back(points[current]);
        std::size_t next = 0;
        for (std::size_t j = 1; j < points.size(); ++j) {
            // A candidate equal to the current corner gives a zero vector and no direction to
            // compare, so the next point replaces it untested.
            if (next == current) {
                next = j;
                continue;
            }
            const b2Vec2 r = points[next] - points[current];
            const b2Vec2 v = points[j] - points[current];
            const float c = b2Cross(r, v);
            // A negative cross product puts point j to the right of the candidate edge. Once none
            // is left there, the edge has the whole set on its left, which makes the hull
            // counter-clockwise.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) next = j;
        }
        current = next;
        if (current == start) break;
    }
    return hull;
}

// Twice the area of the polygon, measured from its first corner.
float doubleArea(const std::vector<b2Vec2>& polygon) {
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        // Sums a fan of triangles, positive for a counter-clockwise polygon: a unit square gives 1
        // + 1 = 2.
        area += b2Cross(polygon[i] - polygon[0], polygon[i + 1] - polygon[0]);
    }
    return area;
}

} // namespace

// A NaN fails the comparison, so it is refused just as infinity is.
bool levelWithinReach(float meters) { return std::fabs(meters) <= kLevelReachInMeters; }

bool levelWithinReach(const b2Vec2& meters) { return levelWithinReach(meters.x) && levelWithinReach(meters.y); }

bool levelUsableWeightFactor(float factor) { return std::fabs(factor) <= kLevelLargestWeightFactor; }

bool levelPolygonFitsBox2d(const b2Vec2* vertices, int count) {
    if (!vertices || count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i) {
        if (!levelWithinReach(vertices[i])) return false;
    }
    const std::vector<b2Vec2> welded = distinctPoints(vertices, count, kWeldDistanceSquared);
    if (welded.size() < 3) return false;
    const std::vector<b2Vec2> hull = convexHull(welded);
    return hull.size() >= 3 && 0.5f * doubleArea(hull) > FLT_EPSILON;
}

int levelDistinctPointCount(const b2Vec2* vertices, int count, float minimumDistanceSquared) {
    return static_cast<int>(distinctPoints(vertices, count, minimumDistanceSquared).size());
}

std::vector<b2Vec2> levelChainPoints(const std::vector<b2Vec2>& points, bool close) {
    std::vector<b2Vec2> kept;
    for (const b2Vec2& p : points) {
        if (!levelWithinReach(p)) continue;
        // Measured from the last kept point, not the last one read, so small steps add up: x at 0,
        // 0.004 and 0.008 m keeps 0 and 0.008.
        if (kept.empty() || b2DistanceSquared(p, kept.back()) > kChainDistanceSquared) kept.push_back(p);
    }
    if (close && kept.size() >= 2 && b2DistanceSquared(kept.back(), kept.front()) > kChainDistanceSquared) {
        kept.push_back(kept.front());
    }
    // A lone point cannot form an edge, so the result is either empty or has at least two points.
    if (kept.size() < 2) kept.clear();
    return kept;
}
