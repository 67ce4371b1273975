#include "play/SteeringRules.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const engine::Vec2 kGravity{0.0f, -7.0f};
const engine::Vec2 kRise{0.0f, 15.0f};
const engine::Vec2 kNone{0.0f, 0.0f};

TEST(SteeringRulesTest, SpeedStepsCountWholeFivesAboveTheStartSpeed) {
    const struct {
        float speed;
        int step;
    } cases[] = {{200.0f, 0}, {150.0f, 0}, {204.9f, 0}, {205.0f, 1}, {223.7f, 4}, {300.0f, 20}};
    for (const auto& c : cases) EXPECT_EQ(steering::speedStep(c.speed, 200.0f), c.step) << c.speed;
}

// The four cases of rising and falling: the stronger pull whenever the
// motion runs against the wanted direction.
TEST(SteeringRulesTest, AccelerationByRisingAndFalling) {
    const float hold = 0.5f;
    const int step = 4;
    const struct {
        engine::Vec2 thrust;
        bool falling;
        float expected;
    } cases[] = {
        {kRise, true, -7.0f + 45.0f + hold * (0.5f * 4 + 5.0f)},
        {kRise, false, -7.0f + 30.0f + hold * (0.25f * 4 + 2.5f)},
        {kNone, true, -14.0f + hold * (0.25f * 4 + 2.5f)},
        {kNone, false, -21.0f + hold * (0.5f * 4 + 5.0f)},
    };
    for (const auto& c : cases) {
        engine::Vec2 a = steering::acceleration(kGravity, c.thrust, c.falling, hold, step);
        EXPECT_FLOAT_EQ(a.y, c.expected) << "rising " << (c.thrust.y > 0) << " falling " << c.falling;
        EXPECT_FLOAT_EQ(a.x, 0.0f);
    }
}

// The first held frame from rest adds (2 x 15 - 7 + dt x 2.5) x dt.
TEST(SteeringRulesTest, AHeldTouchFromRestAndTheClamps) {
    float first = steering::acceleration(kGravity, kRise, false, kFrame, 0).y * kFrame;
    EXPECT_FLOAT_EQ(first, (2 * 15.0f - 7.0f + kFrame * 2.5f) * kFrame);

    const struct {
        float velocity;
        bool turbo;
        float clamped;
    } cases[] = {{12.0f, false, 10.0f}, {-12.0f, false, -10.0f}, {4.0f, false, 4.0f},
                 {4.0f, true, 1.0f},   {-0.5f, true, -0.5f},    {-3.0f, true, -1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(steering::clampVelocity(c.velocity, c.turbo), c.clamped);
}

// A car on the floor at 300 loses 30 % a second down to 100 and regains
// nothing there; off the border the motor brings it back to the top speed.
TEST(SteeringRulesTest, BorderFrictionAndTheMotorsRegain) {
    float speed = 300.0f;
    int frames = 0;
    while (speed > 100.0f && frames < 1000) {
        speed = steering::borderFriction(speed, kFrame);
        speed = steering::regainedSpeed(speed, 300.0f, 10.0f, false, kFrame);
        ++frames;
    }
    EXPECT_FLOAT_EQ(speed, 100.0f);
    // 300 x 0.995^n reaches 100 after ln 3 / -ln 0.995 frames.
    EXPECT_EQ(frames, 220);

    const struct {
        float speed;
        bool between;
        float expected;
    } regain[] = {
        {100.0f, false, 100.0f},                 // on a border: only below 100
        {90.0f, false, 90.0f + 10.0f * kFrame},  // below 100 it regains there too
        {100.0f, true, 100.0f + 10.0f * kFrame}, // between the borders
        {299.99f, true, 300.0f},                 // never past the top speed
        {300.0f, true, 300.0f},
    };
    for (const auto& c : regain) {
        EXPECT_FLOAT_EQ(steering::regainedSpeed(c.speed, 300.0f, 10.0f, c.between, kFrame), c.expected) << c.speed;
    }
    EXPECT_FLOAT_EQ(steering::borderFriction(80.0f, kFrame), 80.0f) << "nothing is lost at or below 100";
}

// Bad tuning never turns into an endless or reversed drain or a gauge of NaN.
TEST(SteeringRulesTest, BatteryRateAndGaugesStayFiniteOnBadTuning) {
    const struct {
        float strength;
        float perSecond;
    } rates[] = {{2.0f, 222.5f}, {1.0f, 445.0f}, {0.0f, 445.0f}, {-3.0f, 445.0f}};
    for (const auto& c : rates) EXPECT_FLOAT_EQ(steering::batteryPerSecond(445.0f, c.strength), c.perSecond);
    EXPECT_FLOAT_EQ(steering::percentOf(50.0f, 200.0f), 25.0f);
    EXPECT_FLOAT_EQ(steering::percentOf(50.0f, 0.0f), 0.0f);
}

} // namespace
