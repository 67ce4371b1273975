/*
 * Checks a single wave without water around it: its value at a point, what a step changes and when
 * it counts as dead. The wave is zero outside its ends; between them its height can be shaped by a
 * wave function and by a clamp towards the ends. The clamp needs a step first, since that computes
 * the centre and half width.
 */
#include "level/LevelWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace level::testing {
namespace {

float sineWave(float x) { return std::sin(x); }

TEST(LevelWaveTest, ANewWaveIsAFlatUnitStepUpToItsRightEnd) {
    LevelWave wave;
    wave.height = 2.0f;
    EXPECT_EQ(wave.right, 1000.0f);
    EXPECT_FLOAT_EQ(wave.valueAt(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(wave.valueAt(1000.0f), 2.0f);
    EXPECT_EQ(wave.valueAt(-0.5f), 0.0f);
    EXPECT_EQ(wave.valueAt(1000.5f), 0.0f);
    EXPECT_EQ(wave.valueAt(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(LevelWaveTest, StepsMovePhaseAndEndsAndDecayTheHeight) {
    LevelWave wave;
    wave.setWaveBlock(sineWave);
    wave.setDecayBlock(LevelWave::sinEaseOut);
    wave.wavelength = 20.0f;
    wave.height = wave.startHeight = 10.0f;
    wave.phaseSpeed = 0.5f;
    wave.horizontalSpeed = 3.0f;
    wave.left = 0.0f;
    wave.right = 100.0f;
    wave.decaySteps = 4;

    wave.step(); // decays from step 0: full height
    EXPECT_FLOAT_EQ(wave.height, 10.0f);
    EXPECT_EQ(wave.stepCount, 1);
    EXPECT_FLOAT_EQ(wave.phase, 0.5f);
    EXPECT_FLOAT_EQ(wave.left, 3.0f);
    EXPECT_FLOAT_EQ(wave.halfWidth, 50.0f);
    EXPECT_FLOAT_EQ(wave.centre, 53.0f);
    wave.step();
    // The second step decays from step 1 of 4: 10 - 10 * sin(22.5 degrees), about 6.17.
    EXPECT_NEAR(wave.height, 10.0f - 10.0f * std::sin(0.25 * std::numbers::pi / 2), 1e-5);
    // Two steps have moved the left end to 6 and the phase to 1, so the argument is 8 / 20 = 0.4.
    EXPECT_NEAR(wave.valueAt(13.0f), wave.height * std::sin((13.0f - 6.0f + 1.0f) / 20.0f), 1e-5);
    EXPECT_FALSE(wave.isDead(100.0f));
    wave.step();
    wave.step();
    EXPECT_TRUE(wave.isDead(100.0f)) << "the decay has run its steps";
    EXPECT_EQ(wave.getDecayBlock(), &LevelWave::sinEaseOut);
}

TEST(LevelWaveTest, TheClampTapersTowardsTheEndsByWholeDistances) {
    LevelWave wave;
    wave.setClampBlock(LevelWave::sinEaseInOut);
    wave.height = 8.0f;
    wave.left = 0.0f;
    wave.right = 40.0f;
    wave.step(); // halfWidth 20, centre 20
    for (float x : {20.0f, 25.7f, 30.0f, 39.0f, 5.0f}) {
        // The distance loses its fraction: 25.7 counts as 5 from the centre and gives 8 * (1 +
        // cos(45 degrees)) / 2, about 6.83.
        const double d = std::trunc(std::fabs(x - 20.0f));
        EXPECT_NEAR(wave.valueAt(x), 8.0 * (1.0 + std::cos(std::numbers::pi * d / 20.0)) / 2.0, 1e-5) << x;
    }
    EXPECT_NEAR(wave.valueAt(40.0f), 0.0f, 1e-5);
}

TEST(LevelWaveTest, AWaveDiesWhenItHasTravelledOutOfTheWater) {
    struct Case {
        float left, right, speed;
        bool dead;
    };
    // A wave wholly outside the water from 0 to 100 is dead unless it moves back towards it, so a
    // standing one is dead too.
    const Case cases[] = {
        {-10, 0, -1, true}, {-10, 0, 0, true}, {-10, 0, 1, false}, {-10, 1, -1, false},
        {100, 110, 1, true}, {100, 110, 0, true}, {100, 110, -1, false}, {99, 110, 1, false},
    };
    for (const Case& c : cases) {
        LevelWave wave;
        wave.left = c.left;
        wave.right = c.right;
        wave.horizontalSpeed = c.speed;
        EXPECT_EQ(wave.isDead(100.0f), c.dead) << c.left << ".." << c.right << " speed " << c.speed;
    }
}

} // namespace
} // namespace level::testing
