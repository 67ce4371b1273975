/*
 * Checks that Box2D shapes drawn through the debug node come out as the expected triangles and
 * pixels. The first test calls the draw methods of the node's debug object and inspects the vertex
 * list they append to. The second fills a small world, passes it to redrawWorld, renders a frame
 * and samples single pixels. Metres become points at 32 to 1 on the way.
 */
#include "level/physics/LevelBox2dDebug.h"
#include "level/physics/LevelBox2dDebugDrawNode.h"
#include "tests/engine/render/GLTestFixture.h"

#include <set>
#include <utility>

namespace level::testing {
namespace {

using engine::Color4B;
using engine::testing::colorNear;

class LevelBox2dDebugDrawTest : public engine::testing::GLTestFixture {};

TEST_F(LevelBox2dDebugDrawTest, ACircleIsASixteenGonStartingOnThePositiveXAxis) {
    LevelBox2dDebugDrawNode* node = LevelBox2dDebugDrawNode::create();
    ASSERT_NE(node, nullptr);
    node->getDebug()->DrawCircle(b2Vec2(0, 0), 1.0f, b2Color(1, 0, 0));
    // The fill comes first: a fan of 14 triangles over the polygon's corners.
    const auto& vertices = node->getVertices();
    // 16 corners give 16 - 2 = 14 triangles, or 42 vertices. The check is fatal because the loop
    // below reads that many.
    ASSERT_GE(vertices.size(), 42u);
    // Triangles of a fan share corners. Rounded to thousandths of a point, the shared ones compare
    // equal, and 42 vertices shrink to 16 entries.
    std::set<std::pair<int, int>> corners;
    for (std::size_t i = 0; i < 42; ++i) {
        corners.emplace(int(std::lround(vertices[i].vertices.x * 1000)), int(std::lround(vertices[i].vertices.y * 1000)));
    }
    EXPECT_EQ(corners.size(), std::size_t(LevelBox2dDebug::kCircleSegments));
    EXPECT_FLOAT_EQ(vertices[0].vertices.x, 32.0f);
    EXPECT_NEAR(vertices[0].vertices.y, 0.0f, 1e-5f);
    // A filled polygon draws just like a solid one.
    LevelBox2dDebugDrawNode* other = LevelBox2dDebugDrawNode::create();
    const b2Vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    other->getDebug()->DrawPolygon(square, 4, b2Color(0, 1, 0));
    const std::size_t polygonVertices = other->getVertices().size();
    // Draw calls append to the list, so a second drawing of equal size doubles the count.
    other->getDebug()->DrawSolidPolygon(square, 4, b2Color(0, 1, 0));
    EXPECT_EQ(other->getVertices().size(), 2 * polygonVertices);
}

TEST_F(LevelBox2dDebugDrawTest, AWorldsShapesShowOnARealFrame) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef dynamic;
    dynamic.type = b2_dynamicBody;
    dynamic.position.Set(2, 4);
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    world.CreateBody(&dynamic)->CreateFixture(&circle, 1);
    b2BodyDef fixed;
    fixed.position.Set(6, 4);
    b2PolygonShape box;
    // Half extents: the box is 2 by 4 m. Turned by 0.3 radians it reaches about 1.55 m to the left
    // of its centre, to x = 142 points, which leaves (128, 128) clear.
    box.SetAsBox(1, 2, b2Vec2(0, 0), 0.3f);
    world.CreateBody(&fixed)->CreateFixture(&box, 0);
    b2EdgeShape edge;
    // Offsets from the body at (6, 4): the edge runs from (0, 1) to (7, 1) m, at y = 32 points
    // from x = 0 to 224.
    edge.SetTwoSided(b2Vec2(-6, -3), b2Vec2(1, -3));
    world.CreateBody(&fixed)->CreateFixture(&edge, 0);

    engine::RefPtr<engine::Node> root = engine::Node::create();
    LevelBox2dDebugDrawNode* node = LevelBox2dDebugDrawNode::create();
    root->addChild(node);
    // The world is not stepped, so the bodies are drawn just where they were placed.
    node->redrawWorld(&world);
    drawFrame(root);
    saveFrame("debug_world.png");
    const Color4B black(0, 0, 0, 255);
    // Inside the circle (64, 128), inside the box (192, 128), on the edge (64, 32); nothing between.
    EXPECT_FALSE(colorNear(pixel(64, 128), black, 10));
    EXPECT_FALSE(colorNear(pixel(192, 128), black, 10));
    EXPECT_FALSE(colorNear(pixel(64, 32), black, 10));
    EXPECT_TRUE(colorNear(pixel(128, 128), black, 3));
    EXPECT_TRUE(colorNear(pixel(64, 200), black, 3));
    // Redrawing replaces what was there.
    const std::size_t drawn = node->getVertices().size();
    node->redrawWorld(&world);
    EXPECT_EQ(node->getVertices().size(), drawn);
}

} // namespace
} // namespace level::testing
