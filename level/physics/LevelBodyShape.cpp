/*
 * Turns shape descriptions into Box2D fixtures, checking sizes, points and densities before Box2D
 * sees them. Each static factory passes its arguments to levelCreate along with the matching init.
 * The inits that take a description read its name and ID, convert lengths to metres where needed,
 * build shapes on the stack and end in addFixture, which fills in the material and tags the
 * fixture with this object. The init for a named edge differs: it creates a static body and
 * fixture of its own. The inits report success even when no fixture could be made.
 */
#include "level/physics/LevelBodyShape.h"

#include "level/LevelCreation.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"
#include "level/LevelTextForms.h"
#include "level/physics/LevelBox2dUserData.h"
#include "level/physics/LevelPhysicsProtocol.h"
#include "level/physics/LevelShapeGeometry.h"

#include "engine/director/Director.h"
#include "engine/nodes/Node.h"

#include <cfloat>
#include <cmath>

namespace {

// A missing key gives the shared Null value, so callers can chain asFloat or asString without
// testing for it. Otherwise the result refers into the map and must not outlive it.
const engine::Value& valueFor(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

b2Vec2 meters(float x, float y) { return b2Vec2(x / LevelScene::kPtm, y / LevelScene::kPtm); }

std::string nameOf(const engine::Node* node) { return node ? node->getName() : std::string(); }

// A size that Box2D can turn into a box or circle: within reach, and not so
// thin that its mass computation fails; mirrored sides count by their length.
bool usableExtent(float width, float height) {
    // Reach is tested first, before the lengths become the corners of a rectangle at the origin.
    // Circles pass their radius twice and are judged as a square of that side: radius 0.5 is
    // tested as (0, 0), (0.5, 0), (0.5, 0.5), (0, 0.5).
    if (!levelWithinReach(width) || !levelWithinReach(height)) return false;
    const b2Vec2 corners[] = {b2Vec2(0, 0), b2Vec2(width, 0), b2Vec2(width, height), b2Vec2(0, height)};
    return levelPolygonFitsBox2d(corners, 4);
}

void warnUnusableSize(const engine::Node* node, const engine::Size& size) {
    levelLog("WARNING - BODY SIZE {%g, %g} OF %s IS ZERO, TOO LARGE OR NOT A NUMBER - NO FIXTURE MADE.", size.width,
             size.height, nameOf(node).c_str());
}

// Density must be a non-negative number for Box2D's mass computation, and
// one that keeps the body's weight finite.
float densityOf(const engine::ValueMap& material) {
    const float density = valueFor(material, "density").asFloat();
    // Comparing with >= also turns away NaN, for which the comparison is false. So 1.5 comes back
    // as it is if the weight test passes, while -1 and NaN end in the warning and 0.
    if (density >= 0.0f && levelUsableWeightFactor(density)) return density;
    levelLog("WARNING - FIXTURE DENSITY %g IS NOT A NUMBER, NEGATIVE OR TOO LARGE - 0 USED.", density);
    return 0.0f;
}

} // namespace

LevelBodyShape* LevelBodyShape::createWithValueMap(const engine::ValueMap& shape, b2Body* body, engine::Node* node,
                                                   LevelScene* scene, float scaleX, float scaleY) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initWithValueMap, shape, body, node, scene, scaleX, scaleY);
}

LevelBodyShape* LevelBodyShape::createCircleWithDictionary(const engine::ValueMap& fixture, b2Body* body,
                                                           engine::Node* node, LevelScene* scene,
                                                           const engine::Size& sizeInMeters) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initCircleWithDictionary, fixture, body, node, scene,
                                       sizeInMeters);
}

LevelBodyShape* LevelBodyShape::createRectangleWithDictionary(const engine::ValueMap& fixture, b2Body* body,
                                                              engine::Node* node, LevelScene* scene,
                                                              const engine::Size& sizeInMeters) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initRectangleWithDictionary, fixture, body, node, scene,
                                       sizeInMeters);
}

LevelBodyShape* LevelBodyShape::createWithDictionary(const engine::ValueMap& fixture,
                                                     const engine::ValueVector& polygons, b2Body* body,
                                                     engine::Node* node, LevelScene* scene, float scaleX,
                                                     float scaleY) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initWithDictionary, fixture, polygons, body, node, scene,
                                       scaleX, scaleY);
}

