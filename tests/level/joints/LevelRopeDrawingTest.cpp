/*
 * Loads a small level, renders one frame and compares its pixels with the rope's own computed
 * curve. The expected spot is not hard-coded: the test asks the node for its points, converts them
 * to world space and samples the frame at the lowest one. Dark pixels on the anchors' line and
 * beneath the curve then show that only the sagging strip was drawn.
 */
#include "level/LevelDrawNode.h"
#include "level/physics/LevelRopeJointNode.h"
#include "tests/level/drawn/DrawnLevelFixture.h"

#include <gtest/gtest.h>

namespace level::testing {
namespace {

using engine::Color4B;
using engine::Vec2;

// The uuid is the name plus "-uuid", which is how the rope's dictionary refers to its two ends.
std::string plainNode(const std::string& name, const std::string& position) {
    return nodeDict("LevelNode", entry("name", name) + entry("uuid", name + "-uuid") + entry("generalPosition", position));
}

class LevelRopeDrawingTest : public DrawnLevelFixture {};

// Two nodes without bodies: the rope has no joint but hangs drawn between
// them, its lowest point in the middle well below the anchors.
TEST_F(LevelRopeDrawingTest, ARopeHangsAsAStripAlongItsCatenary) {
    const std::string rope = nodeDict(
        "LevelRopeJoint", entry("name", "rope") + entry("spriteAUUID", "a-uuid") + entry("spriteBUUID", "b-uuid") +
                              entry("length", "220") + entry("segments", "24") + entry("thickness", "6") +
                              entry("shouldDraw", "true") + entry("colorOverlay", "{{1,0.8},{0.2,1}}") +
                              entry("alpha", "255"));
    LevelScene* scene = loadLevel(plainNode("a", "{0.2,0.3}") + plainNode("b", "{0.8,0.3}") + rope);
    ASSERT_NE(scene, nullptr);
    auto* node = dynamic_cast<LevelRopeJointNode*>(scene->getChildNodeWithName("rope"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getJoint(), nullptr);
    drawFrame(scene);
    saveFrame("rope.png");

    bool flipped = false;
    float lowest = 1e9f;
    Vec2 bottom;
    // Length and segments repeat the values in the rope's dictionary; with others, the sampled
    // curve would differ from the drawn one.
    for (const Vec2& p : node->ropePointsFromPointA(node->getAnchorA(), node->getAnchorB(), 220, 24, flipped)) {
        const Vec2 world = node->convertToWorldSpaceAR(p);
        if (world.y < lowest) {
            lowest = world.y;
            bottom = world;
        }
    }
    // The overlay's 1, 0.8 and 0.2 times 255 give 255, 204 and 51.
    const Color4B rope_colour(255, 204, 51, 255);
    EXPECT_LT(bottom.y, 179.2f - 40.0f);
    EXPECT_TRUE(engine::testing::colorNear(pixel(int(bottom.x), int(bottom.y)), rope_colour, 8))
        << pixel(int(bottom.x), int(bottom.y));
    EXPECT_EQ(pixel(128, 179), Color4B(0, 0, 0, 255));  // nothing on the straight line between the ends
    // The strip reaches only 3 either side of its centre line, so 10 below the lowest point is
    // background.
    EXPECT_EQ(pixel(int(bottom.x), int(bottom.y) - 10), Color4B(0, 0, 0, 255));
}

} // namespace
} // namespace level::testing
