/*
 * Resizes a body's existing fixtures in place when its scale changes, instead of rebuilding them.
 * A first pass checks that each scaled shape stays within reach, a second changes the shapes, and
 * then the mass and the broad phase are brought up to date. Shapes other than polygons, circles
 * and edges pass the check and are left as they are.
 */
#include "level/physics/LevelFixtureScaling.h"

#include "level/physics/LevelBodyMass.h"
#include "level/physics/LevelBodyShape.h"
#include "level/physics/LevelShapeGeometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

b2Vec2 scaled(const b2Vec2& v, const engine::Vec2& ratio) { return b2Vec2(v.x * ratio.x, v.y * ratio.y); }

void rescalePolygon(b2PolygonShape& polygon, const engine::Vec2& ratio) {
    const int n = polygon.m_count;
    // A flip on one axis reverses the winding, while flips on both amount to a half turn and keep
    // it. With ratio (-1, 1) and four vertices, vertex 0 goes to slot 3.
    const bool mirrors = (ratio.x < 0.0f) != (ratio.y < 0.0f);
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) vertices[mirrors ? n - 1 - i : i] = scaled(polygon.m_vertices[i], ratio);
    // Set recomputes the normals and centroid, which writing the vertices directly would leave
    // stale.
    if (LevelBodyShape::LevelValidateCentroid(vertices, n)) polygon.Set(vertices, n);
}

void rescaleCircle(b2CircleShape& circle, const engine::Vec2& ratio) {
    // A mirroring ratio is negative but a radius must not be: radius 0.5 with ratio (-2, 3) gives
    // 1, while centre (1, 1) moves to (-2, 3).
    circle.m_radius = std::fabs(circle.m_radius * ratio.x);
    circle.m_p = scaled(circle.m_p, ratio);
}

void rescaleEdge(b2EdgeShape& edge, const engine::Vec2& ratio) {
    // Vertices 0 and 3 are the neighbours Box2D uses for smooth collision, so they must scale
    // along with the edge itself.
    edge.m_vertex0 = scaled(edge.m_vertex0, ratio);
    edge.m_vertex1 = scaled(edge.m_vertex1, ratio);
    edge.m_vertex2 = scaled(edge.m_vertex2, ratio);
    edge.m_vertex3 = scaled(edge.m_vertex3, ratio);
}

bool withinReachScaled(const b2Shape& shape, const engine::Vec2& ratio) {
    const auto reaches = [&ratio](const b2Vec2& v) { return levelWithinReach(scaled(v, ratio)); };
    switch (shape.GetType()) {
    case b2Shape::e_polygon: {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        return std::all_of(polygon.m_vertices, polygon.m_vertices + polygon.m_count, reaches);
    }
    case b2Shape::e_circle: {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return reaches(circle.m_p) && levelWithinReach(circle.m_radius * ratio.x);
    }
    case b2Shape::e_edge: {
        const auto& edge = static_cast<const b2EdgeShape&>(shape);
        return reaches(edge.m_vertex0) && reaches(edge.m_vertex1) && reaches(edge.m_vertex2) &&
               reaches(edge.m_vertex3);
    }
    default: return true;
    }
}

} // namespace

bool levelRescaleFixtures(b2Body* body, const engine::Vec2& ratio) {
    // The check covers all fixtures before any is changed, so a refusal cannot leave the body half
    // scaled.
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (!withinReachScaled(*fixture->GetShape(), ratio)) return false;
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Shape* shape = fixture->GetShape();
        switch (shape->GetType()) {
        case b2Shape::e_polygon: rescalePolygon(*static_cast<b2PolygonShape*>(shape), ratio); break;
        case b2Shape::e_circle: rescaleCircle(*static_cast<b2CircleShape*>(shape), ratio); break;
        case b2Shape::e_edge: rescaleEdge(*static_cast<b2EdgeShape*>(shape), ratio); break;
        default: break;
        }
    }
    // Box2D does not notice shapes edited in place, so mass, centre and inertia have to be
    // recomputed from them.
    body->ResetMassData();
    levelKeepDynamicBodyMassive(*body);
    // Setting the same transform moves every fixture's proxy to its new size.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    return true;
}