LevelBodyShape* LevelBodyShape::createWithDictionaryAndTriangles(const engine::ValueMap& fixture,
                                                                 const std::vector<engine::Vec2>& points,
                                                                 b2Body* body, engine::Node* node, LevelScene* scene,
                                                                 float scaleX, float scaleY) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initWithDictionaryAndTriangles, fixture, points, body, node,
                                       scene, scaleX, scaleY);
}

LevelBodyShape* LevelBodyShape::createWithName(const std::string& name, const engine::Vec2& a, const engine::Vec2& b,
                                               engine::Node* node, LevelScene* scene) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initWithName, name, a, b, node, scene);
}

LevelBodyShape* LevelBodyShape::createChainWithDictionaryAndPoints(const engine::ValueMap& fixture,
                                                                   const std::vector<engine::Vec2>& points,
                                                                   bool close, b2Body* body, engine::Node* node,
                                                                   LevelScene* scene, float scaleX, float scaleY) {
    return levelCreate<LevelBodyShape>(&LevelBodyShape::initChainWithDictionaryAndPoints, fixture, points, close,
                                       body, node, scene, scaleX, scaleY);
}

bool LevelBodyShape::initWithValueMap(const engine::ValueMap& shape, b2Body* body, engine::Node* node,
                                      LevelScene* /*scene*/, float scaleX, float scaleY) {
    readIdentity(shape);
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Value& points = valueFor(shape, "points");
    // The presence of points alone decides: a shape with an empty list makes no polygons and does
    // not fall back to the circle.
    if (!points.isNull()) {
        addPolygons(shape, points.asValueVector(), body, scaleX, scaleY, contentScale);
        return true;
    }
    // File lengths are divided by the content scale factor to get points, then by kPtm to get
    // metres: 64 at a factor of 2 is 32 points. A negative radius counts by its length.
    const float radius = std::fabs(valueFor(shape, "radius").asFloat() / contentScale / LevelScene::kPtm);
    const engine::Vec2 centre = levelPointFromText(valueFor(shape, "center").asString()) / contentScale;
    b2CircleShape circle;
    circle.m_radius = radius;
    // The file's y runs down and the body's runs up, so only y changes sign: a centre of (10, 20)
    // at scales of 1 lands at (10, -20) points.
    circle.m_p = meters(centre.x * scaleX, -(centre.y * scaleY));
    if (!usableExtent(radius, radius) || !levelWithinReach(circle.m_p)) {
        warnUnusableSize(node, engine::Size(radius, radius));
        return true;
    }
    addFixture(body, shape, circle);
    return true;
}

bool LevelBodyShape::initCircleWithDictionary(const engine::ValueMap& fixture, b2Body* body, engine::Node* node,
                                              LevelScene* /*scene*/, const engine::Size& sizeInMeters) {
    readIdentity(fixture);
    const float radius = std::fabs(sizeInMeters.width) / 2.0f;
    if (!usableExtent(radius, radius)) {
        warnUnusableSize(node, sizeInMeters);
        return true;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    addFixture(body, fixture, circle);
    return true;
}

bool LevelBodyShape::initRectangleWithDictionary(const engine::ValueMap& fixture, b2Body* body, engine::Node* node,
                                                 LevelScene* /*scene*/, const engine::Size& sizeInMeters) {
    readIdentity(fixture);
    // A mirrored node has a negative side; Box2D needs the box's lengths.
    const float halfWidth = std::fabs(sizeInMeters.width) / 2.0f;
    const float halfHeight = std::fabs(sizeInMeters.height) / 2.0f;
    // SetAsBox takes half lengths while the test wants whole sides, hence the doubling: a size of
    // 4 by -2 is tested as 4 by 2 and built from the halves 2 and 1.
    if (!usableExtent(halfWidth * 2.0f, halfHeight * 2.0f)) {
        warnUnusableSize(node, sizeInMeters);
        return true;
    }
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    addFixture(body, fixture, box);
    return true;
}

bool LevelBodyShape::initWithDictionary(const engine::ValueMap& fixture, const engine::ValueVector& polygons,
                                        b2Body* body, engine::Node* /*node*/, LevelScene* /*scene*/, float scaleX,
                                        float scaleY) {
    readIdentity(fixture);
    addPolygons(fixture, polygons, body, scaleX, scaleY, 1.0f);
    return true;
}

bool LevelBodyShape::initWithDictionaryAndTriangles(const engine::ValueMap& fixture,
                                                    const std::vector<engine::Vec2>& points, b2Body* body,
                                                    engine::Node* node, LevelScene* /*scene*/, float scaleX,
                                                    float scaleY) {
    readIdentity(fixture);
    // Stepping by three while i + 2 is still an index leaves out a trailing incomplete triangle: 7
    // points make triangles from 0 and 3, and the seventh is ignored.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        b2Vec2 corners[3];
        for (int k = 0; k < 3; ++k) {
            // Reads the corners backwards, so the first triangle is filled from points 2, 1, 0.
            // Unlike in addPolygons, y keeps its sign, as these points already run y up.
            const engine::Vec2& p = points[i + 2 - k];
            corners[k] = meters(p.x * scaleX, p.y * scaleY);
        }
        if (!levelPolygonFitsBox2d(corners, 3)) {
            levelLog("WARNING - TRIANGLE %zu OF %s IS TOO SMALL OR FLAT - NO FIXTURE MADE.", i / 3,
                     nameOf(node).c_str());
            continue;
        }
        b2PolygonShape triangle;
        triangle.Set(corners, 3);
        addFixture(body, fixture, triangle);
    }
    return true;
}

