#include "engine/effects/ParticleConfigReader.h"

namespace engine {

namespace {

float number(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asFloat();
}

Color4F color(const ValueMap& map, const char* prefix, const Color4F& fallback) {
    std::string p(prefix);
    return Color4F(number(map, (p + "Red").c_str(), fallback.r), number(map, (p + "Green").c_str(), fallback.g),
                   number(map, (p + "Blue").c_str(), fallback.b), number(map, (p + "Alpha").c_str(), fallback.a));
}

} // namespace

ParticleConfig particleConfigFromValueMap(const ValueMap& d) {
    ParticleConfig c;
    c.maxParticles = static_cast<int>(number(d, "maxParticles", 0.0f));
    c.duration = number(d, "duration", c.duration);
    c.emissionRate = number(d, "emissionRate", 0.0f);
    c.mode = static_cast<int>(number(d, "emitterType", 0.0f)) == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
    c.angle = number(d, "angle", 0.0f);
    c.angleVariance = number(d, "angleVariance", 0.0f);
    c.life = number(d, "particleLifespan", 0.0f);
    c.lifeVariance = number(d, "particleLifespanVariance", 0.0f);
    c.startColor = color(d, "startColor", c.startColor);
    c.startColorVariance = color(d, "startColorVariance", c.startColorVariance);
    c.endColor = color(d, "finishColor", c.endColor);
    c.endColorVariance = color(d, "finishColorVariance", c.endColorVariance);
    c.startSize = number(d, "startParticleSize", 0.0f);
    c.startSizeVariance = number(d, "startParticleSizeVariance", 0.0f);
    c.endSize = number(d, "finishParticleSize", c.endSize);
    c.endSizeVariance = number(d, "finishParticleSizeVariance", 0.0f);
    c.startSpin = number(d, "rotationStart", 0.0f);
    c.startSpinVariance = number(d, "rotationStartVariance", 0.0f);
    c.endSpin = number(d, "rotationEnd", 0.0f);
    c.endSpinVariance = number(d, "rotationEndVariance", 0.0f);
    c.positionVariance = Vec2(number(d, "sourcePositionVariancex", 0.0f), number(d, "sourcePositionVariancey", 0.0f));

    c.gravity = Vec2(number(d, "gravityx", 0.0f), number(d, "gravityy", 0.0f));
    c.speed = number(d, "speed", 0.0f);
    c.speedVariance = number(d, "speedVariance", 0.0f);
    c.radialAccel = number(d, "radialAcceleration", 0.0f);
    c.radialAccelVariance = number(d, "radialAccelVariance", 0.0f);
    c.tangentialAccel = number(d, "tangentialAcceleration", 0.0f);
    c.tangentialAccelVariance = number(d, "tangentialAccelVariance", 0.0f);
    c.rotationIsDir = number(d, "rotationIsDir", 0.0f) != 0.0f;

    c.startRadius = number(d, "maxRadius", 0.0f);
    c.startRadiusVariance = number(d, "maxRadiusVariance", 0.0f);
    c.endRadius = number(d, "minRadius", 0.0f);
    c.endRadiusVariance = number(d, "minRadiusVariance", 0.0f);
    c.rotatePerSecond = number(d, "rotatePerSecond", 0.0f);
    c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance", 0.0f);

    c.blendSource = static_cast<uint32_t>(number(d, "blendFuncSource", static_cast<float>(c.blendSource)));
    c.blendDestination =
        static_cast<uint32_t>(number(d, "blendFuncDestination", static_cast<float>(c.blendDestination)));
    auto texture = d.find("textureFileName");
    if (texture != d.end()) c.textureFile = texture->second.asString();
    return c;
}

} // namespace engine
