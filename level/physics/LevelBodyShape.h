#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/data/Value.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

class LevelScene;

namespace engine {
class Node;
}

// One named part of a node's body: the fixtures made from one shape
// description of the level data. Every fixture it makes has it as user data,
// so a contact can say which part was touched. The body owns the fixtures;
// the node's body-shape list (or, for boundaries, the scene) retains the
// shape.
//
// Points come in points, in the node's own space; scales are the node's world
// scale. Anything Box2D would refuse is skipped before it gets there: the
// other fixtures of the same description are still made.
class LevelBodyShape : public engine::Ref {
public:
    // An editor body's shape dictionary: polygons under "points" (divided by
    // the content scale factor, y down), else a circle of "radius" at "center".
    static LevelBodyShape* createWithValueMap(const engine::ValueMap& shape, b2Body* body, engine::Node* node,
                                              LevelScene* scene, float scaleX, float scaleY);
    // A circle of half the width, centred on the body.
    static LevelBodyShape* createCircleWithDictionary(const engine::ValueMap& fixture, b2Body* body,
                                                      engine::Node* node, LevelScene* scene,
                                                      const engine::Size& sizeInMeters);
    // A box of the size, centred on the body.
    static LevelBodyShape* createRectangleWithDictionary(const engine::ValueMap& fixture, b2Body* body,
                                                         engine::Node* node, LevelScene* scene,
                                                         const engine::Size& sizeInMeters);
    // Polygons given as lists of point texts (points, y down).
    static LevelBodyShape* createWithDictionary(const engine::ValueMap& fixture, const engine::ValueVector& polygons,
                                                b2Body* body, engine::Node* node, LevelScene* scene, float scaleX,
                                                float scaleY);
    // One fixture per whole triangle (three points each, y up).
    static LevelBodyShape* createWithDictionaryAndTriangles(const engine::ValueMap& fixture,
                                                            const std::vector<engine::Vec2>& points, b2Body* body,
                                                            engine::Node* node, LevelScene* scene, float scaleX,
                                                            float scaleY);
    // A boundary: a new static body at the world's origin, the node as its
    // user data (and, when it carries a body, its owner), carrying one
    // two-sided edge from a to b.
    static LevelBodyShape* createWithName(const std::string& name, const engine::Vec2& a, const engine::Vec2& b,
                                          engine::Node* node, LevelScene* scene);
    // Two-sided edges through the points, closed back to the first on request.
    static LevelBodyShape* createChainWithDictionaryAndPoints(const engine::ValueMap& fixture,
                                                              const std::vector<engine::Vec2>& points, bool close,
                                                              b2Body* body, engine::Node* node, LevelScene* scene,
                                                              float scaleX, float scaleY);

    virtual bool initWithValueMap(const engine::ValueMap& shape, b2Body* body, engine::Node* node, LevelScene* scene,
                                  float scaleX, float scaleY);
    virtual bool initCircleWithDictionary(const engine::ValueMap& fixture, b2Body* body, engine::Node* node,
                                          LevelScene* scene, const engine::Size& sizeInMeters);
    virtual bool initRectangleWithDictionary(const engine::ValueMap& fixture, b2Body* body, engine::Node* node,
                                             LevelScene* scene, const engine::Size& sizeInMeters);
    virtual bool initWithDictionary(const engine::ValueMap& fixture, const engine::ValueVector& polygons, b2Body* body,
                                    engine::Node* node, LevelScene* scene, float scaleX, float scaleY);
    virtual bool initWithDictionaryAndTriangles(const engine::ValueMap& fixture,
                                                const std::vector<engine::Vec2>& points, b2Body* body,
                                                engine::Node* node, LevelScene* scene, float scaleX, float scaleY);
    virtual bool initWithName(const std::string& name, const engine::Vec2& a, const engine::Vec2& b,
                              engine::Node* node, LevelScene* scene);
    virtual bool initChainWithDictionaryAndPoints(const engine::ValueMap& fixture,
                                                  const std::vector<engine::Vec2>& points, bool close, b2Body* body,
                                                  engine::Node* node, LevelScene* scene, float scaleX, float scaleY);

    const std::string& getShapeName() const { return shapeName_; }
    int getShapeID() const { return shapeID_; }

    static bool isLevelBodyShape(const engine::Ref* object);
    // The fixture's body shape; null for a null fixture or other user data.
    static LevelBodyShape* shapeForb2Fixture(b2Fixture* fixture);
    // The editor's polygon test: 3 to 8 vertices running counter-clockwise
    // (area at least FLT_EPSILON), at least 3 of them 0.05 m from every
    // vertex counted before; and a polygon Box2D itself accepts.
    static bool LevelValidateCentroid(const b2Vec2* vertices, int count);

    LevelBodyShape() = default;

private:
    void readIdentity(const engine::ValueMap& fixture);
    // One fixture of the shape with the description's material; nothing
    // while the world steps (Box2D refuses new fixtures then).
    void addFixture(b2Body* body, const engine::ValueMap& material, const b2Shape& shape);
    // Polygon lists of point texts; each coordinate is divided by the divisor.
    void addPolygons(const engine::ValueMap& material, const engine::ValueVector& polygons, b2Body* body,
                     float scaleX, float scaleY, float divisor);
    void addEdge(b2Body* body, const engine::ValueMap& material, const b2Vec2& a, const b2Vec2& b);

    std::string shapeName_;
    int shapeID_ = 0;
};
