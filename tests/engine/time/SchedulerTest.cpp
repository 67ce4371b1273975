/*
 * Steps a Scheduler by hand with fixed deltas while the callbacks write down what they saw: a
 * frame number, a delta or a label. Comparing these records with expected lists checks timing,
 * order and the effect of changes made in mid-frame. An update call runs the per-frame updates
 * before the timers, and a timer spends its first frame starting its count. Targets are plain ints
 * whose addresses serve as keys.
 */
#include "engine/time/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kFrame = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
protected:
    ~SchedulerTest() override { scheduler_->release(); }

    // Steps frames 1..count; the scheduling happened before frame 1.
    void runFrames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            // Raised before the update, so a callback that reads frame_ sees the number of the
            // frame it runs in. The count goes on across calls: after runFrames(10) the next frame
            // is 11.
            ++frame_;
            scheduler_->update(dt);
        }
    }

    Scheduler* scheduler_ = new Scheduler();
    int frame_ = 0;
    int targetA_ = 0;
    int targetB_ = 0;
};

// repeat counts the runs after the first, so 2 means three runs in all. firedAt has one entry per
// run, so a frame number appears twice when one update fires the timer twice.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> firedAt;
    std::vector<float> received;
};

// Frames count from 1; the first frame after scheduling only starts the
// count, so 0.1 s (six frames) later is frame 7.
TEST_F(SchedulerTest, TimerTimingTable) {
    const float frame = kFrame;
    // With a delta of 0.25 and an interval of 0.1, frame 2 fires twice and keeps 0.05; frame 3
    // brings that to 0.3 and fires three times. A timer with an interval receives that interval as
    // its delta, whatever the frame's length; a zero interval passes on the frame's own.
    const TimerCase cases[] = {
        {"every frame", 0.0f, REPEAT_FOREVER, 0.0f, frame, 4, {2, 3, 4}, {frame, frame, frame}},
        {"every frame, twice more", 0.0f, 2, 0.0f, frame, 8, {2, 3, 4}, {frame, frame, frame}},
        {"once after 0.1 s", 0.0f, 0, 0.1f, frame, 12, {7}, {0.1f}},
        {"every 0.05 s, three times", 0.05f, 2, 0.0f, frame, 20, {4, 7, 10}, {0.05f, 0.05f, 0.05f}},
        {"delay 0.1 s then every 0.05 s", 0.05f, 1, 0.1f, frame, 20, {7, 10}, {0.1f, 0.05f}},
        {"a long frame catches up", 0.1f, REPEAT_FOREVER, 0.0f, 0.25f, 3, {2, 2, 3, 3, 3},
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {"largest repeat count runs on", 0.0f, 0xffffffffu, 0.0f, frame, 30, std::vector<int>(), {}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int frameNumber = 0;
        std::vector<int> firedAt;
        std::vector<float> received;
        scheduler.schedule(
            [&](float dt) {
                firedAt.push_back(frameNumber);
                received.push_back(dt);
            },
            &targetA_, c.interval, c.repeat, c.delay, false, "timer");
        for (frameNumber = 1; frameNumber <= c.frames; ++frameNumber) scheduler.update(c.dt);
        // Adding the first run to 0xffffffff repeats wraps to 0 in 32 bits. This row checks that
        // such a timer is not taken for finished: it runs once in each of frames 2 to 30, 29 times
        // in all, and is still scheduled.
        if (c.repeat == 0xffffffffu) {
            EXPECT_EQ(firedAt.size(), static_cast<std::size_t>(c.frames - 1));
            EXPECT_TRUE(scheduler.isScheduled("timer", &targetA_));
        } else {
            EXPECT_EQ(firedAt, c.firedAt);
            EXPECT_THAT(received, ElementsAreArray(c.received));
            EXPECT_EQ(scheduler.isScheduled("timer", &targetA_), c.repeat == REPEAT_FOREVER);
        }
    }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndOncePerTarget) {
    std::vector<std::string> order;
    int targets[4];
    scheduler_->scheduleUpdate(&targets[0], 0, false, [&](float) { order.push_back("zero first"); });
    scheduler_->scheduleUpdate(&targets[1], 5, false, [&](float) { order.push_back("five"); });
    scheduler_->scheduleUpdate(&targets[2], -3, false, [&](float) { order.push_back("minus three"); });
    scheduler_->scheduleUpdate(&targets[3], 0, false, [&](float) { order.push_back("zero second"); });
    // Re-scheduling keeps the first registration.
    scheduler_->scheduleUpdate(&targets[0], -10, false, [&](float) { order.push_back("again"); });
    // Scheduled for the target of an early update, yet it runs after the update with priority 5:
    // timers wait until the frame's updates are done.
    scheduler_->schedule([&](float) { order.push_back("timer"); }, &targets[0], 0.0f, false, "t");
    runFrames(2);
    EXPECT_THAT(order, ElementsAre("minus three", "zero first", "zero second", "five", "minus three",
                                   "zero first", "zero second", "five", "timer"));
}

TEST_F(SchedulerTest, ChangesFromInsideCallbacksAreSafe) {
    std::vector<std::string> order;
    int self = 0, other = 0, added = 0;
    scheduler_->scheduleUpdate(&self, 0, false, [&](float) {
        order.push_back("self");
        scheduler_->unscheduleUpdate(&self);   // itself, while running
        scheduler_->unscheduleUpdate(&other);  // a later one, this frame
        scheduler_->scheduleUpdate(&added, 0, false, [&](float) { order.push_back("added"); });
    });
    scheduler_->scheduleUpdate(&other, 1, false, [&](float) { order.push_back("other"); });
    scheduler_->schedule(
        [&](float) {
            order.push_back("timer");
            scheduler_->unscheduleAllForTarget(&targetA_);
            scheduler_->schedule([&](float) { order.push_back("new timer"); }, &targetB_, 0.0f, false, "n");
        },
        &targetA_, 0.0f, false, "t");
    // Frame 1 runs self alone: other is gone before its turn, and added waits for the next frame.
    // Frame 2 runs added, then timer. The new timer starts counting in frame 3 and runs in frame
    // 4.
    runFrames(4);
    // Timers start counting a frame late, so the first timer runs in frame 2.
    EXPECT_THAT(order, ElementsAre("self", "added", "timer", "added", "added", "new timer"));
    EXPECT_FALSE(scheduler_->isUpdateScheduled(&self));
    EXPECT_FALSE(scheduler_->isScheduled("t", &targetA_));
}

TEST_F(SchedulerTest, UnscheduleAllFromACallbackStopsEverything) {
    int runs = 0;
    scheduler_->scheduleUpdate(&targetA_, 0, false, [&](float) {
        ++runs;
        scheduler_->unscheduleAll();
    });
    // Priority 1 puts this one behind the callback that clears the scheduler, so a second run
    // would mean that the frame in progress still visited removed entries.
    scheduler_->scheduleUpdate(&targetB_, 1, false, [&](float) { ++runs; });
    runFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, PausedTargetsHoldUpdatesAndTimersWithoutCountingTime) {
    std::vector<int> updates, timers;
    scheduler_->scheduleUpdate(&targetA_, 0, true, [&](float) { updates.push_back(frame_); });
    scheduler_->schedule([&](float) { timers.push_back(frame_); }, &targetA_, 0.05f, REPEAT_FOREVER, 0.0f, true,
                         "t");
    EXPECT_TRUE(scheduler_->isTargetPaused(&targetA_));
    runFrames(10);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(timers.empty());
    scheduler_->resumeTarget(&targetA_);
    // The ten paused frames add up to about 0.17 s, more than three intervals. Had they counted,
    // the timer would be due long before frame 14.
    runFrames(4);
    EXPECT_THAT(updates, ElementsAre(11, 12, 13, 14));
    EXPECT_THAT(timers, ElementsAre(14)); // starts counting at frame 11
    scheduler_->pauseTarget(&targetA_);
    runFrames(3);
    EXPECT_EQ(updates.size(), 4u);
    // A paused target stays paused when more is scheduled for it.
    scheduler_->schedule([&](float) { timers.push_back(-1); }, &targetA_, 0.0f, false, "u");
    runFrames(3);
    EXPECT_THAT(timers, ElementsAre(14));
    // Unscheduling everything forgets the pause.
    scheduler_->unscheduleAllForTarget(&targetA_);
    EXPECT_FALSE(scheduler_->isTargetPaused(&targetA_));
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsTimingAndTimeScaleScalesDeltas) {
    std::vector<float> received;
    auto record = [&](float dt) { received.push_back(dt); };
    scheduler_->schedule(record, &targetA_, 1.0f, false, "t");
    // Same target and key, so this changes the interval and drops the new callback. A -1 in
    // received would mean the callback was replaced; an empty list would mean the 1 s interval
    // stayed.
    scheduler_->schedule([&](float) { received.push_back(-1.0f); }, &targetA_, 0.0f, false, "t");
    runFrames(3);
    EXPECT_THAT(received, ElementsAre(kFrame, kFrame)); // new interval, first callback
    received.clear();
    float updateDt = 0.0f;
    scheduler_->scheduleUpdate(&targetB_, 0, false, [&](float dt) { updateDt = dt; });
    scheduler_->setTimeScale(0.5f);
    runFrames(1);
    EXPECT_EQ(updateDt, kFrame * 0.5f);
    EXPECT_THAT(received, ElementsAre(kFrame * 0.5f));
}

} // namespace
} // namespace engine
