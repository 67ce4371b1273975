/*
 * Turns the emitter's live particles into textured, coloured quads and submits them to the
 * renderer in one command. Every draw that passes its checks rebuilds the whole quad array, then
 * hands the command a pointer to that array, so building has to come before the command is set up.
 */
#include "engine/effects/ParticleSystemQuad.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    using Init = bool (ParticleSystemQuad::*)(const std::string&);
    return createWith(static_cast<Init>(&ParticleSystemQuad::initWithFile), plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    using Init = bool (ParticleSystemQuad::*)(int);
    return createWith(static_cast<Init>(&ParticleSystemQuad::initWithTotalParticles), count);
}

void ParticleSystemQuad::buildQuads() {
    const auto& particles = emitter_.particles();
    quads_.resize(particles.size());
    // The texture is used unchecked, so a caller must rule out null first.
    bool premultiply = getTexture()->hasPremultipliedAlpha();
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const Mat4 birthplaceToNode = birthplaceToNodeTransform();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        float alpha = p.color.a * static_cast<float>(displayedOpacity_) / 255.0f;
        // Opacity 128 and particle alpha 0.5 give alpha 0.251, stored as 64. With a premultiplied
        // texture a red of 1.0 is then stored as 64 too; otherwise it stays 255.
        float weight = premultiply ? alpha : 1.0f;
        Color4B color(byte(p.color.r * weight), byte(p.color.g * weight), byte(p.color.b * weight), byte(alpha));

        Vec2 centre = drawnPosition(p, birthplaceToNode);
        float half = p.size / 2.0f;
        // Rotation is clockwise in degrees, like a node's.
        float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        auto corner = [&](float x, float y) {
            // The offset is turned before the centre is added, so a particle spins about its own
            // middle.
            Vec2 c = centre + Vec2(x, y).rotated(radians);
            return Vertex3F{c.x, c.y, 0.0f};
        };
        V3F_C4B_T2F_Quad& q = quads_[i];
        // Texture v grows downwards while node y grows upwards, hence 0 at the top corners.
        q.tl = {corner(-half, half), color, {0.0f, 0.0f}};
        q.bl = {corner(-half, -half), color, {0.0f, 1.0f}};
        q.tr = {corner(half, half), color, {1.0f, 0.0f}};
        q.br = {corner(half, -half), color, {1.0f, 1.0f}};
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // Guards buildQuads(), which dereferences the texture; an empty system adds no command.
    if (!getTexture() || emitter_.particles().empty()) return;
    GLProgramState* state =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    if (!state) return;
    buildQuads();
    command_.init(globalZOrder_, getTexture()->getName(), state, getBlendFunc(), quads_.data(), quads_.size(),
                  transform);
    renderer->addCommand(&command_);
}

} // namespace engine
