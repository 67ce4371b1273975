/*
 * Turns the dictionary of a particle file into a ParticleConfig. All numbers pass through
 * checkedNumber; the helpers above it differ in the range they allow and the type they convert to.
 * A bad or absent value affects its own field alone, so reading goes on to the end and returns a
 * usable configuration without reporting failure to the caller.
 */
#include "engine/effects/ParticleConfigReader.h"

#include "engine/base/Log.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Every number of the file passes here: a value that is not finite or does not
// fit its field keeps the field's default, with a log line, so no conversion
// below can overflow.
double checkedNumber(const ValueMap& map, const char* key, double fallback, double low, double high) {
    auto it = map.find(key);
    if (it == map.end()) return fallback;
    const double value = it->second.asDouble();
    // Both bounds are inclusive, so a type's own limits pass. NaN and infinity go to the fallback.
    if (std::isfinite(value) && value >= low && value <= high) return value;
    log("particles: \"%s\" of %g is out of range [%g, %g]; %g used", key, value, low, high, fallback);
    return fallback;
}

// The cast comes after the range check because converting an out-of-range double to an integer is
// undefined. Limits of types up to 32 bits are exact as doubles; a 64-bit maximum would round up
// past its range. For uint32_t, -1 keeps the fallback and 771.9 becomes 771.
template <typename Integer>
Integer integer(const ValueMap& map, const char* key, Integer fallback) {
    // Fractions are cut toward zero as the engine always did.
    return static_cast<Integer>(checkedNumber(map, key, static_cast<double>(fallback),
                                              static_cast<double>(std::numeric_limits<Integer>::min()),
                                              static_cast<double>(std::numeric_limits<Integer>::max())));
}

// A count too large is clamped rather than dropped: the file still gets as
// many particles as can be drawn.
int particleCount(const ValueMap& map) {
    // The upper bound is the largest double so that a huge count reaches the clamp below: 20000
    // becomes 10922, while -5 fails the check and becomes 0.
    const double asked = checkedNumber(map, "maxParticles", 0.0, 0.0, std::numeric_limits<double>::max());
    if (asked <= ParticleEmitter::MAX_PARTICLES) return static_cast<int>(asked);
    log("particles: \"maxParticles\" of %g clamped to %d", asked, ParticleEmitter::MAX_PARTICLES);
    return ParticleEmitter::MAX_PARTICLES;
}

} // namespace

float particleNumber(const ValueMap& map, const char* key, float fallback) {
    // The low bound is the negated maximum, since numeric_limits<float>::min() is the smallest
    // positive normal value and would reject zero and negatives.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(checkedNumber(map, key, fallback, -largest, largest));
}

namespace {

// The prefix "startColor" reads "startColorRed" and so on, each channel with its own fallback.
// Channels are not limited to 0-1 here; the emitter clamps them after adding the variance.
Color4F color(const ValueMap& map, const char* prefix, const Color4F& fallback) {
    std::string p(prefix);
    return Color4F(particleNumber(map, (p + "Red").c_str(), fallback.r),
                   particleNumber(map, (p + "Green").c_str(), fallback.g),
                   particleNumber(map, (p + "Blue").c_str(), fallback.b),
                   particleNumber(map, (p + "Alpha").c_str(), fallback.a));
}

} // namespace

// Leaves sourcePosition at its default: ParticleSystem applies the file's source position to the
// node, and setting it here as well would offset gravity particles twice.
ParticleConfig particleConfigFromValueMap(const ValueMap& d) {
    ParticleConfig c;
    c.maxParticles = particleCount(d);
    c.duration = particleNumber(d, "duration", c.duration);
    c.emissionRate = particleNumber(d, "emissionRate", 0.0f);
    // Only 1 selects radius mode; an absent key or another number means gravity.
    c.mode = integer(d, "emitterType", 0) == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
    c.angle = particleNumber(d, "angle", 0.0f);
    c.angleVariance = particleNumber(d, "angleVariance", 0.0f);
    c.life = particleNumber(d, "particleLifespan", 0.0f);
    c.lifeVariance = particleNumber(d, "particleLifespanVariance", 0.0f);
    c.startColor = color(d, "startColor", c.startColor);
    c.startColorVariance = color(d, "startColorVariance", c.startColorVariance);
    c.endColor = color(d, "finishColor", c.endColor);
    c.endColorVariance = color(d, "finishColorVariance", c.endColorVariance);
    c.startSize = particleNumber(d, "startParticleSize", 0.0f);
    c.startSizeVariance = particleNumber(d, "startParticleSizeVariance", 0.0f);
    // Without this key the marker SAME_AS_START stays, so particles keep their birth size.
    c.endSize = particleNumber(d, "finishParticleSize", c.endSize);
    c.endSizeVariance = particleNumber(d, "finishParticleSizeVariance", 0.0f);
    c.startSpin = particleNumber(d, "rotationStart", 0.0f);
    c.startSpinVariance = particleNumber(d, "rotationStartVariance", 0.0f);
    c.endSpin = particleNumber(d, "rotationEnd", 0.0f);
    c.endSpinVariance = particleNumber(d, "rotationEndVariance", 0.0f);
    c.positionVariance =
        Vec2(particleNumber(d, "sourcePositionVariancex", 0.0f), particleNumber(d, "sourcePositionVariancey", 0.0f));

    // The settings of both modes are read whatever the mode is; the emitter uses the set that
    // matches its mode.
    c.gravity = Vec2(particleNumber(d, "gravityx", 0.0f), particleNumber(d, "gravityy", 0.0f));
    c.speed = particleNumber(d, "speed", 0.0f);
    c.speedVariance = particleNumber(d, "speedVariance", 0.0f);
    c.radialAccel = particleNumber(d, "radialAcceleration", 0.0f);
    c.radialAccelVariance = particleNumber(d, "radialAccelVariance", 0.0f);
    c.tangentialAccel = particleNumber(d, "tangentialAcceleration", 0.0f);
    c.tangentialAccelVariance = particleNumber(d, "tangentialAccelVariance", 0.0f);
    c.rotationIsDir = particleNumber(d, "rotationIsDir", 0.0f) != 0.0f;

    // The radius runs from the file's maximum at birth to its minimum at the end of life.
    c.startRadius = particleNumber(d, "maxRadius", 0.0f);
    c.startRadiusVariance = particleNumber(d, "maxRadiusVariance", 0.0f);
    c.endRadius = particleNumber(d, "minRadius", 0.0f);
    c.endRadiusVariance = particleNumber(d, "minRadiusVariance", 0.0f);
    c.rotatePerSecond = particleNumber(d, "rotatePerSecond", 0.0f);
    c.rotatePerSecondVariance = particleNumber(d, "rotatePerSecondVariance", 0.0f);

    c.blendSource = integer(d, "blendFuncSource", c.blendSource);
    c.blendDestination = integer(d, "blendFuncDestination", c.blendDestination);
    auto texture = d.find("textureFileName");
    if (texture != d.end()) c.textureFile = texture->second.asString();
    return c;
}

} // namespace engine
