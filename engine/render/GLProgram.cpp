/*
 * Compiles and links a shader pair, caches its uniform locations and uploads uniform values. The
 * sources are kept, so use() can rebuild the program when another GL context has become current.
 * Every build goes through reload(), which drops the old program, builds, then fills the uniform
 * table; a failed build leaves no program. The uniform setters act on whichever program GL has in
 * use, so call use() before them.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLStateCache.h"

#include <vector>

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the terminating zero, so 1 also means an empty log.
    if (length <= 1) return "(no info log)";
    std::vector<char> text(std::size_t(length) + 1, '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

} // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    return createWith(&GLProgram::initWithByteArrays, vertexSource, fragmentSource);
}

GLProgram::~GLProgram() { reset(); }

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    vertexSource_ = vertexSource ? vertexSource : "";
    fragmentSource_ = fragmentSource ? fragmentSource : "";
    // Without a context this still succeeds: only the sources are stored, and the build is left to
    // use().
    if (currentGLContextGeneration() == 0) {
        reset();
        return true;
    }
    return reload();
}

bool GLProgram::reload() {
    reset();
    // Recorded before building for two reasons: updateUniforms() calls use(), which would
    // otherwise reload again without end, and a failed build is not retried on each use() in the
    // same context.
    builtForGeneration_ = currentGLContextGeneration();
    if (builtForGeneration_ == 0) {
        log("GLProgram: no current GL context to build a program in");
        return false;
    }
    if (!build()) {
        reset();
        return false;
    }
    updateUniforms();
    return true;
}

void GLProgram::reset() {
    // The name is deleted only in the context that made it; the fields below are cleared either
    // way, so calling this repeatedly is harmless.
    if (program_ && generation_ == currentGLContextGeneration()) GLStateCache::deleteProgram(program_);
    program_ = 0;
    generation_ = 0;
    uniforms_.clear();
    mvpLocation_ = -1;
    projectionLocation_ = -1;
}

// On failure the shader object is deleted and the output set to 0, so the caller has only its
// other shader to clean up.
bool GLProgram::compileShader(unsigned& shader, unsigned type, const std::string& source) {
    shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
        infoLog(shader, false).c_str());
    glDeleteShader(shader);
    shader = 0;
    return false;
}

// A failed link returns with program_ still set; reload() then deletes it through reset().
bool GLProgram::build() {
    GLuint vertex = 0, fragment = 0;
    if (!compileShader(vertex, GL_VERTEX_SHADER, vertexSource_)) return false;
    if (!compileShader(fragment, GL_FRAGMENT_SHADER, fragmentSource_)) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    generation_ = currentGLContextGeneration();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute bindings take effect only at the next link, so they must come before
    // glLinkProgram. Fixed indices let the same vertex layout serve different programs.
    glBindAttribLocation(program_, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program_, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program_, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glBindAttribLocation(program_, VERTEX_ATTRIB_TEXTURE_UNIT, ATTRIBUTE_NAME_TEXTURE_UNIT);
    glLinkProgram(program_);
    // Linked programs keep working without their shader objects.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GLProgram: program does not link: %s", infoLog(program_, true).c_str());
        return false;
    }
    return true;
}

void GLProgram::updateUniforms() {
    uniforms_.clear();
    if (!program_) return;
    GLint count = 0, maxLength = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // The extra byte keeps the buffer non-empty even when the program has no active uniforms and
    // the maximum length is 0.
    std::vector<char> name(std::size_t(maxLength) + 1, '\0');
    GLint samplerUnits = 0;
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, GLuint(i), maxLength, nullptr, &size, &type, name.data());
        std::string uniformName = name.data();
        // Arrays report "name[0]"; users ask for "name".
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        // The location is asked for with the full reported name, while the key has the bracket cut
        // off.
        uniforms_[uniformName] = glGetUniformLocation(program_, name.data());
        if (uniformName == UNIFORM_NAME_SAMPLERS) samplerUnits = size;
    }
    mvpLocation_ = getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
    projectionLocation_ = getUniformLocation(UNIFORM_NAME_P_MATRIX);
    // glUniform calls write to the program in use, so it has to be bound before the sampler units
    // are set.
    use();
    setUniformLocationWith1i(getUniformLocation(UNIFORM_NAME_SAMPLER), 0);
    // Element i of the sampler array reads unit i: an array of 2 is sent {0, 1}. With no such
    // array the size stays 0 and nothing is sent.
    std::vector<GLint> units(static_cast<std::size_t>(samplerUnits));
    for (GLint unit = 0; unit < samplerUnits; ++unit) units[std::size_t(unit)] = unit;
    if (samplerUnits > 0) glUniform1iv(getUniformLocation(UNIFORM_NAME_SAMPLERS), samplerUnits, units.data());
}

void GLProgram::use() {
    const unsigned generation = currentGLContextGeneration();
    // With no current context the generation is 0 and no rebuild is tried.
    if (generation != 0 && builtForGeneration_ != generation) reload();
    if (program_) GLStateCache::useProgram(program_);
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    const Mat4& projection = GLStateCache::getProjectionMatrix();
    if (projectionLocation_ >= 0) setUniformLocationWithMatrix4fv(projectionLocation_, projection.m.data(), 1);
    // A program without the combined matrix skips the multiplication.
    if (mvpLocation_ < 0) return;
    // The projection stands on the left, so a vertex goes through the model-view first.
    Mat4 mvp = projection * modelView;
    setUniformLocationWithMatrix4fv(mvpLocation_, mvp.m.data(), 1);
}

// Answers from the table filled at build time, without a GL call. An unknown name gives -1, which
// the setters below ignore, so callers can set uniforms a shader lacks.
int GLProgram::getUniformLocation(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? -1 : it->second;
}

int GLProgram::getAttribLocation(const std::string& name) const {
    return program_ ? glGetAttribLocation(program_, name.c_str()) : -1;
}

void GLProgram::setUniformLocationWith1i(int location, int value) {
    if (location >= 0) glUniform1i(location, value);
}

void GLProgram::setUniformLocationWith1f(int location, float value) {
    if (location >= 0) glUniform1f(location, value);
}

void GLProgram::setUniformLocationWith2f(int location, float x, float y) {
    if (location >= 0) glUniform2f(location, x, y);
}

void GLProgram::setUniformLocationWith4f(int location, float x, float y, float z, float w) {
    if (location >= 0) glUniform4f(location, x, y, z, w);
}

// GLES2 accepts only GL_FALSE for transposing, so the matrix data must already be column by
// column, 16 floats for each matrix counted.
void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count) {
    if (location >= 0) glUniformMatrix4fv(location, GLsizei(count), GL_FALSE, matrix);
}

} // namespace engine
