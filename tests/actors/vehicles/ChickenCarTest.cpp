/*
 * Checks the chicken car's cycle of falling, landing, running and leaping. The fixture puts an
 * active car into the water and fly() advances it, by default in frames of 1/60 s. Each frame
 * moves the car by the speed it already had and then lets gravity change that speed, and the
 * expected numbers rest on this order. The animation state decides what a touch does and whether
 * gravity acts, so the tests check state and motion together.
 */
#include "tests/actors/vehicles/VehicleFixture.h"

#include "actors/ChickenCarAsset.h"

#include "engine/effects/ParticleSystem.h"

#include <gtest/gtest.h>

namespace actors::testing {
namespace {

class ChickenCarTest : public VehicleFixture {
protected:
    // Dropped from mid-water onto the floor, landed and running.
    ChickenCarAsset* runningChicken() {
        // From 300 the fall to the floor at 120 takes about half a second (180 = 1600 / 2 * t * t
        // gives t = 0.47), so 60 frames leave time for the landing frames as well.
        ChickenCarAsset* chicken = flyingAt<ChickenCarAsset>("ChickenCar", 300);
        if (!chicken) return nullptr;
        fly(chicken, 60);
        EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kRun);
        // Empties the sound record, so a test starting from here sees only its own sounds.
        played();
        return chicken;
    }
};

TEST_F(ChickenCarTest, ItDropsLandsWithTheLandingFramesAndRunsOnTheFloor) {
    ChickenCarAsset* chicken = flyingAt<ChickenCarAsset>("ChickenCar", 300);
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kFly);
    EXPECT_TRUE(shows(chicken->getBodySprite(), "chicken-fly-01"));
    EXPECT_EQ(chicken->getHead()->getPosition(), engine::Vec2(2, 40));
    EXPECT_EQ(chicken->getFireParticles()->getPosition(), engine::Vec2(42, -18));
    played();

    chicken->startJump();  // no leap in open water
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kFly);
    fly(chicken, 1);
    // The first frame moves by the old speed, which is zero, so the height stays at 300 while the
    // speed becomes -26.7.
    EXPECT_FLOAT_EQ(chicken->getPositionY(), 300.0f);
    EXPECT_NEAR(chicken->getVerticalSpeed(), -1600.0f / 60.0f, 1e-3);

    while (chicken->getPositionY() >= 180.0f) fly(chicken, 1);
    // The landing begins in the air, once the car is below 180, which is 60 points above the
    // floor.
    EXPECT_TRUE(chicken->isNearFloor());
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kJumpDown);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Zombie_Jump_Down.mp3"});
    fly(chicken, 30);
    EXPECT_FLOAT_EQ(chicken->getPositionY(), 120.0f);
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kRun);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Zombie_Walk_Loop.wav"});
    // The floor does not stop the fall's speed, but running does not move it.
    const float speed = chicken->getVerticalSpeed();
    EXPECT_LT(speed, 0.0f);
    fly(chicken, 10);
    EXPECT_FLOAT_EQ(chicken->getVerticalSpeed(), speed);
    EXPECT_FLOAT_EQ(chicken->getPositionY(), 120.0f);
}

TEST_F(ChickenCarTest, ALeapCrouchesForFiveFramesThenTakesOffAtDoubleRate) {
    ChickenCarAsset* chicken = runningChicken();
    ASSERT_NE(chicken, nullptr);
    chicken->startJump();
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kJumpUp);
    EXPECT_FLOAT_EQ(chicken->getVerticalSpeed(), 1200.0f);
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Zombie_Jump.mp3"});
    EXPECT_TRUE(sounds->take().empty());

    fly(chicken, 2);
    chicken->startJump();  // a touch during the take-off does nothing
    // The index goes up by one per frame. A restarted leap would have set it back to 0.
    EXPECT_EQ(chicken->getFrameIndex(), 2u);
    EXPECT_TRUE(played().empty());
    fly(chicken, 3);
    EXPECT_FLOAT_EQ(chicken->getPositionY(), 120.0f) << "crouching";
    // Index 5 shows picture 06, as the pictures are numbered from 1.
    EXPECT_TRUE(shows(chicken->getBodySprite(), "chicken-jumpup-06"));
    fly(chicken, 1);  // two steps in one frame, then the take-off pass ends
    const float first = 1200.0f / 60.0f;
    const float second = (1200.0f - 1600.0f / 60.0f) / 60.0f;
    // The two steps add 20 and 19.56 points, which gives 159.56. The speed loses 26.67 in each and
    // ends at 1146.67.
    EXPECT_NEAR(chicken->getPositionY(), 120.0f + first + second, 1e-3);
    EXPECT_NEAR(chicken->getVerticalSpeed(), 1200.0f - 2.0f * 1600.0f / 60.0f, 1e-3);
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kFly);
    // Ten more frames bring the car to about 331, far above the landing height of 180.
    fly(chicken, 10);
    EXPECT_FALSE(chicken->isNearFloor());
}

