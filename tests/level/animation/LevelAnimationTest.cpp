/*
 * Steps node animations by hand and checks the clock, the pose, the hooks and which animation a
 * node holds as its active one. Nearly all tests load a single node "box" that turns 100 degrees
 * over 10 frames, so the rotation read back tells the place on the timeline. Time is either added
 * with updateTimeWithDelta, which ends passes and triggers hooks, or set outright by value or
 * frame to read one pose. The scene collects the animations passed to its repetition and finish
 * hooks, and the fixture collects log text for the warnings.
 */
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"
#include "tests/level/animation/AnimationFixture.h"

#include <limits>

namespace level::testing {
namespace {

// A one-second timeline (10 frames at 10 fps) turning the node from 0 to
// 100 degrees.
std::string turningAnimation(const std::string& node, int repetitions, bool active = true,
                             const std::string& name = "turn", const std::string& fps = "10") {
    // At 10 fps the rotation is 100 times the time in seconds: 0.25 s is frame 2.5 and 25 degrees.
    // Another fps changes the seconds but not the pose at a given frame.
    const std::string rotations0 = entry(node, "0"), rotations10 = entry(node, "100");
    return animationDict(TimelineKeys(name, fps, 10, repetitions, active),
                         {property("LevelRotationProperty",
                                   keyFrame(0, "rotations", rotations0) + keyFrame(10, "rotations", rotations10))});
}

class LevelAnimationTest : public AnimationFixture {};

// One table row: the setup and number of steps, then what must hold after the last step. A row has
// to stop on a step that ends a pass, since the test also expects the final pose of 100 degrees.
struct PassCase {
    // 0 repeats without end.
    int repetitions;
    int steps;
    // A pass with another to follow calls the repetition hook, and the last one calls the finish
    // hook instead, so both counts together give the passes ended.
    std::size_t repetitionHooks;
    std::size_t finishHooks;
    bool stillActive;
    // Equals the passes ended when the count is limited, such as 2 after eight steps of a two-pass
    // animation. The endless row expects 1 even after three passes.
    int currentRepetition;
};

class LevelAnimationPassesTest : public AnimationFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(LevelAnimationPassesTest, PassesEndInTheRepetitionAndFinishHooks) {
    const PassCase& c = GetParam();
    HookCountingScene* scene = loadWorld(animatedNode("box", turningAnimation("box", c.repetitions)));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    LevelAnimation* animation = box->getActiveAnimation();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->animating());

    // A wrap starts again from 0, so passes end on steps 4, 8 and 12. If the 0.2 s past the end
    // were carried over, eight steps would leave the node at 40 degrees, not 100.
    for (int i = 0; i < c.steps; ++i) animation->updateTimeWithDelta(0.3f);

