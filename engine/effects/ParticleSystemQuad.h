#pragma once

#include "engine/effects/ParticleSystem.h"
#include "engine/render/QuadCommand.h"

#include <vector>

namespace engine {

// A particle system that draws each particle as a textured square of its
// size, turned by its rotation and tinted by its colour, all in one quad
// command (so systems sharing a texture and blend pair batch together).
class ParticleSystemQuad : public ParticleSystem {
public:
    // Null, with a log line, when the file is missing or holds no settings.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int count);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    ParticleSystemQuad() = default;

private:
    void buildQuads();

    std::vector<V3F_C4B_T2F_Quad> quads_;
    QuadCommand command_;
};

} // namespace engine
