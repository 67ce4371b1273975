#include "level/physics/LevelRopeJointNode.h"
#include "tests/level/joints/JointLevelFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/time/Clock.h"
#include "engine/time/TaskQueue.h"

#include <gtest/gtest.h>

#include <map>

namespace level::testing {
namespace {

class LevelGeneratedJointLevelTest : public JointLevelFixture {};

// The generated level: every kind is joined at load, and two seconds of
// frames with a rope cut (by a vertical stroke) and a box removed on the way
// end cleanly (the sanitizers watch the teardown).
TEST_F(LevelGeneratedJointLevelTest, EveryKindJoinsAndSurvivesFramesCutsAndRemovals) {
    engine::ManualClock clock(1000.0);
    clock.install();
    engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(JOINT_LEVEL_FILE);
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(logged, "");
    std::map<b2JointType, int> kinds;
    engine::Array* joints = scene->getChildrenOfType<LevelJointsProtocol>();
    ASSERT_EQ(joints->count(), 20u);
    for (std::size_t i = 0; i < joints->count(); ++i) {
        auto* joint = dynamic_cast<LevelJointsProtocol*>(joints->objectAtIndex(i));
        ASSERT_NE(joint->getJoint(), nullptr) << static_cast<engine::Node*>(joints->objectAtIndex(i))->getName();
        ++kinds[joint->getJoint()->GetType()];
    }
    for (b2JointType type : {e_distanceJoint, e_revoluteJoint, e_prismaticJoint, e_pulleyJoint, e_weldJoint,
                             e_wheelJoint, e_gearJoint})
        EXPECT_GT(kinds[type], 0) << type;

    auto* rope = dynamic_cast<LevelRopeJointNode*>(named(scene.get(), "joint7"));
    ASSERT_NE(rope, nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        clock.advance(1.0 / 60.0);
        gameWorld(scene.get())->update(1.0f / 60.0f);
        visit(scene.get());
        engine::TaskQueue::engineThread().runPending();
        if (frame == 10) {
            const engine::Vec2 middle = rope->convertToWorldSpaceAR((rope->getAnchorA() + rope->getAnchorB()) * 0.5f);
            rope->cutWithLineFromPointA(middle + engine::Vec2(0, 200), middle - engine::Vec2(0, 200));
            EXPECT_TRUE(rope->isCut());
        }
        if (frame == 20) dynamic_cast<LevelPhysicsProtocol*>(named(scene.get(), "box2a"))->removeBody();
        engine::AutoreleasePool::current().drain();
    }
    // The cut rope faded out over its one second and left.
    EXPECT_EQ(named(scene.get(), "joint7"), nullptr);
    // The hinge on the removed box went, and before it the gear joint that
    // coupled it (its node stays, on boxes that are still there).
    EXPECT_EQ(named(scene.get(), "joint2"), nullptr);
    EXPECT_EQ(jointNamed(scene.get(), "gear"), nullptr);
    EXPECT_EQ(jointCount(scene.get()), 17);
    scene = nullptr;
}

} // namespace
} // namespace level::testing