    EXPECT_EQ(scene->repeated.size(), c.repetitionHooks);
    EXPECT_EQ(scene->finished.size(), c.finishHooks);
    for (LevelAnimation* hooked : scene->repeated) EXPECT_EQ(hooked, animation);
    for (LevelAnimation* hooked : scene->finished) EXPECT_EQ(hooked, animation);
    // A finished animation is no longer the active one, but the node still holds it in its list,
    // so the pointer taken above stays usable.
    EXPECT_EQ(box->getActiveAnimation() == animation, c.stillActive);
    EXPECT_EQ(animation->currentRepetition(), c.currentRepetition);
    EXPECT_TRUE(animation->animating()) << "finishing leaves the flag set";
    EXPECT_FLOAT_EQ(box->getRotation(), 100.0f) << "the pass that ends shows its last pose";
}

// Steps of 0.3 s on a 1 s timeline: every fourth one passes the end. The
// largest count an asset file can give ("repetitions" is clamped to the int
// range) is counted like any other.
INSTANTIATE_TEST_SUITE_P(Table, LevelAnimationPassesTest,
                         ::testing::Values(PassCase{2, 4, 1, 0, true, 1}, PassCase{2, 8, 1, 1, false, 2},
                                           PassCase{1, 4, 0, 1, false, 1}, PassCase{0, 12, 3, 0, true, 1},
                                           PassCase{std::numeric_limits<int>::max(), 8, 2, 0, true, 2}));

TEST_F(LevelAnimationTest, AWrapDropsTheTimePastTheEndAndTheNextFrameShowsTheFirstPose) {
    HookCountingScene* scene = loadWorld(animatedNode("box", turningAnimation("box", 0)));
    ASSERT_NE(scene, nullptr);
    LevelAnimation* animation = named(scene, "box")->getActiveAnimation();
    animation->updateTimeWithDelta(1.2f);
    EXPECT_FLOAT_EQ(animation->currentTime(), 0.0f);
    // Carrying over the 0.2 s would give 45 degrees here; starting from 0 gives 25.
    animation->updateTimeWithDelta(0.25f);
    EXPECT_FLOAT_EQ(named(scene, "box")->getRotation(), 25.0f);
    EXPECT_FLOAT_EQ(animation->currentFrame(), 2.5f);
}

TEST_F(LevelAnimationTest, AFinishedAnimationMadeActiveAgainNeedsARestartToPlay) {
    HookCountingScene* scene = loadWorld(animatedNode("box", turningAnimation("box", 1)));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    LevelAnimation* animation = box->getActiveAnimation();
    animation->updateTimeWithDelta(1.5f);
    ASSERT_EQ(scene->finished.size(), 1u);
    ASSERT_EQ(box->getActiveAnimation(), nullptr);

    // 5 degrees differs from the pose at 0.1 s (10), the first pose (0) and the last (100), so a
    // pose applied by the update or by the restart would show.
    box->setRotation(5.0f);
    box->setActiveAnimation(animation);
    animation->updateTimeWithDelta(0.1f);
    EXPECT_FLOAT_EQ(box->getRotation(), 5.0f) << "a finished animation moves nothing";
    EXPECT_EQ(scene->finished.size(), 2u) << "still past the end: finished again";

    // Set again because a finish clears the node's active animation, as asserted after the first
    // one. The restart then only rewinds the clock; posing waits for the next update.
    box->setActiveAnimation(animation);
    animation->restart();
    EXPECT_FLOAT_EQ(animation->currentTime(), 0.0f);
    EXPECT_FLOAT_EQ(box->getRotation(), 5.0f) << "restart applies no pose by itself";
    animation->updateTimeWithDelta(0.5f);
    EXPECT_FLOAT_EQ(box->getRotation(), 50.0f);
    EXPECT_EQ(box->getActiveAnimation(), animation);
}

TEST_F(LevelAnimationTest, TheNodeVisitAdvancesTheClockUnlessTheNodeIsPaused) {
    HookCountingScene* scene = loadWorld(animatedNode("box", turningAnimation("box", 0)));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    LevelAnimation* animation = box->getActiveAnimation();
    director()->runWithScene(scene);
    runFrames(2, 0.1f);
    // Read back instead of assumed to be 0.2, so the test does not depend on how much of the first
    // two frames reaches the animation.
    const float before = animation->currentTime();
    EXPECT_GT(before, 0.0f);

    box->pauseAnimation();
    runFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(animation->currentTime(), before);

    // Paused time is not made up for: the next frame adds 0.1 s, not 0.4. The clock stays short of
    // the 1 s end, so no wrap disturbs the comparison.
    box->resumeAnimation();
    runFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(animation->currentTime(), before + 0.1f);
}

TEST_F(LevelAnimationTest, TheLastActiveAnimationOfANodeWinsAndNamesFindTheFirst) {
    // Two entries share the name "a" to show that a lookup returns the earlier one, and two are
    // active to show that the later one, "c", becomes the node's choice.
    HookCountingScene* scene =
        loadWorld(animatedNode("box", turningAnimation("box", 0, true, "a") + turningAnimation("box", 0, false, "b") +
                                          turningAnimation("box", 0, true, "c") +
                                          turningAnimation("box", 0, false, "a")));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    ASSERT_EQ(box->getAnimations().size(), 4u);
    EXPECT_EQ(box->getActiveAnimation(), box->getAnimationWithName("c"));
    EXPECT_EQ(box->getAnimationWithName("a"), box->getAnimations()[0].get());
    EXPECT_TRUE(box->getAnimations()[0]->animating()) << "every active one starts";
    EXPECT_FALSE(box->getAnimationWithName("b")->animating());
    // Names are matched with their case.
    EXPECT_EQ(box->getAnimationWithName("A"), nullptr);
    EXPECT_FALSE(box->isAnimationPaused());

    LevelAnimation* b = box->getAnimationWithName("b");
    // Activating from the animation's side replaces the node's current choice too. Deactivating it
    // leaves the node with none: there is no fall back to "c", which was active before.
    b->setActive(true);
    EXPECT_EQ(box->getActiveAnimation(), b);
    EXPECT_TRUE(b->animating());
    b->setActive(false);
    EXPECT_EQ(box->getActiveAnimation(), nullptr);
}

TEST_F(LevelAnimationTest, AFrameRateOfZeroOrLessIsReplacedWithAWarning) {
    for (const std::string fps : {"0", "-5", ""}) {
        // Emptied for each rate, so a warning from an earlier turn cannot satisfy the search
        // below.
        logged.clear();
        HookCountingScene* scene = loadWorld(animatedNode("box", turningAnimation("box", 0, true, "turn", fps)));
        ASSERT_NE(scene, nullptr);
        LevelAnimation* animation = named(scene, "box")->getActiveAnimation();
        EXPECT_FLOAT_EQ(animation->framesPerSecond(), LevelAnimation::kDefaultFramesPerSecond) << fps;
        EXPECT_FLOAT_EQ(animation->totalTime(), 10.0f / LevelAnimation::kDefaultFramesPerSecond) << fps;
        EXPECT_NE(logged.find("Level animation \"turn\" has"), std::string::npos) << fps << logged;
        // Setting a frame needs no rate: frame 5 of 10 is half the turn, 50 degrees, whatever rate
        // was put in.
        animation->setCurrentFrame(5.0f);
        EXPECT_FLOAT_EQ(named(scene, "box")->getRotation(), 50.0f) << fps;
    }
    // The counter-check: a valid rate of 10 must load without any log text.
    logged.clear();
    ASSERT_NE(loadWorld(animatedNode("box", turningAnimation("box", 0))), nullptr);
    EXPECT_EQ(logged, "");
}

TEST_F(LevelAnimationTest, ZeroFramesEndAPassInEveryStepAndDuplicateFramesTakeTheLater) {
    const std::string rotations = keyFrame(5, "rotations", entry("box", "10")) +
                                  keyFrame(5, "rotations", entry("box", "20")) +
                                  keyFrame(8, "rotations", entry("box", "50"));
    // Only "empty" is active; "twice" is loaded inactive and posed directly by value, so it cannot
    // add to the hook counts.
    HookCountingScene* scene = loadWorld(
        animatedNode("box", animationDict(TimelineKeys("empty", "10", 0, 2, true),
                                          {property("LevelRotationProperty", rotations)}) +
                                animationDict(TimelineKeys("twice", "10", 10, 0, false),
                                              {property("LevelRotationProperty", rotations)})));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    LevelAnimation* empty = box->getAnimationWithName("empty");
    // A length of 0 s means that the first step already ends pass one of two, calling the
    // repetition hook, and the second step ends the last pass, calling the finish hook.
    empty->updateTimeWithDelta(0.1f);
    empty->updateTimeWithDelta(0.1f);
    EXPECT_EQ(scene->repeated.size(), 1u);
    EXPECT_EQ(scene->finished.size(), 1u);
    EXPECT_EQ(box->getActiveAnimation(), nullptr);

    LevelAnimation* twice = box->getAnimationWithName("twice");
    twice->updateTimeWithValue(0.5f);
    EXPECT_FLOAT_EQ(box->getRotation(), 20.0f);
    // 0.65 s is frame 6.5, halfway from 5 to 8: 20 + 30 / 2 = 35. Starting from the earlier value
    // of 10 would give 30.
    twice->updateTimeWithValue(0.65f);
    EXPECT_FLOAT_EQ(box->getRotation(), 35.0f) << "from the later of the two";
}

TEST_F(LevelAnimationTest, AnAnimationOutlivingItsNodeMovesNothing) {
    HookCountingScene* scene = loadWorld(animatedNode("box", turningAnimation("box", 0)));
    ASSERT_NE(scene, nullptr);
    LevelNode* box = named(scene, "box");
    // This reference keeps the animation alive past its node. After the pool is drained, box must
    // not be used again.
    engine::RefPtr<LevelAnimation> animation(box->getActiveAnimation());
    box->removeFromParentAndCleanup(true);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(animation->node(), nullptr);
    // 2 s passes the 1 s end, so the step has to get through the end of a pass with no node left
    // to pose.
    animation->updateTimeWithDelta(2.0f);
    EXPECT_EQ(animation->scene(), nullptr);
}

} // namespace
} // namespace level::testing
