/*
 * Drives a danger sign through its hidden, warning, locked and launch states and checks what each
 * change does to its lamp, its alarm and its place. State changes act at once, while the lamp's
 * opacity moves only in updates, which the tests either call with a chosen time or let the engine
 * run. Sounds and state changes are read back from the trace, so the counts cover everything since
 * the test began.
 */
#include "InRunOverlayTest.h"

#include "overlays/DangerSign.h"

#include "engine/sprites/Sprite.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using ::testing::SizeIs;

const std::string kAlarm = "Sounds/Rocket_Alarm.mp3";

class DangerSignTest : public InRunOverlayTest {
protected:
    DangerSign* makeSign() {
        sign = DangerSign::create();
        scene->addChild(sign);
        return sign.get();
    }
    // The filter names no file, so a stop of any sound is counted.
    int alarmsStopped() const { return static_cast<int>(traced({"\"event\":\"sound\"", "\"op\":\"stop\""}).size()); }

    // Holds a reference of its own beside the scene's.
    engine::RefPtr<DangerSign> sign;
};

TEST_F(DangerSignTest, ASignStartsHiddenAndParkedWithTheLampsSize) {
    ASSERT_NE(makeSign(), nullptr);
    EXPECT_EQ(sign->getState(), kDangerSignHidden);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(sign->getPosition(), engine::Vec2(5000, 5000));
    EXPECT_EQ(sign->getContentSize(), sign->getLamp()->getContentSize());
    EXPECT_GT(sign->getContentSize().width, 0.0f);
    EXPECT_EQ(sign->getAlarmSoundId(), -1);
    ASSERT_EQ(sign->getChildrenCount(), 2u);
    EXPECT_EQ(sign->getChildren().at(0), sign->getLamp()) << "the lamp draws under the sign";
}

TEST_F(DangerSignTest, AWarningSoundsTheAlarmAndBlinksTheLampEveryFrame) {
    ASSERT_NE(makeSign(), nullptr);
    // Set before the state, because the trace of the state change carries the distance.
    sign->setDistance(120.5f);
    sign->setState(kDangerSignWarning);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_NE(sign->getAlarmSoundId(), -1);
    EXPECT_EQ(soundsPlayed(kAlarm), 1);
    EXPECT_EQ(sign->getDistance(), 120.5f);
    EXPECT_THAT(traced({"overlay.danger.state", "\"state\":\"warning\"", "\"distance\":120.5"}), SizeIs(1));

    // Steps of dt x 1000, truncated, turning at the ends.
    struct Frame {
        float dt;
        int opacity;
    };
    // The lamp starts at 255 and falls first. The new value is truncated, not the step: 255 -
    // 15.625 = 239.375 is stored as 239, where a truncated step would give 240. Passing either end
    // clamps and turns the direction.
    const std::vector<Frame> frames = {{0.125f, 130},    {0.125f, 5}, {0.125f, 0}, {0.125f, 125}, {0.125f, 250},
                                       {0.125f, 255},    {0.015625f, 239}, {0.3f, 0},  {0.3f, 255},
                                       // A value between 0 and 1 is already the bottom: 17, 0, 16 at 1/60 s.
                                       {0.238f, 17},     {1.0f / 60.0f, 0}, {1.0f / 60.0f, 16}};
    for (const Frame& frame : frames) {
        sign->update(frame.dt);
        EXPECT_EQ(sign->getLamp()->getOpacity(), frame.opacity) << "after " << frame.dt;
    }
    // And the engine runs it each frame.
    runFrames(3);
    EXPECT_LT(sign->getLamp()->getOpacity(), 255);
}

TEST_F(DangerSignTest, ALockedLampRisesToFullAndStays) {
    ASSERT_NE(makeSign(), nullptr);
    sign->setState(kDangerSignWarning);
    sign->update(0.3f); // dark
    ASSERT_EQ(sign->getLamp()->getOpacity(), 0);
    sign->setState(kDangerSignLocked);
    // Each frame starts from the truncated value, so 16.67 adds only 16: eight frames give 128,
    // not 133. The next eight would reach 256 and stop at 255.
    runFrames(8); // 16.67 a frame, truncated
    EXPECT_EQ(sign->getLamp()->getOpacity(), 128);
    runFrames(8);
    EXPECT_EQ(sign->getLamp()->getOpacity(), 255);
    runFrames(30);
    EXPECT_EQ(sign->getLamp()->getOpacity(), 255);

    sign->setState(kDangerSignLaunch);
    EXPECT_TRUE(sign->isVisible()) << "the launch changes nothing of its own";
    // The count is still the one from the warning: neither the lock nor the launch starts the
    // alarm again.
    EXPECT_EQ(soundsPlayed(kAlarm), 1);
}

TEST_F(DangerSignTest, HidingStopsTheAlarmOnceAndParksTheSign) {
    ASSERT_NE(makeSign(), nullptr);
    sign->setState(kDangerSignHidden);
    EXPECT_EQ(alarmsStopped(), 0) << "no alarm, nothing to stop";

    sign->setState(kDangerSignWarning);
    sign->setPosition(900, 300);
    sign->setState(kDangerSignHidden);
    EXPECT_EQ(alarmsStopped(), 1);
    EXPECT_EQ(sign->getAlarmSoundId(), -1);
    EXPECT_EQ(sign->getPosition(), engine::Vec2(5000, 5000));
    EXPECT_FALSE(sign->isVisible());
    const uint8_t parked = sign->getLamp()->getOpacity();
    runFrames(10);
    EXPECT_EQ(sign->getLamp()->getOpacity(), parked) << "a hidden sign is not updated";
    // The first hide reset the sound id to -1, so a second one finds nothing to stop.
    sign->setState(kDangerSignHidden);
    EXPECT_EQ(alarmsStopped(), 1);
}

} // namespace
