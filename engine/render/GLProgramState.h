#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A program with the uniform values to set before drawing with it. Values are
// kept by name and resolved against the program at apply time, so a state
// survives its program being rebuilt.
class GLProgramState : public Ref {
public:
    // A state of its own for the program (retained); null for a null program.
    static GLProgramState* create(GLProgram* program);
    // The one state shared by every user of the program that sets no uniforms
    // of its own; sharing it is what lets sprites batch.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // The shared state of a program of the program cache; null when unknown.
    static GLProgramState* getOrCreateWithGLProgramName(std::string_view name);
    // Drops every shared state (the program cache does this when it is destroyed).
    static void purgeSharedStates();

    bool init(GLProgram* program);

    GLProgram* getGLProgram() const { return program_.get(); }
    void setGLProgram(GLProgram* program);

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Binds the texture to the given unit and points the sampler there. The
    // texture is retained; a null texture binds name 0.
    void setUniformTexture(const std::string& name, Texture2D* texture, unsigned unit = 1);
    std::size_t getUniformCount() const { return uniforms_.size(); }

    // use() + built-ins from the model-view + the stored uniforms.
    void apply(const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    void applyUniforms();

    GLProgramState() = default;
    ~GLProgramState() override;

private:
    enum class Kind { Int, Float, Vec2, Vec4, Mat4, Texture };
    struct Uniform {
        std::string name;
        Kind kind = Kind::Float;
        float values[16] = {};
        int intValue = 0;
        RefPtr<Texture2D> texture;
    };
    Uniform& uniform(const std::string& name, Kind kind);

    RefPtr<GLProgram> program_;
    std::vector<Uniform> uniforms_;
};

} // namespace engine
