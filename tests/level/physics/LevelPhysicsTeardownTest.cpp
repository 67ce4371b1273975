#include "level/LevelCreation.h"
#include "tests/level/physics/PhysicsLevelFixture.h"

namespace level::testing {
namespace {

class LevelPhysicsTeardownTest : public PhysicsLevelFixture {};

// Run under the sanitizers, these also show that nothing leaks and nothing
// touches a freed body: the world frees every body itself.
TEST_F(LevelPhysicsTeardownTest, TheWorldTakesEveryBodyAlongAndNodesHeldPastItForgetTheirs) {
    std::string boxes;
    for (int i = 0; i < 20; ++i) {
        boxes += bodyNode("LevelNode", "box" + std::to_string(i), "{" + std::to_string(0.04 * (i + 1)) + ",0.5}",
                          "{16,16}", physics(entry("type", "2") + entry("gravityScale", "1") + entry("shape", "1") + genericFixture()));
    }
    engine::RefPtr<engine::Node> detached;
    engine::RefPtr<engine::Node> retainedInTree;
    {
        engine::RefPtr<LevelScene> scene = loadWorld(
            boxes, gravity(0, -1, 10) + "<key>physicsBoundaries</key><dict>" + entry("general", "{{0,0},{1,1}}") + "</dict>");
        ASSERT_NE(scene, nullptr);
        engine::AutoreleasePool::current().drain();
        for (int frame = 0; frame < 30; ++frame) gameWorld(scene)->step(1.0f / 60.0f);
        detached = named(scene, "box3");
        detached->removeFromParent();
        retainedInTree = named(scene, "box4");
        named(scene, "box5")->removeFromParent();  // freed now: its body goes at once
        // Held or not, a node that leaves the tree takes its body along.
        EXPECT_EQ(LevelPhysicsProtocol::LevelGetBox2dBody(detached.get()), nullptr);
        EXPECT_EQ(scene->getBox2dWorld()->GetBodyCount(), 20 - 2 + 4);
    }
    engine::AutoreleasePool::current().drain();
    // The scene and its world are gone; the node still held knows it.
    EXPECT_EQ(LevelPhysicsProtocol::LevelGetBox2dBody(retainedInTree.get()), nullptr);
    EXPECT_TRUE(LevelNodeProtocol::LevelGetNodeProtocol(retainedInTree.get())->isB2WorldDirty());
    for (engine::Node* node : {detached.get(), retainedInTree.get()}) {
        node->setPosition(engine::Vec2(1, 2));
        node->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    }
}

} // namespace
} // namespace level::testing
