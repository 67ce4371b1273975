/*
 * Holds the GLSL ES sources of the built-in programs as constants and generates one more, whose
 * sampler count is known only at run time. A vertex and a fragment source link only when their
 * varyings agree in name and type, so these are declared alike throughout. The two matrix variants
 * of a vertex shader differ in nothing but the uniform, so either can feed the same fragment
 * shader.
 */
#include "engine/render/Shaders.h"

#include <string>

namespace engine {

// The fragment shaders carry their own precision: GLES2 has no default for floats there.

const char* const SHADER_POSITION_TEXTURE_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const SHADER_POSITION_TEXTURE_COLOR_FRAG = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The test reads the texture's own alpha, before the vertex colour is multiplied in, so fading by
// vertex colour does not change which fragments survive. At u_alphaValue 0 only fully transparent
// texels go; at 1 every fragment does.
const char* const SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaValue) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// The unit travels as a float because GLES2 has neither integer attributes nor flat varyings. It
// is interpolated, so all vertices of a triangle must carry the same unit.
const char* const SHADER_POSITION_TEXTURE_UNIT_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_textureUnit;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_textureUnit;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_textureUnit = a_textureUnit;
}
)";

std::string positionTextureUnitColorFragmentShader(std::size_t units) {
    std::string source = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_textureUnit;
uniform sampler2D u_textures[)" + std::to_string(units) + R"(];
void main() {
    lowp vec4 texel = vec4(1.0);
)";
    // GLES2 indexes sampler arrays by constants only.
    for (std::size_t unit = 0; unit < units; ++unit) {
        const std::string i = std::to_string(unit);
        // Thresholds lie halfway between units, so a slightly inexact interpolated value still
        // picks its own. Only upper bounds are tested, which works because the branches ascend.
        source += std::string(unit == 0 ? "    if" : "    else if") + " (v_textureUnit < " + i +
                  ".5) texel = texture2D(u_textures[" + i + "], v_texCoord);\n";
    }
    return source + "    gl_FragColor = v_fragmentColor * texel;\n}\n";
}

const char* const SHADER_POSITION_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const SHADER_POSITION_COLOR_NO_MVP_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const SHADER_POSITION_COLOR_FRAG = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

} // namespace engine
