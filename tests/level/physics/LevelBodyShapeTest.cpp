/*
 * Builds Box2D fixtures from editor polygons, triangle lists, chains, boxes and circles, and
 * checks which input becomes a fixture and which is left out. A test makes a bare body, hands it
 * with a material map and geometry to one of the creation calls of LevelBodyShape, then reads the
 * fixture count, mass or shape back from the body. The point filter and the polygon checks are
 * also called directly, with no body at all. Table cases share one world but take a new body each,
 * so their counts do not mix.
 */
#include "level/physics/LevelBodyShape.h"
#include "level/physics/LevelShapeGeometry.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

#include <cmath>
#include <limits>

namespace level::testing {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

// Shapes made straight on bodies of a world of their own; a dynamic body, so
// that Box2D computes masses (where a degenerate polygon would abort).
class LevelBodyShapeTest : public LevelFixture {
protected:
    b2Body* newBody() {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        return world_.CreateBody(&definition);
    }

    static ValueMap materialMap() {
        // Values are texts, like the editor's points. With density 1 a fixture's mass equals its
        // area in square metres, which the box test relies on.
        return ValueMap{{"name", Value("part")}, {"shapeID", Value("3")}, {"density", Value("1")}};
    }

    static int fixtures(const b2Body* body) {
        // Walks the linked list, as b2Body has no getter for the count. A body without fixtures
        // has a null list and gives 0.
        int count = 0;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
        return count;
    }

    static float mass(const b2Body* body) {
        b2MassData data;
        body->GetMassData(&data);
        return data.mass;
    }

