/*
 * Places bodies in and around gravity areas, visits the scene and reads the velocities that the
 * visit gave them. The areas push during a visit, and no test steps the physics, so world gravity
 * and collisions add nothing and the bodies stay where they are. With a mass of 1, a velocity
 * equals the sum of the impulses received. Forces are divided by 32, so a force of 32 is a full
 * impulse of 1.
 */
#include "level/physics/LevelGravityArea.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

namespace level::testing {
namespace {

// Unit-mass bodies (1 m squares of density 1) and areas centred on the
// design area's centre, (480, 320) points or (15, 10) metres.
class LevelGravityAreaTest : public PhysicsLevelFixture {
protected:
    static std::string area(const std::string& type, const std::string& size, const std::string& direction,
                            const std::string& force) {
        // The scale (2, 1) doubles the width: a size of 32 by 64 covers 64 by 64 points.
        return nodeDict("LevelAreaGravity", entry("name", "area") + entry("generalPosition", "{0.5,0.5}") +
                                                entry("anchor", "{0.5,0.5}") + entry("type", type) +
                                                entry("size", size) + entry("scale", "{2,1}") +
                                                entry("direction", direction) + entry("force", force));
    }

    // A unit-mass body at the design position, given in points from the design area's top-left.
    static std::string body(const std::string& name, float x, float y, const std::string& type = "2") {
        // The level wants fractions of the 960 by 640 design area, so points are divided by its
        // sides. The types are Box2D's: 2 is dynamic, 0 static.
        return bodyNode("LevelNode", name, "{" + std::to_string(x / 960.0f) + "," + std::to_string(y / 640.0f) + "}",
                        "{32,32}", physics(entry("type", type) + entry("shape", "0") + genericFixture()));
    }

    static b2Vec2 velocityAfterOneVisit(LevelScene* scene, const std::string& name) {
        // Each call pushes once more. A test that reads several bodies after one visit therefore
        // calls this for the first and asks the others directly.
        scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
        return bodyOf(scene, name)->GetLinearVelocity();
    }
};

TEST_F(LevelGravityAreaTest, RadialAreasPullTowardTheirCentreHarderTheNearer) {
    // 32 by 64 points, scaled by (2, 1): 64 wide, a radius of 1 m.
    LevelScene* scene = loadWorld(area("1", "{32,64}", "{0,0}", "32") + body("half", 480 + 16, 320) +
                                  body("centre", 480, 320) + body("rim", 480, 320 - 32) + body("far", 480 + 64, 320));
    ASSERT_NE(scene, nullptr);
    auto* gravityArea = static_cast<LevelGravityArea*>(named(scene, "area"));
    EXPECT_TRUE(gravityArea->isRadial());
    EXPECT_EQ(gravityArea->getContentSize(), engine::Size(64, 64));
    // The scale has gone into the content size and must not be left on the node, where it would
    // count twice.
    EXPECT_EQ(gravityArea->getScaleX(), 1.0f);
    scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    const b2Vec2 half = bodyOf(scene, "half")->GetLinearVelocity();
    // 16 points from the centre is half the radius of 32, which leaves half of the full impulse of
    // 1. The body lies to the right, so the pull is along -x.
    EXPECT_NEAR(half.x, -0.5f, 1e-4f);
    EXPECT_NEAR(half.y, 0.0f, 1e-4f);
    // The angle of a zero vector is 0: the full impulse along -x.
    EXPECT_NEAR(bodyOf(scene, "centre")->GetLinearVelocity().x, -1.0f, 1e-5f);
    // The pull has fallen to zero at the radius itself, 32 points out, and stays zero at 64.
    EXPECT_EQ(bodyOf(scene, "rim")->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(bodyOf(scene, "far")->GetLinearVelocity(), b2Vec2(0, 0));
}

TEST_F(LevelGravityAreaTest, LinearAreasPushEveryDynamicBodyInsideTheirRectangleBordersIncluded) {
    // 64 by 64 points around the centre.
    LevelScene* scene = loadWorld(area("0", "{32,64}", "{0,1}", "64") + body("inside", 480, 320) +
                                  body("border", 480 + 32, 320) + body("outside", 480 + 33, 320) +
                                  body("static", 480, 320, "0"));
    ASSERT_NE(scene, nullptr);
    // 64 / 32 = 2 along the direction (0, 1).
    EXPECT_EQ(velocityAfterOneVisit(scene, "inside"), b2Vec2(0, 2));
    EXPECT_EQ(bodyOf(scene, "border")->GetLinearVelocity(), b2Vec2(0, 2));
    EXPECT_EQ(bodyOf(scene, "outside")->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(bodyOf(scene, "static")->GetLinearVelocity(), b2Vec2(0, 0));
    // Per visit: a second one pushes again.
    EXPECT_EQ(velocityAfterOneVisit(scene, "inside"), b2Vec2(0, 4));
}

// The camera moves and zooms the game world node; bodies stay in its space,
// and so must the areas that push them.
TEST_F(LevelGravityAreaTest, AMovedOrZoomedWorldIsPushedAsAnUnmovedOne) {
    // With the world moved by -244, the radial area's centre at 480 shows at 236 on the scene, 4
    // points from the x of "linear" at 240. An area that mixed the two spaces would pull that body
    // and miss its own.
    const struct {
        engine::Vec2 worldPosition;
        float worldScale;
    } cases[] = {{{-244, 0}, 1.0f}, {{100, -50}, 2.0f}, {{30, 40}, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldScale);
        LevelScene* scene = loadWorld(area("1", "{32,64}", "{0,0}", "32") + body("radial", 480 + 16, 320) +
                                      nodeDict("LevelAreaGravity", entry("name", "push") +
                                                                       entry("generalPosition", "{0.25,0.5}") +
                                                                       entry("anchor", "{0.5,0.5}") +
                                                                       entry("type", "0") + entry("size", "{64,64}") +
                                                                       entry("scale", "{1,1}") +
                                                                       entry("direction", "{0,1}") + entry("force", "64")) +
                                      body("linear", 240, 320));
        ASSERT_NE(scene, nullptr);
        gameWorld(scene)->setPosition(c.worldPosition);
        gameWorld(scene)->setScale(c.worldScale);
        // The bodies do not move between visits, so the second push equals the first: -0.5 then -1
        // for the radial area, 2 then 4 for the linear one.
        for (int visit = 1; visit <= 2; ++visit) {
            SCOPED_TRACE(visit);
            const b2Vec2 radial = velocityAfterOneVisit(scene, "radial");
            EXPECT_NEAR(radial.x, -0.5f * static_cast<float>(visit), 1e-4f);
            EXPECT_EQ(bodyOf(scene, "linear")->GetLinearVelocity(), b2Vec2(0, 2.0f * static_cast<float>(visit)));
        }
    }
}

} // namespace
} // namespace level::testing
