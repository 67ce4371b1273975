#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Sources of the built-in programs. Vertex shaders read a_position (0),
// a_color (1) and a_texCoord (2) and hand v_fragmentColor and v_texCoord to
// the fragment shader; textured fragment shaders sample u_texture. With MVP,
// the vertex shader multiplies by u_MVPMatrix (projection times model-view);
// without, by u_PMatrix (the projection alone).

// Position, texture and colour with u_MVPMatrix.
extern const char* const SHADER_POSITION_TEXTURE_COLOR_VERT;
// Position, texture and colour without the model-view: positions arrive
// already in design space (the renderer transforms quads on the CPU) and only
// u_PMatrix, the projection, is applied. Custom fragment shaders written for
// sprites pair with this one or with the MVP variant.
extern const char* const SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT;
extern const char* const SHADER_POSITION_TEXTURE_COLOR_FRAG;
// Discards fragments whose texture alpha is at most u_alphaValue.
extern const char* const SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG;
// The renderer's batch of several textures: the NO_MVP vertex shader that
// also hands on a_textureUnit (3), the unit of the vertex's texture, and a
// fragment shader of `units` samplers, u_textures, that samples the one at
// that unit and colours the texel as SHADER_POSITION_TEXTURE_COLOR_FRAG does;
// a unit of `units` or more stands for a white texel, sampled from nothing.
extern const char* const SHADER_POSITION_TEXTURE_UNIT_COLOR_VERT;
std::string positionTextureUnitColorFragmentShader(std::size_t units);
extern const char* const SHADER_POSITION_COLOR_VERT;
extern const char* const SHADER_POSITION_COLOR_NO_MVP_VERT;
extern const char* const SHADER_POSITION_COLOR_FRAG;

} // namespace engine
