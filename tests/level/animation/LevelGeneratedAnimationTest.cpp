/*
 * Loads a level file, sets its animations to one shared moment and compares the resulting poses
 * with fixed numbers. It covers the whole path from file to pose for positions, rotations, scales,
 * opacities, child nodes and bones. The updates must come before the reads, since they are what
 * leaves the nodes in the expected poses.
 */
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelBone.h"
#include "tests/level/animation/AnimationFixture.h"

namespace level::testing {
namespace {

using engine::Vec2;

class LevelGeneratedAnimationTest : public AnimationFixture {};

// Every node of the generated level posed a quarter into its one-second
// loop (30 frames at 30 fps).
TEST_F(LevelGeneratedAnimationTest, EveryPropertyKindOfTheGeneratedLevelPlays) {
    engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(ANIMATED_LEVEL);
    ASSERT_NE(scene, nullptr) << printed;
    EXPECT_EQ(printed, "");
    // Checked before posing, so the empty texts speak for loading alone.
    EXPECT_EQ(logged, "");
    for (const char* name : {"mover", "turner", "grower", "fader", "group0", "group1", "group2", "group3"}) {
        LevelNode* node = named(scene, name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_NE(node->getActiveAnimation(), nullptr) << name;
        // At 30 fps, 0.25 s is frame 7.5, so animated values are read between whole frames and
        // have to be interpolated.
        node->getActiveAnimation()->updateTimeWithValue(0.25f);
    }
    auto* hip = named<LevelBone>(scene, "hip");
    ASSERT_NE(hip, nullptr);
    // This one update poses the skeleton: knee and ankle are read below without an update of their
    // own.
    hip->getActiveAnimation()->updateTimeWithValue(0.25f);

    EXPECT_EQ(named(scene, "mover")->getPosition(), Vec2(120, 512));
    EXPECT_FLOAT_EQ(named(scene, "turner")->getRotation(), 355.0f);
    EXPECT_FLOAT_EQ(named(scene, "grower")->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(named(scene, "grower")->getScaleY(), 0.875f);
    EXPECT_EQ(named(scene, "fader")->getOpacity(), 191);
    // Children kinds: "a" follows its parent's frames, "b" its subproperty's
    // reversed ones.
    EXPECT_EQ(named(scene, "group0a")->getPosition(), Vec2(22.5f, 17.5f));
    EXPECT_EQ(named(scene, "group0b")->getPosition(), Vec2(27.5f, 12.5f));
    // The pair adds up to 90, as one linear range played forwards and backwards does at any
    // moment.
    EXPECT_FLOAT_EQ(named(scene, "group1a")->getRotation(), 22.5f);
    EXPECT_FLOAT_EQ(named(scene, "group1b")->getRotation(), 67.5f);
    EXPECT_FLOAT_EQ(named(scene, "group2a")->getScaleX(), 0.875f);
    EXPECT_FLOAT_EQ(named(scene, "group2b")->getScaleX(), 0.625f);
    EXPECT_EQ(named(scene, "group3a")->getOpacity(), 207);
    EXPECT_EQ(named(scene, "group3b")->getOpacity(), 111);

    auto* knee = named<LevelBone>(scene, "knee");
    auto* ankle = named<LevelBone>(scene, "ankle");
    EXPECT_FLOAT_EQ(hip->getRotation(), 7.5f);
    EXPECT_FLOAT_EQ(knee->getRotation(), 11.25f);
    EXPECT_FLOAT_EQ(ankle->getRotation(), -5.0f);
    EXPECT_EQ(knee->getPosition(), Vec2(40, 0));
    // A rigid bone takes its angle from the key frames but not its position, so ankle turns to -5
    // degrees and stays in place.
    EXPECT_NEAR(ankle->getPosition().x, 28.8f, 1e-4f) << "rigid: where the file placed it";
    // Entry 0 is read directly, so the level file has to give each of these three bones at least
    // one connection.
    for (LevelBone* bone : {hip, knee, ankle}) EXPECT_NE(bone->getConnections()[0]->getConnectedNode(), nullptr);
}

} // namespace
} // namespace level::testing