bool LevelBodyShape::initWithName(const std::string& name, const engine::Vec2& a, const engine::Vec2& b,
                                  engine::Node* node, LevelScene* scene) {
    shapeName_ = name;
    shapeID_ = 0;
    b2World* world = scene ? scene->getBox2dWorld() : nullptr;
    if (!world || world->IsLocked()) return true;
    const b2Vec2 from = meters(a.x, a.y), to = meters(b.x, b.y);
    // An edge whose ends are no finite numbers makes Box2D's collision assert.
    if (!levelWithinReach(from) || !levelWithinReach(to)) {
        levelLog("WARNING - EDGE %s FROM {%g, %g} TO {%g, %g} IS TOO LARGE OR NOT A NUMBER - NO BODY MADE.",
                 name.c_str(), a.x, a.y, b.x, b.y);
        return true;
    }
    // A default definition is a static body at the origin without rotation, so the edge's local
    // ends are also its world positions.
    b2BodyDef definition;
    definition.userData.pointer = levelUserData(node, LevelUserDataKind::BodyNode);
    b2Body* body = world->CreateBody(&definition);
    b2FixtureDef material;
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    material.shape = &edge;
    material.userData.pointer = levelUserData(this, LevelUserDataKind::FixtureShape);
    body->CreateFixture(&material);
    // The node owns the body, so that the body goes when the node does.
    if (auto* owner = dynamic_cast<LevelPhysicsProtocol*>(node)) owner->adoptBody(body);
    return true;
}

bool LevelBodyShape::initChainWithDictionaryAndPoints(const engine::ValueMap& fixture,
                                                      const std::vector<engine::Vec2>& points, bool close,
                                                      b2Body* body, engine::Node* /*node*/, LevelScene* /*scene*/,
                                                      float scaleX, float scaleY) {
    readIdentity(fixture);
    std::vector<b2Vec2> scaled;
    scaled.reserve(points.size() + 1);
    for (const engine::Vec2& p : points) scaled.push_back(meters(p.x * scaleX, p.y * scaleY));
    // Box2D 2.4's chains collide on one side only; level chains are solid
    // from both, so each segment is a two-sided edge.
    const std::vector<b2Vec2> kept = levelChainPoints(scaled, close);
    // Each pair of neighbours makes one edge, so 4 kept points make 3. The form i + 1 < size
    // matters for an empty list, where an unsigned size - 1 would wrap to a huge count.
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) addEdge(body, fixture, kept[i], kept[i + 1]);
    return true;
}

bool LevelBodyShape::isLevelBodyShape(const engine::Ref* object) {
    return dynamic_cast<const LevelBodyShape*>(object) != nullptr;
}

LevelBodyShape* LevelBodyShape::shapeForb2Fixture(b2Fixture* fixture) {
    return levelShapeOfFixture(fixture);
}

