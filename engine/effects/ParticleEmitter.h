#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Gravity mode pushes particles with speed and accelerations; radius mode
// spins them round the emitter while their radius changes.
enum class EmitterMode { GRAVITY = 0, RADIUS = 1 };

// What a particle file describes. Sizes, speeds and positions are in points,
// angles in degrees; each variance spreads its value by up to that much
// either way.
struct ParticleConfig {
    // A size, spin or radius end of SAME_AS_START keeps the start value.
    static constexpr float SAME_AS_START = -1.0f;
    static constexpr float FOREVER = -1.0f;

    int maxParticles = 0;
    float duration = FOREVER;
    // Per second; 0 means maxParticles over one lifespan.
    float emissionRate = 0.0f;
    EmitterMode mode = EmitterMode::GRAVITY;

    float angle = 0.0f, angleVariance = 0.0f;
    float life = 0.0f, lifeVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float endSize = SAME_AS_START, endSizeVariance = 0.0f;
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    Vec2 sourcePosition, positionVariance;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAccel = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVariance = 0.0f;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0.0f, startRadiusVariance = 0.0f;
    float endRadius = SAME_AS_START, endRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    // GL blend factors; the default suits premultiplied textures.
    uint32_t blendSource = 1;        // GL_ONE
    uint32_t blendDestination = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFile;

    float effectiveEmissionRate() const;
};

struct Particle {
    // Relative to the emitter at the moment the particle was born.
    Vec2 pos;
    // Where the emitter stood then, in whatever space the owner tracks it.
    Vec2 startPos;
    Color4F color, deltaColor;
    float size = 0.0f, deltaSize = 0.0f;
    float rotation = 0.0f, deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.0f, tangentialAccel = 0.0f;
    // Radius mode (radians).
    float angle = 0.0f, degreesPerSecond = 0.0f, radius = 0.0f, deltaRadius = 0.0f;
};

// The simulation of one particle system, free of nodes and GL so it can be
// stepped and inspected on its own. Its random draws come from its own seeded
// stream: runs repeat exactly and the C generator the game seeds is untouched.
class ParticleEmitter {
public:
    static constexpr uint32_t DEFAULT_SEED = 0x2545F491u;
    // The most live particles one system holds: what one draw batch takes. A
    // larger count is clamped to it with a log line.
    static constexpr int MAX_PARTICLES = 10922;

    explicit ParticleEmitter(const ParticleConfig& config = {}, uint32_t seed = DEFAULT_SEED);

    // Emits what is due, then ages and moves every particle. origin is the
    // emitter's current place, stored on the particles born in this step.
    void update(float dt, Vec2 origin);
    // Ends emission; live particles play out.
    void stop();
    // Starts emitting afresh and drops every live particle.
    void reset();
    bool isActive() const { return active_; }
    // Stopped and empty: nothing more will happen until a reset.
    bool isFinished() const { return !active_ && particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }
    // Drops particles beyond a smaller limit; clamped to 0..MAX_PARTICLES.
    void setMaxParticles(int count);
    void setSeed(uint32_t seed) { random_ = seed ? seed : DEFAULT_SEED; }

private:
    float random11();
    // The configured count (which callers may change in place), bounded.
    std::size_t capacity() const;
    void emit(Vec2 origin);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0.0f;
    float owed_ = 0.0f;
    uint32_t random_;
};

} // namespace engine
