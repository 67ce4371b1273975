/*
 * Steps a particle emitter by hand, without scene or renderer, and checks how many particles live,
 * where they are and how they look. Each test fills a config, builds an emitter from it and calls
 * update with a time step and the emitter's position, then reads the particle list. Most steps are
 * 0.25 s, which binary floats hold exactly, so births and deaths fall on predictable steps.
 */
#include "engine/effects/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// A still emitter: particles are born at the source and only age.
ParticleConfig still(int maxParticles, float rate, float life) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.emissionRate = rate;
    c.life = life;
    return c;
}

// Takes equal steps with the emitter held at one origin; the step size matters, since births and
// deaths are settled once per update.
void run(ParticleEmitter& emitter, int steps, float dt, Vec2 origin = Vec2()) {
    for (int i = 0; i < steps; ++i) emitter.update(dt, origin);
}

TEST(ParticleEmitterTest, EmitsAtItsRateUpToItsCapacityAndReplacesTheDead) {
    struct Case {
        const char* name;
        ParticleConfig config;
        int steps;
        std::size_t alive;
    };
    // At 4 per second a 0.25 s step yields one birth. At 5 per second it yields 1.25, so the last
    // row reaches 5 after four steps because the fractions carry over; dropping them would leave
    // 4.
    const Case cases[] = {
        {"rate_4_for_1s", still(100, 4, 10), 4, 4},
        {"rate_4_for_2s", still(100, 4, 10), 8, 8},
        {"capped_by_capacity", still(5, 4, 10), 8, 5},
        // 4 per second living 1 s, newborns aging in their first step: 3 alive
        // after every step once the first ones have died.
        {"dead_are_replaced", still(100, 4, 1), 20, 3},
        // No rate given: capacity over lifespan, 10 / 2 s = 5 per second.
        {"rate_from_capacity_and_life", still(10, 0, 2), 4, 5},
    };
    for (const Case& c : cases) {
        ParticleEmitter emitter(c.config);
        run(emitter, c.steps, 0.25f);
        EXPECT_EQ(emitter.particles().size(), c.alive) << c.name;
    }
}

TEST(ParticleEmitterTest, StopEndsEmissionButLetsParticlesLiveOut) {
    ParticleEmitter emitter(still(100, 4, 1));
    // The two particles have 0.5 s and 0.75 s left after these steps, as a newborn ages in its
    // first step.
    run(emitter, 2, 0.25f);
    ASSERT_EQ(emitter.particles().size(), 2u);
    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    run(emitter, 1, 0.25f);
    EXPECT_EQ(emitter.particles().size(), 2u);
    // Finished means both stopped and empty, so a stopped emitter with living particles is not
    // there yet.
    EXPECT_FALSE(emitter.isFinished());
    // The older particle runs out in the first of these steps and the younger in the second.
    run(emitter, 2, 0.25f);
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_TRUE(emitter.isFinished());

    // A reset makes a finished emitter active again; the second one below shows that it also drops
    // living particles at once.
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 3, 0.25f);
    EXPECT_EQ(emitter.particles().size(), 3u);
    emitter.reset();
    EXPECT_TRUE(emitter.particles().empty());
}

TEST(ParticleEmitterTest, DurationStopsTheEmitter) {
    ParticleConfig c = still(100, 4, 10);
    c.duration = 1.0f;
    ParticleEmitter emitter(c);
    run(emitter, 4, 0.25f);
    // Exactly 1.0 s has passed, which does not yet count as over. The fifth step still emits its
    // particle before the emitter stops, hence 5 at the end and not 4.
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 4, 0.25f);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_EQ(emitter.particles().size(), 5u);
}