bool LevelBodyShape::LevelValidateCentroid(const b2Vec2* vertices, int count) {
    if (!vertices || count < 3 || count > b2_maxPolygonVertices) return false;
    float area = 0.0f;
    // Sums the signed triangles between the origin and each side, the modulo closing the ring. (0,
    // 0), (2, 0), (0, 2) gives half of 0 + 4 + 0, an area of 2; the same points in reverse give -2
    // and fail the test below.
    for (int i = 0; i < count; ++i) area += 0.5f * b2Cross(vertices[i], vertices[(i + 1) % count]);
    // Written as a negated >= so that an area of NaN is rejected too; area < FLT_EPSILON would let
    // it through.
    if (!(area >= FLT_EPSILON)) return false;
    // Vertices closer than 0.05 m to an earlier one do not count.
    return levelDistinctPointCount(vertices, count, 0.0025f) >= 3 && levelPolygonFitsBox2d(vertices, count);
}

void LevelBodyShape::readIdentity(const engine::ValueMap& fixture) {
    shapeName_ = valueFor(fixture, "name").asString();
    shapeID_ = valueFor(fixture, "shapeID").asInt();
}

void LevelBodyShape::addFixture(b2Body* body, const engine::ValueMap& material, const b2Shape& shape) {
    if (!body || body->GetWorld()->IsLocked()) return;
    b2FixtureDef definition;
    definition.density = densityOf(material);
    definition.friction = valueFor(material, "friction").asFloat();
    definition.restitution = valueFor(material, "restitution").asFloat();
    definition.isSensor = valueFor(material, "sensor").asBool();
    // The filter fields are 16 bits wide, so just the low 16 bits of the number survive: -1
    // becomes 65535, every category, and 65536 becomes 0.
    definition.filter.maskBits = static_cast<uint16>(valueFor(material, "mask").asInt());
    definition.filter.categoryBits = static_cast<uint16>(valueFor(material, "category").asInt());
    // Group 0 never overrides the bits: two such fixtures collide when each one's mask contains a
    // category of the other.
    definition.filter.groupIndex = 0;
    definition.shape = &shape;
    // The fixture stores a plain pointer and retains nothing, so this object must outlive it;
    // contacts read it back through levelShapeOfFixture.
    definition.userData.pointer = levelUserData(this, LevelUserDataKind::FixtureShape);
    // CreateFixture copies the shape, which is why callers can pass one from their stack.
    body->CreateFixture(&definition);
}

void LevelBodyShape::addPolygons(const engine::ValueMap& material, const engine::ValueVector& polygons, b2Body* body,
                                 float scaleX, float scaleY, float divisor) {
    // Negating y reverses the file's winding; a mirrored scale reverses it back.
    const bool mirrored = (scaleX < 0.0f) != (scaleY < 0.0f);
    for (const engine::Value& polygon : polygons) {
        const engine::ValueVector& texts = polygon.asValueVector();
        const int count = static_cast<int>(texts.size());
        // Checked before the fixed array is filled, since a longer list would write past its end.
        if (count < 3 || count > b2_maxPolygonVertices) continue;
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) {
            const engine::Vec2 q = levelPointFromText(texts[i].asString()) / divisor;
            // Vertices must end up counter-clockwise to pass LevelValidateCentroid. (0, 0), (2,
            // 0), (2, 2) runs clockwise once y is negated, so it is stored last to first; with
            // scaleX at -1 it becomes (0, 0), (-2, 0), (-2, -2), already counter-clockwise, and
            // keeps its order.
            vertices[mirrored ? i : count - 1 - i] = meters(q.x * scaleX, -(q.y * scaleY));
        }
        if (!LevelValidateCentroid(vertices, count)) continue;
        b2PolygonShape shape;
        shape.Set(vertices, count);
        addFixture(body, material, shape);
    }
}

// An edge has no area and adds no mass whatever its density, so a dynamic body made of edges alone
// relies on levelKeepDynamicBodyMassive being called afterwards.
void LevelBodyShape::addEdge(b2Body* body, const engine::ValueMap& material, const b2Vec2& a, const b2Vec2& b) {
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    addFixture(body, material, edge);
}
