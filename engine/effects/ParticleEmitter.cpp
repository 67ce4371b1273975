/*
 * Simulates one set of particles. emit() draws a particle's start values and its changes per
 * second once, and advance() then applies those changes scaled by the time step; update() drives
 * both. Whole particles come out of elapsed time through owed_, which carries the fraction to the
 * next step. The random draws share one state, so adding or moving a draw in emit() changes the
 * particles that follow for a given seed.
 */
#include "engine/effects/ParticleEmitter.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

int boundedParticleCount(int count) {
    if (count > ParticleEmitter::MAX_PARTICLES) {
        log("particles: %d particles asked for, clamped to %d", count, ParticleEmitter::MAX_PARTICLES);
    }
    return std::clamp(count, 0, ParticleEmitter::MAX_PARTICLES);
}

} // namespace

// With no positive rate, 100 particles of life 2 give 50 per second, which keeps the system about
// full. With no life either, the rate is 0 and nothing is emitted.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate > 0.0f) return emissionRate;
    return life > 0.0f ? static_cast<float>(maxParticles) / life : 0.0f;
}

// A zero seed is replaced because xorshift never leaves zero: each draw would then be -1.
ParticleEmitter::ParticleEmitter(const ParticleConfig& config, uint32_t seed)
    : config_(config), random_(seed ? seed : DEFAULT_SEED) {
    config_.maxParticles = boundedParticleCount(config_.maxParticles);
    particles_.reserve(capacity());
}

std::size_t ParticleEmitter::capacity() const {
    return static_cast<std::size_t>(std::clamp(config_.maxParticles, 0, MAX_PARTICLES));
}

float ParticleEmitter::random11() {
    // xorshift32: tiny, and the same sequence on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2, so the
    // result runs from -1 to just under 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void ParticleEmitter::stop() {
    active_ = false;
    elapsed_ = config_.duration;
    owed_ = 0.0f;
}

void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0.0f;
    owed_ = 0.0f;
    particles_.clear();
}

void ParticleEmitter::setMaxParticles(int count) {
    config_.maxParticles = boundedParticleCount(count);
    // Cuts from the end of the list, which swap-remove leaves in no order of age.
    if (particles_.size() > capacity()) particles_.resize(capacity());
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (active_) {
        float rate = config_.effectiveEmissionRate();
        // A full system adds nothing to the debt, so waiting for room does not build up a burst.
        // At 50 per second a step of 0.03 adds 1.5: one particle is born and 0.5 is carried over.
        if (rate > 0.0f && particles_.size() < capacity()) {
            owed_ += dt * rate;
            while (owed_ >= 1.0f && particles_.size() < capacity()) {
                emit(origin);
                owed_ -= 1.0f;
            }
        }
        elapsed_ += dt;
        // Checked after emission, so the step that passes the duration still emits its share.
        if (config_.duration != ParticleConfig::FOREVER && elapsed_ > config_.duration) stop();
    }

    // Particles born above are aged by this step too. After a removal the index stays, because the
    // former last particle now sits there and has not been advanced yet.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            advance(p, dt);
            ++i;
        } else {
            // Order among particles does not matter; swap-remove keeps this linear.
            p = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
    p.pos = Vec2(c.sourcePosition.x + c.positionVariance.x * random11(),
                 c.sourcePosition.y + c.positionVariance.y * random11());
    p.startPos = origin;

    auto vary = [this](const Color4F& base, const Color4F& spread) {
        return Color4F(clamp01(base.r + spread.r * random11()), clamp01(base.g + spread.g * random11()),
                       clamp01(base.b + spread.b * random11()), clamp01(base.a + spread.a * random11()));
    };
    Color4F start = vary(c.startColor, c.startColorVariance);
    Color4F end = vary(c.endColor, c.endColorVariance);
    // A particle with no life left still needs finite deltas.
    float span = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.color = start;
    // Alpha going from 1 to 0 over a life of 2 gives -0.5 per second.
    p.deltaColor = Color4F((end.r - start.r) / span, (end.g - start.g) / span, (end.b - start.b) / span,
                           (end.a - start.a) / span);

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    p.size = startSize;
    // The marker is tested before any variance is added; when it is set, deltaSize stays 0.
    if (c.endSize != ParticleConfig::SAME_AS_START) {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * random11());
        p.deltaSize = (endSize - startSize) / span;
    }

    float startSpin = c.startSpin + c.startSpinVariance * random11();
    float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / span;

    float angle = radians(c.angle + c.angleVariance * random11());
    if (c.mode == EmitterMode::GRAVITY) {
        float speed = c.speed + c.speedVariance * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
        // The heading is taken once, at birth, and replaces the start spin: a direction of 90
        // degrees gives a rotation of -90. The spin change computed above still applies.
        if (c.rotationIsDir) p.rotation = -p.dir.angle() * 180.0f / std::numbers::pi_v<float>;
    } else {
        float startRadius = c.startRadius + c.startRadiusVariance * random11();
        p.radius = startRadius;
        if (c.endRadius != ParticleConfig::SAME_AS_START) {
            float endRadius = c.endRadius + c.endRadiusVariance * random11();
            p.deltaRadius = (endRadius - startRadius) / span;
        }
        p.angle = angle;
        // Holds radians per second despite its name, as advance() adds it to an angle in radians.
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
    }
    particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    // The mode is read from the live configuration. Changing it while particles are alive moves
    // them by fields that emit() left at zero for the other mode.
    if (config_.mode == EmitterMode::GRAVITY) {
        Vec2 radial = p.pos.normalized();
        // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position: from rest, gravity of -10 over 0.1 gives a velocity of
        // -1 and a move of -0.1.
        p.dir += acceleration * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Rebuilt from angle and radius each step, so the position set in emit() has no effect in
        // this mode. Angle 0 with radius 10 lies at (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace engine
