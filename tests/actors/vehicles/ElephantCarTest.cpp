/*
 * Checks the flying elephant: its fall and taps, the crash sounds at floor and ceiling, and the
 * passes of its body animation. As the vehicle moves by its old speed before gravity acts, the
 * expected heights lag one frame behind the speeds. A crash sound disarms itself until the
 * elephant has moved far enough from the edge, so resting there is quiet. Flap and meal are single
 * passes that return to the fly loop, and the state decides whether a new one may begin.
 */
#include "tests/actors/vehicles/VehicleFixture.h"

#include "actors/ElephantCarAsset.h"
#include "level/physics/LevelBodyShape.h"

#include "engine/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace actors::testing {
namespace {

class ElephantCarTest : public VehicleFixture {
protected:
    ElephantCarAsset* elephantAt(float y) { return flyingAt<ElephantCarAsset>("ElephantCar", y); }

    // Reading the sounds empties the record, so each call counts the crashes since the last
    // reading and throws away the other sounds with them.
    int crashes() {
        const std::vector<std::string> files = played();
        return static_cast<int>(std::count(files.begin(), files.end(), "Sounds/Elephant_Crash.mp3"));
    }
};

TEST_F(ElephantCarTest, ItFallsUnderItsGravityToTheFloorAndCrashesOncePerLanding) {
    ElephantCarAsset* elephant = elephantAt(540);
    ASSERT_NE(elephant, nullptr);
    played();
    // It moves by the speed it had, then gravity adds 1500 per second squared down.
    fly(elephant, 1);
    EXPECT_FLOAT_EQ(elephant->getPositionY(), 540.0f);
    EXPECT_FLOAT_EQ(elephant->getVerticalSpeed(), -25.0f);
    fly(elephant, 1);
    EXPECT_NEAR(elephant->getPositionY(), 540.0f - 25.0f / 60.0f, 1e-4);
    // Gravity takes 25 off the speed per frame, so the limit of 800 is reached after 32 frames.
    fly(elephant, 40);  // never faster than 800 down
    EXPECT_FLOAT_EQ(elephant->getVerticalSpeed(), -800.0f);
    // The elephant is near 200 here and falls 13.3 points a frame, so it lands within the loop.
    // Checking every frame shows that it is never seen below the floor, not even on impact.
    for (int frame = 0; frame < 60; ++frame) {
        fly(elephant, 1);
        EXPECT_GE(elephant->getPositionY(), 80.0f);
    }
    EXPECT_FLOAT_EQ(elephant->getPositionY(), 80.0f);
    EXPECT_EQ(crashes(), 1);
    EXPECT_FALSE(elephant->isCrashArmed());

    // Resting on the floor is quiet; a climb above 110 re-arms the crash.
    fly(elephant, 60);
    EXPECT_EQ(crashes(), 0);
    elephant->moveUp();
    // A tap from rest gives a speed near 800; three frames of it lift the elephant by about 38
    // points, from 80 to about 118, just past the re-arming height.
    fly(elephant, 3);
    EXPECT_GT(elephant->getPositionY(), 110.0f);
    EXPECT_TRUE(elephant->isCrashArmed());
    // The leap peaks near 290, well below the ceiling, so the one crash counted is the landing.
    fly(elephant, 90);
    EXPECT_EQ(crashes(), 1);
}

TEST_F(ElephantCarTest, TheCeilingStopsTheClimbWithItsOwnCrash) {
    ElephantCarAsset* elephant = elephantAt(530);
    ASSERT_NE(elephant, nullptr);
    played();
    elephant->moveUp();
    // The first frame adds 13.3 points and reaches 543.3; the second would pass 545 and is held
    // there.
    fly(elephant, 3);
    EXPECT_FLOAT_EQ(elephant->getPositionY(), 545.0f);
    EXPECT_EQ(crashes(), 1);
    elephant->moveUp();
    fly(elephant, 2);
    EXPECT_EQ(crashes(), 0) << "not re-armed until below 515";
}

TEST_F(ElephantCarTest, TapsFlapUpToEightHundredWithTheirSoundAndFrames) {
    ElephantCarAsset* elephant = elephantAt(400);
    ASSERT_NE(elephant, nullptr);
    // Forty frames are enough to reach the full falling speed and end near 87, just above the
    // floor at 80. A few frames more would land the elephant.
    fly(elephant, 40);
    ASSERT_FLOAT_EQ(elephant->getVerticalSpeed(), -800.0f);
    played();
    // Each tap adds 800 up to a limit of 800: from -800 to 0, then to 800, where the third tap
    // changes nothing.
    const float speeds[] = {0.0f, 800.0f, 800.0f};
    for (float speed : speeds) {
        elephant->moveUp();
        EXPECT_FLOAT_EQ(elephant->getVerticalSpeed(), speed);
        EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kJump);
        // Every tap starts the flap again at its first picture, even in the middle of another
        // flap.
        EXPECT_TRUE(shows(elephant->getBodySprite(), "elephant-jump-01"));
    }
    EXPECT_EQ(played(), std::vector<std::string>(3, "Sounds/Flying_Elephant_Tap_Wing.mp3"));
}

