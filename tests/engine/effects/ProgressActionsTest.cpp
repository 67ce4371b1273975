/*
 * Runs progress actions on a timer in a live scene and reads the percentage between frames. The
 * fixture gives each test a fresh timer in a running scene; a test starts an action, advances a
 * few frames and compares. An action's first frame shows its start value, so its time begins with
 * the second.
 */
#include "engine/effects/ProgressActions.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class ProgressActionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        // A sprite without an image is enough, since these tests read percentages and never look
        // at pixels.
        timer_ = ProgressTimer::create(Sprite::create());
        ASSERT_NE(timer_, nullptr);
        scene->addChild(timer_);
        director()->runWithScene(scene);
        runFrames(1);
    }

    ProgressTimer* timer_ = nullptr;
};

TEST_F(ProgressActionsTest, ProgressToMovesFromWhereTheTimerStands) {
    timer_->setPercentage(20);
    timer_->runAction(ProgressTo::create(1.0f, 80));
    runFrames(1, 0.25f);  // the first step shows the start
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 20);
    runFrames(2, 0.25f);
    // Two counted steps make 0.5 s, half of the way from 20 to 80: 20 + 60 * 0.5 = 50.
    EXPECT_NEAR(timer_->getPercentage(), 50, 1e-3);
    runFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 80);
    EXPECT_EQ(timer_->getNumberOfRunningActions(), 0u);

    // From a full timer the same action counts down from 100.
    timer_->setPercentage(100);
    // With no duration, a single frame must reach the end value.
    timer_->runAction(ProgressTo::create(0.0f, 40));
    runFrames(1);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 40);
}

TEST_F(ProgressActionsTest, FromToSetsItsOwnStartAndReverses) {
    timer_->setPercentage(90);
    RefPtr<ProgressFromTo> action = ProgressFromTo::create(1.0f, 10, 30);
    timer_->runAction(action->reverse());
    runFrames(1, 0.5f);
    // The reverse starts at its own 30 and ignores the 90 the timer stood at.
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 30);
    runFrames(2, 0.5f);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 10);
    // The clone runs from 10 up to 30, so making the reverse did not change the original.
    timer_->runAction(action->clone());
    runFrames(3, 0.5f);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 30);
}

TEST_F(ProgressActionsTest, OtherTargetsAndOutOfRangeValuesAreHarmless) {
    Node* plain = Node::create();
    timer_->addChild(plain);
    plain->runAction(ProgressTo::create(0.5f, 50));
    // The target is no progress timer, yet the action must still run its time and end.
    runFrames(40);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);

    timer_->runAction(ProgressTo::create(0.0f, 250));
    runFrames(1);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 100);
    timer_->setPercentage(-3);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 0);
}

} // namespace
} // namespace engine::testing