TEST(ParticleEmitterTest, GravityModeMovesByDirectionAndGravity) {
    ParticleConfig c = still(1, 1, 10);
    c.angle = 90;  // straight up
    c.speed = 100;
    c.gravity = Vec2(0, -100);
    ParticleEmitter emitter(c);
    emitter.update(1.0f, Vec2());  // born, then one second of flight
    ASSERT_EQ(emitter.particles().size(), 1u);
    // A reference, so the checks after the next update see the moved particle. With room for one
    // particle, no later birth can join it.
    const Particle& p = emitter.particles()[0];
    // Velocity after the step: 100 - 100 = 0; the position moved by the new velocity.
    EXPECT_NEAR(p.dir.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.dir.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.pos.y, 0.0f, 1e-3f);
    // Gravity takes the velocity from 0 to -50 in half a second, and the new velocity moves the
    // particle by -50 * 0.5 = -25.
    emitter.update(0.5f, Vec2());
    EXPECT_NEAR(p.dir.y, -50.0f, 1e-3f);
    EXPECT_NEAR(p.pos.y, -25.0f, 1e-3f);
}

TEST(ParticleEmitterTest, RadiusModeCirclesTheEmitterWhileTheRadiusShrinks) {
    ParticleConfig c = still(1, 1, 4);
    c.mode = EmitterMode::RADIUS;
    c.startRadius = 100;
    c.endRadius = 20;
    c.rotatePerSecond = 90;
    ParticleEmitter emitter(c);
    emitter.update(1.0f, Vec2());
    ASSERT_EQ(emitter.particles().size(), 1u);
    const Particle& p = emitter.particles()[0];
    // Four seconds from 100 to 20: 80 after one; a quarter turn from angle 0.
    EXPECT_NEAR(p.pos.length(), 80.0f, 1e-3f);
    EXPECT_NEAR(p.pos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.pos.y, -80.0f, 1e-3f);
    emitter.update(1.0f, Vec2());
    EXPECT_NEAR(p.pos.length(), 60.0f, 1e-3f);
    // After a half turn the particle is at +x, and after the quarter turn it was at -y, so angle 0
    // lies on the -x side of the emitter.
    EXPECT_NEAR(p.pos.x, 60.0f, 1e-3f);
}

TEST(ParticleEmitterTest, ColourAndSizeRunFromStartToEnd) {
    ParticleConfig c = still(1, 1, 2);
    c.startColor = Color4F(1, 0, 0, 1);
    c.endColor = Color4F(0, 0, 1, 0);
    c.startSize = 10;
    c.endSize = 30;
    ParticleEmitter emitter(c);
    // Half of the 2 s life is over, so each value is midway: size 10 + (30 - 10) / 2 = 20.
    emitter.update(1.0f, Vec2());
    const Particle& p = emitter.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 20.0f, 1e-4f);
}

TEST(ParticleEmitterTest, RecordsWhereTheEmitterStoodAtBirth) {
    ParticleEmitter emitter(still(10, 4, 10));
    // Each step births one particle, so the list order matches the two origins.
    emitter.update(0.25f, Vec2(5, 5));
    emitter.update(0.25f, Vec2(9, 1));
    ASSERT_EQ(emitter.particles().size(), 2u);
    EXPECT_EQ(emitter.particles()[0].startPos, Vec2(5, 5));
    EXPECT_EQ(emitter.particles()[1].startPos, Vec2(9, 1));
}

TEST(ParticleEmitterTest, VariancesDrawFromAStreamOfItsOwn) {
    ParticleConfig c = still(50, 50, 10);
    c.positionVariance = Vec2(20, 20);
    c.speed = 10;
    c.speedVariance = 5;
    c.angleVariance = 180;
    auto positions = [&c](uint32_t seed) {
        ParticleEmitter emitter(c, seed);
        emitter.update(1.0f, Vec2());
        std::vector<float> out;
        for (const Particle& p : emitter.particles()) out.push_back(p.pos.x);
        return out;
    };
    // Different global seeds around the same emitter seed must give equal positions, which fails
    // if the emitter draws from std::rand.
    std::srand(1);
    std::vector<float> first = positions(7);
    std::srand(99);
    EXPECT_EQ(positions(7), first);
    EXPECT_NE(positions(8), first);
    float spread = 0.0f;
    for (float x : first) spread = std::max(spread, std::fabs(x));
    EXPECT_GT(spread, 5.0f);
    // Position varies by up to 20, and one second at a speed of at most 10 + 5 adds up to 15 more.
    EXPECT_LE(spread, 20.0f + 15.0f);
}

} // namespace
} // namespace engine