TEST_F(ElephantCarTest, PassesSpreadTheirFramesOverTheirTimeAndEndInTheFlyLoop) {
    constexpr float dt = 0.07f;  // the frame shares (0.2 s and 0.15 s) fall between updates
    ElephantCarAsset* elephant = elephantAt(400);
    ASSERT_NE(elephant, nullptr);
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kFly);
    EXPECT_TRUE(shows(elephant->getBodySprite(), "elephant-fly-01"));
    EXPECT_EQ(elephant->getHead()->getPosition(), engine::Vec2(10, 40));
    // Two updates make 0.14 s, less than either share; the third makes 0.21 s, more than both.
    fly(elephant, 2, dt);
    EXPECT_EQ(elephant->getFrameIndex(), 0u);
    fly(elephant, 1, dt);
    EXPECT_EQ(elephant->getFrameIndex(), 1u);
    EXPECT_TRUE(shows(elephant->getBodySprite(), "elephant-fly-02"));
    EXPECT_EQ(elephant->getHead()->getPosition(), engine::Vec2(12, 43));
    fly(elephant, 6, dt);  // the loop starts again
    EXPECT_EQ(elephant->getFrameIndex(), 0u);
    EXPECT_TRUE(shows(elephant->getBodySprite(), "elephant-fly-01"));

    elephant->moveUp();
    fly(elephant, 3, dt);
    EXPECT_EQ(elephant->getFrameIndex(), 1u);
    EXPECT_TRUE(shows(elephant->getBodySprite(), "elephant-jump-02"));
    // Six updates make 0.42 s, the first sum past the end of the flap.
    fly(elephant, 3, dt);  // the flap ends after this frame's fly check: the loop counts from the next
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kFly);
    fly(elephant, 2, dt);
    EXPECT_EQ(elephant->getFrameIndex(), 0u);
    fly(elephant, 1, dt);
    EXPECT_EQ(elephant->getFrameIndex(), 1u);

    elephant->startEatAnim();
    fly(elephant, 9, dt);  // the meal ends before the fly check, which already counts this frame
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kFly);
    // The frame that ended the meal counts, so two more make 0.21 s and the second picture is up.
    // After the flap the same two updates gave only 0.14 s.
    fly(elephant, 2, dt);
    EXPECT_EQ(elephant->getFrameIndex(), 1u);
}

TEST_F(ElephantCarTest, TheTrunkStartsAMealOnlyFromTheFlyLoopButAlwaysTheParticles) {
    ElephantCarAsset* elephant = elephantAt(400);
    ASSERT_NE(elephant, nullptr);
    elephant->moveUp();
    // The flap goes on, yet the particles start: the cue's two effects are independent.
    elephant->startEatAnim();
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kJump);
    EXPECT_TRUE(elephant->getEatParticles()->isActive());

    fly(elephant, 30);
    ASSERT_EQ(elephant->getAnimationState(), ElephantCarAsset::kFly);
    elephant->startEatAnim();
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kEat);
    EXPECT_TRUE(shows(elephant->getBodySprite(), "elephant-eat-01"));
    // A quarter of a second brings the second picture, so a restart would be seen as an index of
    // 0.
    fly(elephant, 15);
    ASSERT_EQ(elephant->getFrameIndex(), 1u);
    elephant->startEatAnim();  // a meal in progress is not restarted
    EXPECT_EQ(elephant->getFrameIndex(), 1u);
    fly(elephant, 30);
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kFly);
}

TEST_F(ElephantCarTest, ItsBodyHasTheTrunkShapeAndTheSuctionPointMovesWithIt) {
    ElephantCarAsset* elephant = elephantAt(400);
    ASSERT_NE(elephant, nullptr);
    // A set, because one shape can be made of several fixtures that share its id; fixtures without
    // a LevelBodyShape are skipped.
    std::set<int> shapes;
    for (b2Fixture* f = elephant->getBodySprite()->getBox2dBody()->GetFixtureList(); f; f = f->GetNext())
        if (LevelBodyShape* shape = LevelBodyShape::shapeForb2Fixture(f)) shapes.insert(shape->getShapeID());
    EXPECT_EQ(shapes, (std::set<int>{1, ElephantCarAsset::kTrunkShapeId}));
    // The suction point lies 100 right of and 30 below the elephant, here at (300, 400). The
    // second check repeats it after a fall, so a point computed only once would fail.
    EXPECT_EQ(elephant->getMagnetizePoint(), engine::Vec2(400, 370));
    fly(elephant, 10);
    EXPECT_EQ(elephant->getMagnetizePoint(), elephant->getPosition() + engine::Vec2(100, -30));
}

TEST_F(ElephantCarTest, SwitchingOffStopsEverythingAndSwitchingOnArmsTheCrashAgain) {
    ElephantCarAsset* elephant = elephantAt(100);
    ASSERT_NE(elephant, nullptr);
    // From 100 the elephant lands within 30 frames. It never climbs above 110, so the crash stays
    // disarmed.
    fly(elephant, 30);
    ASSERT_FALSE(elephant->isCrashArmed());
    // Tail and eating particles are both started so that the stop can be seen.
    elephant->getTailParticles()->resetSystem();
    elephant->startEatAnim();
    elephant->setActive(false);
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kNone);
    EXPECT_FALSE(elephant->getTailParticles()->isActive() || elephant->getEatParticles()->isActive());
    EXPECT_FALSE(elephant->getHead()->isVisible() || elephant->getBodySprite()->isVisible());
    elephant->setActive(true);
    // Activation arms the crash itself, with no need to climb first.
    EXPECT_TRUE(elephant->isCrashArmed());
    EXPECT_FLOAT_EQ(elephant->getVerticalSpeed(), 0.0f);
    EXPECT_EQ(elephant->getAnimationState(), ElephantCarAsset::kFly);
}

} // namespace
} // namespace actors::testing
