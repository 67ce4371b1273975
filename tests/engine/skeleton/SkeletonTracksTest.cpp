#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

// An arm on a root, keyed by clips of one second ("turn"), half a second
// ("slide", its length from its last key), and no length ("still").
const char* const kArm = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 5}],
  "animations": {
    "turn": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "slide": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 30, "y": 0}]}}},
    "still": {"duration": 0},
    "wrap": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}],
                               "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 3, "y": 2}]}}}
  }
})";

class SkeletonTracksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = runEmptyScene();
        std::string error;
        data_ = readSkeletonData(kArm, SpriteFrameMap(), 1.0f, &error);
        ASSERT_TRUE(data_) << error;
        skeleton_ = SkeletonAnimation::createWithData(data_);
        skeleton_->setEndListener([this](int track) { ends.emplace_back(frame, track); });
        scene_->addChild(skeleton_);
    }

    // Frames counted from the first one after set-up.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            runFrames(1);
        }
    }

    float armRotation() const { return skeleton_->getPose().bones()[1].rotation; }
    float armX() const { return skeleton_->getPose().bones()[1].x; }

    Scene* scene_ = nullptr;
    std::shared_ptr<const SkeletonData> data_;
    RefPtr<SkeletonAnimation> skeleton_;
    int frame = 0;
    std::vector<std::pair<int, int>> ends;
};

// The comics' use: a non-looping clip plays to its end, the listener hears
// the track once, and the last pose stays on screen.
TEST_F(SkeletonTracksTest, ANonLoopingClipEndsOnceAtItsDurationAndHoldsItsLastPose) {
    ASSERT_NE(skeleton_->setAnimation(0, "turn", false), nullptr);
    skeleton_->update(0.0f);
    EXPECT_FLOAT_EQ(armRotation(), 5.0f);
    step(30);
    EXPECT_NEAR(armRotation(), 50.0f, 1e-3f);
    EXPECT_TRUE(ends.empty());
    step(30);
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{60, 0}}));
    EXPECT_EQ(skeleton_->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(armRotation(), 95.0f);
    step(60);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FLOAT_EQ(armRotation(), 95.0f);
}

TEST_F(SkeletonTracksTest, ALoopingClipWrapsAndNeverEnds) {
    skeleton_->setAnimation(0, "turn", true);
    step(150); // two and a half loops
    EXPECT_TRUE(ends.empty());
    EXPECT_NEAR(armRotation(), 50.0f, 1e-2f);
    EXPECT_NEAR(skeleton_->getCurrent(0)->getTime(), 2.5f, 1e-4f);
}

// Every way out of a track is an end: replaced, taken over by the queue, cleared.
TEST_F(SkeletonTracksTest, EntriesEndWhenTheyLeaveTheirTrack) {
    skeleton_->setAnimation(0, "turn", true);
    skeleton_->setAnimation(1, "slide", true);
    step(1);
    skeleton_->setAnimation(0, "slide", false); // replaces the loop
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{1, 0}}));
    skeleton_->clearTrack(1);
    skeleton_->clearTrack(1); // nothing left to end
    skeleton_->clearTrack(99);
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
    step(30);
    EXPECT_EQ(ends.back(), (std::pair<int, int>(31, 0)));
    EXPECT_FLOAT_EQ(armX(), 40.0f);

    skeleton_->setAnimation(0, "turn", true);
    skeleton_->setAnimation(2, "turn", true);
    ends.clear();
    skeleton_->clearTracks();
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{31, 0}, {31, 2}}));
}

// A queued clip starts when the one before it ends (a delay of 0), or a given
// time after that one's start, and carries the time past its start.
TEST_F(SkeletonTracksTest, QueuedClipsTakeOverOnTime) {
    skeleton_->setAnimation(0, "slide", false);
    ASSERT_NE(skeleton_->addAnimation(0, "turn", false), nullptr);
    ASSERT_NE(skeleton_->addAnimation(0, "slide", true, 0.25f), nullptr);
    step(29);
    EXPECT_EQ(skeleton_->getCurrent(0)->getAnimationName(), "slide");
    step(1);
    EXPECT_EQ(skeleton_->getCurrent(0)->getAnimationName(), "turn");
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{30, 0}}));
    step(15);
    EXPECT_EQ(skeleton_->getCurrent(0)->getAnimationName(), "slide");
    EXPECT_TRUE(skeleton_->getCurrent(0)->isLooping());
    EXPECT_EQ(ends.size(), 2u);

    // A queue on an empty track starts at once; the pose the turn left holds.
    skeleton_->clearTracks();
    skeleton_->addAnimation(3, "turn", false, 5.0f);
    EXPECT_EQ(skeleton_->getCurrent(3)->getAnimationName(), "turn");
}

