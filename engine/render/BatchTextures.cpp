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
        solid_ = true;
        return SOLID;
    }
    for (std::size_t unit = 0; unit < count_; ++unit) {
        if (names_[unit] == textureName) return int(unit);
    }
    if (count_ == MAX_UNITS) return -1;
    names_[count_] = textureName;
    return int(count_++);
}

void BatchTextures::apply(GLProgramState* oneTextureState) {
    if (count_ == 1 && !solid_) {
        oneTextureState->apply(Mat4());
        GLStateCache::bindTexture2D(names_[0]);
        return;
    }
    const std::size_t samplers = std::bit_ceil(std::max<std::size_t>(count_, 1));
    RefPtr<GLProgramState>& state = programStates_[std::size_t(std::countr_zero(samplers))];
    if (!state) {
        const std::string fragment = positionTextureUnitColorFragmentShader(samplers);
        state = GLProgramState::create(
            GLProgram::createWithByteArrays(SHADER_POSITION_TEXTURE_UNIT_COLOR_VERT, fragment.c_str()));
    }
    if (state) state->apply(Mat4());
    for (std::size_t unit = 0; unit < count_; ++unit) GLStateCache::bindTexture2DN(unsigned(unit), names_[unit]);
}

} // namespace engine