    // Has no gravity. It owns the bodies from newBody and destroys them with itself, so no test
    // frees one. gtest builds a new fixture object for each test, and with it a new world.
    b2World world_{b2Vec2(0, 0)};
};

// Points in the editor's form: texts, y down.
ValueVector polygon(const std::vector<Vec2>& points) {
    ValueVector texts;
    // std::to_string writes six decimals, so 11.28f becomes "11.280000".
    for (const Vec2& p : points) texts.emplace_back("{" + std::to_string(p.x) + "," + std::to_string(p.y) + "}");
    return texts;
}

TEST_F(LevelBodyShapeTest, EditorPolygonsAreCheckedBeforeBox2dSeesThem) {
    // In this order the corners run clockwise on a y-down screen, the order expected to give a
    // fixture; the reversed list is expected to give none.
    const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vec2> reversed(square.rbegin(), square.rend());
    // 0.04 m apart is 1.28 points.
    struct Case {
        const char* name;
        // Box2D takes eight corners by default, so nine give no fixture. A close pair counts as
        // one corner: three points then leave two, too few for a polygon, while four leave three,
        // a triangle. Collinear points enclose no area.
        std::vector<Vec2> points;
        // One negative scale turns the winding round, two leave it as it was. The square must give
        // a fixture either way, so the editor's own order decides, not the mirrored one.
        float scaleX, scaleY;
        int fixtures;
    } cases[] = {
        {"square", square, 1, 1, 1},
        {"reversed", reversed, 1, 1, 0},
        {"mirrored", square, -1, 1, 1},
        {"turned half round", square, -1, -1, 1},
        {"nine points", {{0, 0}, {5, -2}, {10, 0}, {12, 5}, {10, 10}, {5, 12}, {0, 10}, {-2, 5}, {-1, 1}}, 1, 1, 0},
        {"three points, two close", {{0, 0}, {10, 10}, {10, 11.28f}}, 1, 1, 0},
        {"four points, two close", {{0, 0}, {10, 0}, {10, 10}, {8.72f, 10}}, 1, 1, 1},
        {"collinear", {{0, 0}, {0, 5}, {0, 10}}, 1, 1, 0},
        {"collinear corners", {{0, 0}, {0, 5}, {0, 10}, {0, 12}}, 1, 1, 0},
    };
    for (const Case& c : cases) {
        b2Body* body = newBody();
        ValueMap shape = materialMap();
        // The value is a list of polygons, here with a single entry, hence the second vector
        // around the points.
        shape["points"] = ValueVector{Value(polygon(c.points))};
        LevelBodyShape* made = LevelBodyShape::createWithValueMap(shape, body, nullptr, nullptr, c.scaleX, c.scaleY);
        // The shape object is expected even where the polygon is refused; its name and id are
        // checked below for those rows, too.
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(fixtures(body), c.fixtures) << c.name;
        if (c.fixtures > 0) {
            EXPECT_GT(mass(body), 0.0f) << c.name;
            EXPECT_EQ(LevelBodyShape::shapeForb2Fixture(body->GetFixtureList()), made) << c.name;
        }
        EXPECT_EQ(made->getShapeName(), "part");
        EXPECT_EQ(made->getShapeID(), 3);
    }
    // Comparisons with a NaN are false, so a test such as "area below the limit" would let this
    // triangle through. Both checks must refuse it on account of the one bad coordinate.
    const b2Vec2 notANumber[] = {{0, 0}, {1, 0}, {std::nanf(""), 1}};
    EXPECT_FALSE(LevelBodyShape::LevelValidateCentroid(notANumber, 3));
    EXPECT_FALSE(levelPolygonFitsBox2d(notANumber, 3));
}

// Points come in threes, 32 to the metre, and both windings are accepted, unlike with editor
// polygons. In "too thin" the height is 0.000005 / 32 = 1.6e-7 m over a base of 1 m: an area of
// about 7.8e-8, below the float epsilon of 1.2e-7 that Box2D compares with. Two points left over
// after the last whole triangle are dropped without a warning, and a flat triangle does not stop
// the ones after it.
TEST_F(LevelBodyShapeTest, ShapeNodeTrianglesThatBox2dWouldRefuseAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        int fixtures;
        int warnings;
    } cases[] = {
        {"counter-clockwise", {{0, 0}, {32, 0}, {0, 32}}, 1, 0},
        {"clockwise", {{0, 0}, {0, 32}, {32, 0}}, 1, 0},
        {"flat", {{0, 0}, {16, 0}, {32, 0}}, 0, 1},
        {"two corners in one place", {{0, 0}, {0.01f, 0}, {0, 32}}, 0, 1},
        {"too thin", {{0, 0}, {32, 0}, {16, 0.000005f}}, 0, 1},
        {"two good ones and a trailing pair", {{0, 0}, {32, 0}, {0, 32}, {64, 0}, {96, 0}, {64, 32}, {1, 1}, {2, 2}},
         2, 0},
        {"a good one after a flat one", {{0, 0}, {1, 0}, {2, 0}, {0, 0}, {32, 0}, {0, 32}}, 1, 1},
    };
    for (const Case& c : cases) {
        // The log grows from call to call; clearing it makes the count below belong to this case
        // alone.
        logged.clear();
        b2Body* body = newBody();
        LevelBodyShape::createWithDictionaryAndTriangles(materialMap(), c.points, body, nullptr, nullptr, 1, 1);
        EXPECT_EQ(fixtures(body), c.fixtures) << c.name;
        std::size_t warnings = 0;
        // Searching again from one past the last match keeps the same warning from being counted
        // twice.
        for (std::size_t at = logged.find("TRIANGLE"); at != std::string::npos; at = logged.find("TRIANGLE", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, std::size_t(c.warnings)) << c.name << ": " << logged;
    }
}

TEST_F(LevelBodyShapeTest, ChainPointsAreFilteredAgainstTheLastKeptPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<b2Vec2> points;
        bool close;
        std::vector<b2Vec2> kept;
    } cases[] = {
        {"a close point dropped", {{0, 0}, {0.1f, 0}, {0.103f, 0}, {0.2f, 0}}, false, {{0, 0}, {0.1f, 0}, {0.2f, 0}}},
        // Each step is 0.003 m, but the third point lies 0.006 m from the last one kept.
        {"a creeping run", {{0, 0}, {0.003f, 0}, {0.006f, 0}, {0.009f, 0}}, false, {{0, 0}, {0.006f, 0}}},
        {"closed", {{0, 0}, {1, 0}, {1, 1}}, true, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
        {"closed, last point near the first", {{0, 0}, {1, 0}, {1, 1}, {0.004f, 0}}, true,
         {{0, 0}, {1, 0}, {1, 1}, {0.004f, 0}}},
        {"one point", {{0, 0}}, false, {}},
        {"all points in one place", {{0, 0}, {0.001f, 0}, {0.002f, 0}}, true, {}},
        {"not a number skipped", {{0, 0}, {nan, 1}, {1, 0}}, false, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<b2Vec2> kept = levelChainPoints(c.points, c.close);
        // Fatal, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(kept.size(), c.kept.size()) << c.name;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_FLOAT_EQ(kept[i].x, c.kept[i].x) << c.name << " " << i;
            EXPECT_FLOAT_EQ(kept[i].y, c.kept[i].y) << c.name << " " << i;
        }
    }
}

TEST_F(LevelBodyShapeTest, ChainsBecomeTwoSidedEdgesAndTooShortOnesNone) {
    b2Body* body = newBody();
    // Points 32 to the metre: (0, 0), (3.2, 0), (3.296, 0) (0.003 m on), (6.4, 0).
    LevelBodyShape::createChainWithDictionaryAndPoints(materialMap(), {{0, 0}, {3.2f, 0}, {3.296f, 0}, {6.4f, 0}},
                                                       false, body, nullptr, nullptr, 1, 1);
    // The third point is dropped, and the three that remain span two edges.
    ASSERT_EQ(fixtures(body), 2);
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // The type has to hold before the cast below, so a mismatch ends the test here.
        ASSERT_EQ(f->GetType(), b2Shape::e_edge);
        EXPECT_FALSE(static_cast<const b2EdgeShape*>(f->GetShape())->m_oneSided);
    }
    b2Body* single = newBody();
    // 0.1 / 32 is about 0.003 m, so the second point goes. Closing adds nothing to the one point
    // left, and no edge is made.
    LevelBodyShape::createChainWithDictionaryAndPoints(materialMap(), {{0, 0}, {0.1f, 0}}, true, single, nullptr,
                                                       nullptr, 1, 1);
    EXPECT_EQ(fixtures(single), 0);
}

