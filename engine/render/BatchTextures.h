#pragma once

#include "engine/base/RefPtr.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {

class GLProgramState;

// The textures one draw call of the renderer's batch samples, one per texture
// unit, and the program that samples them: each vertex carries the unit of
// its texture, so that sprites of separately loaded images and sheets share a
// draw call. Each texture is sampled as it would be alone, with the same
// coordinates and filtering; packing the images into an atlas instead would
// change the rounding of the coordinates and so the pixels drawn. Solid
// colours take no unit: their white texel is the program's own.
class BatchTextures {
public:
    // Every texture a call holds adds a texture read to each of its pixels
    // where the GPU runs both sides of a branch (a software rasteriser, older
    // mobile GPUs): two keep that cost low and still merge most runs.
    static constexpr std::size_t MAX_UNITS = 2;
    // The unit of solid colours' vertices.
    static constexpr uint8_t SOLID = MAX_UNITS;

    // The textures of one draw call, by unit, and whether it has solid colours.
    struct Set {
        std::array<unsigned, MAX_UNITS> names{};
        std::size_t count = 0;
        bool solid = false;
    };

    BatchTextures();
    ~BatchTextures();

    // The texture whose vertices are solid colours (the renderer's white texel).
    void setSolidTexture(unsigned textureName) { solidTexture_ = textureName; }
    // The texture's unit in the call being gathered (SOLID for the solid
    // texture), adding it when it is new; -1 when it is new and every unit is
    // taken.
    int unitOf(unsigned textureName);
    // The textures gathered for the call so far.
    const Set& gathered() const { return gathered_; }
    // Starts gathering the next call's textures.
    void clear() { gathered_ = Set(); }
    // Binds each texture of the call to its unit and applies the program of
    // as many samplers as it needs (the fewer, the cheaper each pixel): for
    // one texture and no solid colour, `oneTextureState` (the sprites' own
    // program), which needs no branch.
    void apply(const Set& call, GLProgramState* oneTextureState);

private:
    Set gathered_;
    unsigned solidTexture_ = 0;
    // By sampler count: 1, 2, 4 and so on up to MAX_UNITS.
    std::array<RefPtr<GLProgramState>, std::bit_width(MAX_UNITS)> programStates_;
};

} // namespace engine