TEST_F(ChickenCarTest, LiftingTheFingerCutsTheLeapShortButNotTheRun) {
    ChickenCarAsset* chicken = runningChicken();
    ASSERT_NE(chicken, nullptr);
    // Without a leap to cut short, lifting the finger leaves gravity as it is.
    chicken->endJump();
    EXPECT_FLOAT_EQ(chicken->getGravity(), -1600.0f);
    chicken->startJump();
    // Six frames cover the crouch and the take-off, so the finger is lifted two frames into the
    // flight, while the car still rises.
    fly(chicken, 8);
    chicken->endJump();
    EXPECT_FLOAT_EQ(chicken->getGravity(), -4000.0f);
    // Down again fast: the landing frames still start below 180.
    while (!chicken->isNearFloor()) fly(chicken, 1);
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kJumpDown);
    EXPECT_FLOAT_EQ(chicken->getGravity(), -4000.0f);
    // A touch during the landing frames leaps again, at the normal gravity.
    chicken->startJump();
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kJumpUp);
    EXPECT_FLOAT_EQ(chicken->getGravity(), -1600.0f);
}

TEST_F(ChickenCarTest, TheCeilingStopsTheRise) {
    ChickenCarAsset* chicken = flyingAt<ChickenCarAsset>("ChickenCar", 515);
    ASSERT_NE(chicken, nullptr);
    fly(chicken, 1);
    // Puts the car above the limit by hand. Its small fall of 0.44 points in the next frame would
    // leave it near 529.6, so it is the ceiling that brings it to 520.
    chicken->setPosition(engine::Vec2(300, 530));
    fly(chicken, 1);
    EXPECT_FLOAT_EQ(chicken->getPositionY(), 520.0f);
    // The speed is exactly zero, so gravity has left no trace in the frame that met the ceiling.
    EXPECT_FLOAT_EQ(chicken->getVerticalSpeed(), 0.0f);
}

TEST_F(ChickenCarTest, BurstBubblesStayInTheWaterAndDriftOffWithTheWorld) {
    ChickenCarAsset* chicken = flyingAt<ChickenCarAsset>("ChickenCar", 300);
    ASSERT_NE(chicken, nullptr);
    LevelSprite* bubbles = chicken->getBubbles1();
    // Remembered before the frames run, to show that the second bubble sprite is not moved while
    // hidden.
    const engine::Vec2 hidden = chicken->getBubbles2()->getPosition();
    bubbles->setVisible(true);
    bubbles->setPosition(engine::Vec2());
    fly(chicken, 2);  // the chicken falls 26.7/60 points in the second frame
    // The position is relative to the chicken. The world carries the bubble 5 points left per
    // frame, and the 0.44 points the chicken falls appear as a rise of the bubble.
    EXPECT_NEAR(bubbles->getPositionX(), -10.0f, 1e-3);
    EXPECT_NEAR(bubbles->getPositionY(), 1600.0f / 3600.0f, 1e-3);
    EXPECT_EQ(chicken->getBubbles2()->getPosition(), hidden) << "a hidden bubble stays";
}

TEST_F(ChickenCarTest, SwitchingOffStopsTheRunSoundAndTheFire) {
    ChickenCarAsset* chicken = runningChicken();
    ASSERT_NE(chicken, nullptr);
    // The fire is started first, otherwise finding it inactive afterwards would prove nothing.
    chicken->getFireParticles()->resetSystem();
    chicken->setActive(false);
    // The loop's id is gone: the next start plays a new loop.
    played();
    SoundManager::getInstance()->playChickenRunSound();
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Zombie_Walk_Loop.wav"});
    EXPECT_FALSE(chicken->getFireParticles()->isActive());
    EXPECT_EQ(chicken->getAnimationState(), ChickenCarAsset::kNone);
    chicken->setActive(true);
    EXPECT_FLOAT_EQ(chicken->getGravity(), -1600.0f);
    EXPECT_FALSE(chicken->isNearFloor());
}

} // namespace
} // namespace actors::testing
