/*
 * Assigns texture units while a draw call's vertices are gathered, then binds those textures with
 * a program that has enough samplers. A texture already gathered gets its earlier unit back, and
 * programs for several units are made on first use and kept by sampler count.
 */
#include "engine/render/BatchTextures.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Shaders.h"

#include <algorithm>

namespace engine {

BatchTextures::BatchTextures() = default;

BatchTextures::~BatchTextures() = default;

int BatchTextures::unitOf(unsigned textureName) {
    if (textureName == solidTexture_) {
        gathered_.solid = true;
        return SOLID;
    }
    for (std::size_t unit = 0; unit < gathered_.count; ++unit) {
        if (gathered_.names[unit] == textureName) return int(unit);
    }
    // The set stays unchanged here, so it still describes the vertices gathered so far.
    if (gathered_.count == MAX_UNITS) return -1;
    gathered_.names[gathered_.count] = textureName;
    return int(gathered_.count++);
}

void BatchTextures::apply(const Set& call, GLProgramState* oneTextureState) {
    if (call.count == 1 && !call.solid) {
        oneTextureState->apply(Mat4());
        GLStateCache::bindTexture2D(call.names[0]);
        return;
    }
    // Solid colours alone give count 0, raised to 1 sampler and slot 0; two textures give 2
    // samplers and slot 1.
    const std::size_t samplers = std::bit_ceil(std::max<std::size_t>(call.count, 1));
    RefPtr<GLProgramState>& state = programStates_[std::size_t(std::countr_zero(samplers))];
    if (!state) {
        const std::string fragment = positionTextureUnitColorFragmentShader(samplers);
        state = GLProgramState::create(
            GLProgram::createWithByteArrays(SHADER_POSITION_TEXTURE_UNIT_COLOR_VERT, fragment.c_str()));
    }
    if (state) state->apply(Mat4());
    for (std::size_t unit = 0; unit < call.count; ++unit) GLStateCache::bindTexture2DN(unsigned(unit), call.names[unit]);
}

} // namespace engine
