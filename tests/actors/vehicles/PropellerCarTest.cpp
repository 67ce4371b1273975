/*
 * Flies the propeller car for fixed numbers of frames and compares its position, speed, tilt and
 * part poses with values worked out by hand. In most flight cases flyingAt builds the car,
 * switches it on and places it, and fly then calls update directly, so no director is involved.
 * The tap case goes through runFrames instead, because there the fades decide when flight starts.
 * A fresh activation climbs, and revertMovingDirection turns it round.
 */
#include "tests/actors/vehicles/VehicleFixture.h"

#include "actors/PropellerCarAsset.h"

#include <gtest/gtest.h>

namespace actors::testing {
namespace {

class PropellerCarTest : public VehicleFixture {};

struct FlightCase {
    const char* what;
    float startY;
    bool diving;  // one tap before the flight
    int frames;
    float y;
    float verticalSpeed;
    float tilt;
};

TEST_F(PropellerCarTest, FlightAcceleratesTiltsAndStaysBetweenFloorAndCeiling) {
    // 800 points per second squared, at most 600 per second; 75 degrees per
    // second of turn in open water, clamped to 15 only at the next frame's
    // start; at a limit the speed stops and the tilt levels toward 0 without
    // crossing it.
    const FlightCase cases[] = {
        {"one frame up", 300, false, 1, 300.0f + 800.0f / 3600.0f, 800.0f / 60.0f, -1.25f},
        {"twelve frames up", 300, false, 12, 300.0f + 800.0f / 3600.0f * 78.0f, 160.0f, -15.0f},
        {"past the clamp", 300, false, 20, 300.0f + 800.0f / 3600.0f * 210.0f, 800.0f / 3.0f, -16.25f},
        {"top speed", 100, false, 50, 100.0f + 800.0f / 3600.0f * 1035.0f + 600.0f * 5.0f / 60.0f, 600.0f,
         -16.25f},
        {"pressed to the ceiling", 540, false, 30, 545.0f, 0.0f, -2.5f},
        {"pressed to the floor", 61, true, 30, 50.0f, 0.0f, 1.25f},
        {"one frame down", 300, true, 1, 300.0f - 800.0f / 3600.0f, -800.0f / 60.0f, 1.25f},
    };
    // Speed grows before the position moves, so n frames cover 800 / 3600 * n(n + 1) / 2 points:
    // 12 frames give the factor 78 and 20 give 210. Top speed is reached at frame 45 (factor
    // 1035), and the last 5 of the 50 frames add 600 / 60 = 10 points each. The tilt turns 75 / 60
    // = 1.25 degrees a frame, so frame 20 starts clamped at -15 and ends at -16.25.
    for (const FlightCase& c : cases) {
        PropellerCarAsset* car = flyingAt<PropellerCarAsset>("PropellerCar", c.startY);
        ASSERT_NE(car, nullptr);
        if (c.diving) car->revertMovingDirection();
        fly(car, c.frames);
        EXPECT_NEAR(car->getPositionY(), c.y, 1e-2) << c.what;
        EXPECT_NEAR(car->getVerticalSpeed(), c.verticalSpeed, 1e-2) << c.what;
        EXPECT_NEAR(car->getTilt(), c.tilt, 1e-3) << c.what;
        EXPECT_NEAR(car->getRotation(), c.tilt, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(car->getPositionX(), 300.0f) << c.what;
    }
}

TEST_F(PropellerCarTest, PartsTakeTheirPoseFromTheTilt) {
    struct PoseCase {
        float tilt;  // reached by this many frames of climbing
        int frames;
        float rider, body3, fan, body4;
        engine::Vec2 riderAt, body4At;
    };
    // The expected numbers fit k = (tilt + 15) / 30, held at 0 for tilts below -15: -3.75 gives
    // 11.25 / 30 = 0.375. The factor 0.625 is 1 - k, so the rider stands at 316 - 32 * 0.625 = 296
    // degrees.
    const PoseCase poses[] = {
        // Fully counterclockwise (k = 0): the full swing.
        {-16.25f, 20, 284.0f, 343.0f, -14.0f, 320.0f, {-32.0f, -3.0f}, {-22.0f, -17.0f}},
        // Half way (k = 0.375 at -3.75 degrees).
        {-3.75f, 3, 316.0f - 32.0f * 0.625f, 373.0f - 30.0f * 0.625f, 28.0f * 0.375f - 14.0f,
         380.0f - 60.0f * 0.625f, {-26.0f - 6.0f * 0.625f, 14.0f - 17.0f * 0.625f},
         {-23.0f + 0.625f, -5.0f - 12.0f * 0.625f}},
    };
    for (const PoseCase& pose : poses) {
        PropellerCarAsset* car = flyingAt<PropellerCarAsset>("PropellerCar", 300);
        ASSERT_NE(car, nullptr);
        fly(car, pose.frames);
        // Asserted first, since the poses below mean nothing if the climb ended at another tilt.
        ASSERT_NEAR(car->getTilt(), pose.tilt, 1e-3);
        EXPECT_NEAR(car->getRider()->getRotation(), pose.rider, 1e-3);
        EXPECT_NEAR(car->getBody(2)->getRotation(), pose.body3, 1e-3);
        EXPECT_NEAR(car->getFan()->getRotation(), pose.fan, 1e-3);
        EXPECT_NEAR(car->getBody(3)->getRotation(), pose.body4, 1e-3);
        EXPECT_NEAR(car->getRider()->getPositionX(), pose.riderAt.x, 1e-3);
        EXPECT_NEAR(car->getRider()->getPositionY(), pose.riderAt.y, 1e-3);
        EXPECT_NEAR(car->getBody(3)->getPositionX(), pose.body4At.x, 1e-3);
        EXPECT_NEAR(car->getBody(3)->getPositionY(), pose.body4At.y, 1e-3);
    }
}

TEST_F(PropellerCarTest, TapsFlipTheDirectionWithASoundAlsoBeforeTheFlightStarts) {
    PropellerCarAsset* car = makeVehicle<PropellerCarAsset>("PropellerCar");
    ASSERT_NE(car, nullptr);
    car->setActive(true);
    car->setPosition(engine::Vec2(300, 300));
    EXPECT_TRUE(car->isMovingUp());
    // The result is dropped so that sounds from before this point do not count in the comparison
    // after the tap.
    played();
    car->startTransformationAnim();
    runFrames(5);
    car->revertMovingDirection();  // still appearing
    EXPECT_FALSE(car->isMovingUp());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Propeller_Tap.mp3"});
    EXPECT_FLOAT_EQ(car->getPositionY(), 300.0f);
    // With the 5 frames before it this makes 45, past the 36 frames (0.6 s) the car's fades take.
    // The tap made while it was appearing still counts, so it goes down and tilts the positive
    // way.
    runFrames(40);  // fully shown: it dives
    EXPECT_LT(car->getPositionY(), 300.0f);
    EXPECT_GT(car->getTilt(), 0.0f);

    // A new activation climbs again from level.
    car->setActive(false);
    car->setActive(true);
    EXPECT_TRUE(car->isMovingUp());
    EXPECT_FLOAT_EQ(car->getTilt(), 0.0f);
    EXPECT_FLOAT_EQ(car->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(car->getVerticalSpeed(), 0.0f);
}

TEST_F(PropellerCarTest, TheFanSpinsAndCarriesTheBodyOnlyWhileOn) {
    PropellerCarAsset* car = makeVehicle<PropellerCarAsset>("PropellerCar");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(activeAnimation(car->getFan()), "");
    car->setActive(true);
    EXPECT_EQ(activeAnimation(car->getFan()), "anim");
    EXPECT_EQ(car->getFan()->getTags(), std::vector<std::string>{"Boat"});
    car->setActive(false);
    EXPECT_EQ(activeAnimation(car->getFan()), "");
}

TEST_F(PropellerCarTest, LimitsAreMeasuredFromTheAppendedOrigin) {
    // The layout is 640 points high, so a screen of 800 leaves (800 - 640) / 2 = 80 below it. The
    // ceiling then lies at 80 + 545 = 625, and a car placed above it at 700 must be brought down
    // to it.
    setScreen(960, 800);  // 80 points of extra height below and above the layout
    PropellerCarAsset* car = flyingAt<PropellerCarAsset>("PropellerCar", 700);
    ASSERT_NE(car, nullptr);
    ASSERT_FLOAT_EQ(car->getOrigin().y, 80.0f);
    fly(car, 60);
    EXPECT_FLOAT_EQ(car->getPositionY(), 80.0f + 545.0f);
}

} // namespace
} // namespace actors::testing
