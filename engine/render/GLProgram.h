#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

// A linked GL program. Attribute locations are bound before linking:
// 0 position, 1 colour, 2 texture coordinate, 3 texture unit. Built-in
// uniforms: u_MVPMatrix (projection times model-view), u_PMatrix
// (projection), u_texture (sampler, unit 0), u_textures (sampler array,
// element i on unit i),
// u_alphaValue (alpha-test threshold).
class GLProgram : public Ref {
public:
    enum : unsigned {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2,
        VERTEX_ATTRIB_TEXTURE_UNIT = 3,
    };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* ATTRIBUTE_NAME_TEXTURE_UNIT = "a_textureUnit";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER = "u_texture";
    static constexpr const char* UNIFORM_NAME_SAMPLERS = "u_textures";
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alphaValue";

    // Names of the built-in programs in the program cache.
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";

    // Compiles and links; null, with the GL info log in a log line, when
    // either shader does not compile or the program does not link. Without a
    // current GL context (headless runs) the sources are kept and the program
    // is built on its first use in a context, so that nodes made headless
    // draw once one exists; a build that fails then is logged and the program
    // draws nothing.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;

    // Drops the GL program (its name may belong to a lost context); the
    // object can then be initialised again from sources.
    void reset();
    // Compiles the sources it was last initialised with again, in the current
    // context (after the context was recreated); false without a context.
    bool reload();
    // Reads the locations of every active uniform and points the samplers at
    // their units.
    void updateUniforms();

    // Builds the program first when its name belongs to no current context.
    void use();
    // Sets u_MVPMatrix from the cached projection times the model-view, and u_PMatrix.
    void setUniformsForBuiltins(const Mat4& modelView);

    // -1 when the program has no such active uniform or attribute.
    int getUniformLocation(const std::string& name) const;
    int getAttribLocation(const std::string& name) const;
    unsigned getProgram() const { return program_; }

    // Setters on the program in use; a location of -1 is ignored.
    void setUniformLocationWith1i(int location, int value);
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWith2f(int location, float x, float y);
    void setUniformLocationWith4f(int location, float x, float y, float z, float w);
    void setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count);

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    GLProgram() = default;

private:
    bool build();
    bool compileShader(unsigned& shader, unsigned type, const std::string& source);

    unsigned program_ = 0;
    unsigned generation_ = 0;
    // The context in which a build was last tried, so a failing one is not retried every draw.
    unsigned builtForGeneration_ = 0;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::unordered_map<std::string, int> uniforms_;
    int mvpLocation_ = -1;
    int projectionLocation_ = -1;
};

} // namespace engine