// Sizes are in metres: 2 by 1 at density 1 weighs 2, whatever the signs. The circle's radius is
// half the width, 2 / 2 = 1, and its height is not used.
TEST_F(LevelBodyShapeTest, BoxesAndCirclesUseTheLengthsOfMirroredSidesAndSkipEmptyOnes) {
    struct Case {
        const char* name;
        engine::Size size;
        bool made;
    } cases[] = {
        {"plain", {2, 1}, true},
        {"mirrored", {-2, 1}, true},
        {"flipped", {2, -1}, true},
        {"flat", {2, 0}, false},
        {"not a number", {std::nanf(""), 1}, false},
        {"infinite", {std::numeric_limits<float>::infinity(), 1}, false},
    };
    for (const Case& c : cases) {
        logged.clear();
        b2Body* box = newBody();
        LevelBodyShape::createRectangleWithDictionary(materialMap(), box, nullptr, nullptr, c.size);
        EXPECT_EQ(fixtures(box), c.made ? 1 : 0) << c.name;
        if (c.made) {
            EXPECT_FLOAT_EQ(mass(box), 2.0f) << c.name;
        }
        b2Body* circle = newBody();
        LevelBodyShape::createCircleWithDictionary(materialMap(), circle, nullptr, nullptr, c.size);
        // In the flat row the box is refused, but the circle still has its width of 2 and is made.
        const bool circleMade = c.made || c.size.height == 0.0f;
        EXPECT_EQ(fixtures(circle), circleMade ? 1 : 0) << c.name;
        if (circleMade) {
            EXPECT_FLOAT_EQ(circle->GetFixtureList()->GetShape()->m_radius, 1.0f) << c.name;
        }
        // Box and circle write to the same log, so in the flat row the message comes from the box
        // alone.
        EXPECT_EQ(logged.find("NO FIXTURE MADE") != std::string::npos, !c.made) << c.name << ": " << logged;
    }
}

TEST_F(LevelBodyShapeTest, EditorCirclesAndMissingMaterial) {
    b2Body* body = newBody();
    // 16 points are a radius of 0.5 m. The centre (32, 16) is (1, 0.5) m, and the scale (2, 1)
    // with y flipped makes it (2, -0.5).
    const ValueMap circle{{"radius", Value("16")}, {"center", Value("{32,16}")}};
    LevelBodyShape* shape = LevelBodyShape::createWithValueMap(circle, body, nullptr, nullptr, 2, 1);
    ASSERT_EQ(fixtures(body), 1);
    const b2Fixture* fixture = body->GetFixtureList();
    const auto* made = static_cast<const b2CircleShape*>(fixture->GetShape());
    // The radius keeps the node's scale out; the centre takes it, y flipped.
    EXPECT_FLOAT_EQ(made->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(made->m_p.x, 2.0f);
    EXPECT_FLOAT_EQ(made->m_p.y, -0.5f);
    // No name, no id; no mask collides with nothing.
    EXPECT_EQ(shape->getShapeName(), "");
    EXPECT_EQ(shape->getShapeID(), 0);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0);
    EXPECT_EQ(fixture->GetFriction(), 0.0f);
}

} // namespace
} // namespace level::testing
