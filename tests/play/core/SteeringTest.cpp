#include "PlayFixture.h"

#include "play/SteeringRules.h"

namespace {

class SteeringTest : public PlayFixture {
protected:
    float bottom() const { return SubmarineLayer::kBottomBorder; }
    float top() const { return SubmarineLayer::kTopBorder; }
};

// Without touches the car sinks onto the floor and stays there; the floor
// takes 30 % of its speed a second down to 100, where it settles.
TEST_F(SteeringTest, WithoutTouchesTheCarSinksAndItsSpeedSettlesAtAHundred) {
    ASSERT_NE(open(8), nullptr);  // endless: nothing ends the run meanwhile
    EXPECT_FLOAT_EQ(car()->getPositionX(), SubmarineLayer::kCarX);
    float startSpeed = car()->getCurrentSpeed();
    ASSERT_GT(startSpeed, 100.0f);
    float height = carHeight();
    int frames = 0;
    while (carHeight() > bottom() && frames < 600) {
        runFrames(1);
        ++frames;
        ASSERT_LE(carHeight(), height) << "sinking, frame " << frames;
        ASSERT_GE(play->getVelocity().y, -steering::kMaxVelocity);
        height = carHeight();
    }
    EXPECT_FLOAT_EQ(carHeight(), bottom());
    EXPECT_FLOAT_EQ(play->getVelocity().y, 0.0f);
    runFrames(600);
    EXPECT_FLOAT_EQ(carHeight(), bottom());
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), 100.0f);
}

// A held touch lifts the car ever faster up to 10 points a frame, then the
// top border holds it; lifting the finger lets it sink again.
TEST_F(SteeringTest, AHeldTouchRisesToTheTopBorderAndReleasingSinks) {
    ASSERT_NE(open(8), nullptr);
    touch(true);
    EXPECT_GT(play->getThrust().y, 0.0f);
    EXPECT_TRUE(car()->isAccelerating());
    float previous = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        float v = play->getVelocity().y;
        if (carHeight() >= top()) break;
        ASSERT_GE(v, previous) << "the rise speeds up, frame " << frame;
        ASSERT_LE(v, steering::kMaxVelocity);
        previous = v;
    }
    runFrames(120);
    EXPECT_FLOAT_EQ(carHeight(), top());
    touch(false);
    EXPECT_FLOAT_EQ(play->getThrust().y, 0.0f);
    EXPECT_FALSE(car()->isAccelerating());
    runFrames(10);
    EXPECT_LT(carHeight(), top());
}

// Air runs down by its rate every second of a story run, battery only
// while the car rises; the HUD's gauges follow.
TEST_F(SteeringTest, AirDrainsAlwaysAndBatteryOnlyWhileRising) {
    ASSERT_NE(open(0), nullptr);
    float air = car()->getCurrentAirVolume();
    float battery = car()->getCurrentBatteryVolume();
    runFrames(6);
    EXPECT_NEAR(car()->getCurrentAirVolume(), air - car()->needAirInSeconds() * 6 * kFrame, 0.01f);
    EXPECT_FLOAT_EQ(car()->getCurrentBatteryVolume(), battery);
    touch(true);
    runFrames(6);
    EXPECT_NEAR(car()->getCurrentBatteryVolume(),
                battery - car()->needBatteryInSeconds() / car()->getMotorStrength() * 6 * kFrame, 0.01f);
}

// The endless run spends nothing.
TEST_F(SteeringTest, TheEndlessRunSpendsNoAirAndNoBattery) {
    ASSERT_NE(open(8), nullptr);
    float air = car()->getCurrentAirVolume();
    float battery = car()->getCurrentBatteryVolume();
    touch(true);
    runFrames(60);
    EXPECT_FLOAT_EQ(car()->getCurrentAirVolume(), air);
    EXPECT_FLOAT_EQ(car()->getCurrentBatteryVolume(), battery);
}

// A second finger while a rise is under way changes nothing; lifting
// either ends the rise.
TEST_F(SteeringTest, ASecondFingerNeitherStartsNorKeepsARise) {
    ASSERT_NE(open(8), nullptr);
    touch(true);
    float thrust = play->getThrust().y;
    touch(true);
    EXPECT_FLOAT_EQ(play->getThrust().y, thrust);
    touch(false);
    EXPECT_FLOAT_EQ(play->getThrust().y, 0.0f);
}

} // namespace