// Angles blend the short way round; a stepped key holds until the next.
TEST_F(SkeletonTracksTest, KeysBlendTheShortWayOrStep) {
    skeleton_->setAnimation(0, "wrap", false);
    step(30);
    EXPECT_NEAR(armRotation(), 5.0f + 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(skeleton_->getPose().bones()[1].scaleX, 1.0f);
    step(30);
    EXPECT_NEAR(armRotation(), 5.0f - 170.0f, 1e-3f);
    EXPECT_FLOAT_EQ(skeleton_->getPose().bones()[1].scaleX, 3.0f);
    EXPECT_FLOAT_EQ(skeleton_->getPose().bones()[1].scaleY, 2.0f);
}

TEST_F(SkeletonTracksTest, HigherTracksWriteOverLowerOnes) {
    skeleton_->setAnimation(0, "turn", true);
    skeleton_->setAnimation(1, "slide", true);
    ASSERT_NE(data_->findClip("turn"), nullptr);
    step(15);
    EXPECT_NEAR(armRotation(), 27.5f, 1e-3f);
    EXPECT_NEAR(armX(), 25.0f, 1e-3f);
}

TEST_F(SkeletonTracksTest, BadRequestsAreRefusedQuietly) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(skeleton_->setAnimation(0, "absent", false), nullptr);
    EXPECT_EQ(skeleton_->setAnimation(-1, "turn", false), nullptr);
    EXPECT_EQ(skeleton_->setAnimation(SkeletonAnimationState::MAX_TRACKS, "turn", false), nullptr);
    EXPECT_EQ(skeleton_->addAnimation(1 << 30, "turn", false), nullptr);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("no animation \"absent\""), std::string::npos) << logged;
    EXPECT_EQ(skeleton_->getCurrent(-5), nullptr);
    step(5);
    EXPECT_TRUE(ends.empty());
}

// Time that does not move ends nothing: the first-pose update, a held time
// scale, a broken frame time. A clip of no length ends on the first real step.
TEST_F(SkeletonTracksTest, OnlyMovingTimeEndsAClip) {
    skeleton_->setAnimation(0, "still", false);
    skeleton_->update(0.0f);
    skeleton_->setTimeScale(0.0f);
    step(3);
    skeleton_->setTimeScale(-2.0f);
    skeleton_->update(-1.0f);
    skeleton_->update(NAN);
    EXPECT_TRUE(ends.empty());
    skeleton_->setTimeScale(2.0f);
    step(1);
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{4, 0}}));

    skeleton_->setAnimation(0, "turn", false);
    step(30); // twice the pace: a one-second clip in half a second
    EXPECT_EQ(ends.back(), (std::pair<int, int>(34, 0)));
}

TEST_F(SkeletonTracksTest, ASkeletonOutsideARunningSceneHolds) {
    RefPtr<SkeletonAnimation> offstage = SkeletonAnimation::createWithData(data_);
    offstage->setAnimation(0, "turn", false);
    step(90);
    EXPECT_FLOAT_EQ(offstage->getPose().bones()[1].rotation, 5.0f);
    EXPECT_FLOAT_EQ(offstage->getCurrent(0)->getTime(), 0.0f);
}

// The listener may change tracks and remove the skeleton; ends it causes are
// heard after the one being told.
TEST_F(SkeletonTracksTest, TheListenerMayChangeTracksAndRemoveTheSkeleton) {
    std::vector<std::string> heard;
    skeleton_->setEndListener([&](int track) {
        heard.push_back("end " + std::to_string(track));
        if (track == 0) {
            skeleton_->setAnimation(1, "turn", false);
            skeleton_->setAnimation(1, "slide", false); // ends the turn at once
        }
    });
    skeleton_->setAnimation(0, "slide", false);
    step(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"end 0", "end 1"}));
    EXPECT_EQ(skeleton_->getCurrent(1)->getAnimationName(), "slide");

    SkeletonAnimation* raw = skeleton_.get();
    skeleton_ = nullptr; // the scene is its only owner now
    raw->setEndListener([raw](int) { raw->removeFromParent(); });
    step(30);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    step(5);
}

// The comics' chain: each end makes the layer wait 1e-7 s before the next
// comic replaces the last; after the final one, a fade and a leave step.
TEST_F(SkeletonTracksTest, TheListenerCanChainComicsThroughDelayedCalls) {
    std::vector<std::pair<int, std::string>> log;
    RefPtr<Node> layer = Node::create();
    scene_->addChild(layer);
    SkeletonAnimation* onScreen = nullptr;
    std::function<void(int)> load = [&](int number) {
        if (onScreen) onScreen->removeFromParent();
        onScreen = SkeletonAnimation::createWithData(data_);
        onScreen->setAnimation(0, number % 2 ? "slide" : "turn", false);
        onScreen->update(0.0f);
        onScreen->setEndListener([&, number](int) {
            layer->runAction(Sequence::create({DelayTime::create(1e-7f), CallFunc::create([&, number] {
                                                   log.emplace_back(frame, "next after " + std::to_string(number));
                                                   if (number < 3) load(number + 1);
                                               })}));
        });
        layer->addChild(onScreen, 10);
    };
    load(1);
    step(200);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].second, "next after 1");
    EXPECT_EQ(log[2].second, "next after 3");
    // Half a second, a second, half a second: each end is heard in the frame
    // that reaches it, and the delay switches two frames later (its first
    // step only starts it).
    EXPECT_EQ(log[0].first, 32);
    EXPECT_EQ(log[1].first, 32 + 62);
    EXPECT_EQ(log[2].first, 32 + 62 + 32);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

} // namespace
} // namespace engine::testing
