/*
 * Keeps uniform values by name and sends them to GL when a program is about to draw. Setters only
 * record a value; applying puts the program in use, sets the built-in uniforms, then looks up each
 * stored name in the program and uploads its value. A table keyed by program address also gives
 * out one shared state per program, and purging empties that table.
 */
#include "engine/render/GLProgramState.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<GLProgram*, RefPtr<GLProgramState>>& sharedStates() {
    static std::unordered_map<GLProgram*, RefPtr<GLProgramState>> states;
    return states;
}

} // namespace

GLProgramState* GLProgramState::create(GLProgram* program) { return createWith(&GLProgramState::init, program); }

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    auto& states = sharedStates();
    if (auto it = states.find(program); it != states.end()) return it->second.get();
    // The table's reference keeps the state alive until the purge, so callers get the same pointer
    // each time.
    GLProgramState* state = create(program);
    states[program] = state;
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(std::string_view name) {
    return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
}

void GLProgramState::purgeSharedStates() {
    // The states die after the table is empty, so that whatever their release
    // sets off finds no half-cleared table.
    auto old = std::move(sharedStates());
    // A moved-from map is valid but its contents are unspecified; clearing makes it certainly
    // empty before the old states are released.
    sharedStates().clear();
}

GLProgramState::~GLProgramState() = default;

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    program_ = program;
    return true;
}

// Null is ignored, so an initialised state keeps a program to apply. Stored uniforms stay and are
// looked up by name in the new program.
void GLProgramState::setGLProgram(GLProgram* program) {
    if (program) program_ = program;
}

// Finds the entry by linear search or appends one, so setting a name twice overwrites its value,
// and its kind if that changed. The reference lasts only until the next append, which may move the
// vector's storage.
GLProgramState::Uniform& GLProgramState::uniform(const std::string& name, Kind kind) {
    auto it = std::find_if(uniforms_.begin(), uniforms_.end(), [&](const Uniform& u) { return u.name == name; });
    if (it == uniforms_.end()) {
        uniforms_.emplace_back();
        it = uniforms_.end() - 1;
        it->name = name;
    }
    it->kind = kind;
    return *it;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    uniform(name, Kind::Int).intValue = value;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    uniform(name, Kind::Float).values[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, float x, float y) {
    Uniform& u = uniform(name, Kind::Vec2);
    u.values[0] = x;
    u.values[1] = y;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Uniform& u = uniform(name, Kind::Vec4);
    u.values[0] = x;
    u.values[1] = y;
    u.values[2] = z;
    u.values[3] = w;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    std::copy(value.m.begin(), value.m.end(), uniform(name, Kind::Mat4).values);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture, unsigned unit) {
    Uniform& u = uniform(name, Kind::Texture);
    u.texture = texture;
    u.intValue = int(unit);
}

// The order matters: uniform setters act on the program in use, so it must be bound first. Stored
// values come last, so one named like a built-in uniform overrides it.
void GLProgramState::apply(const Mat4& modelView) {
    applyGLProgram(modelView);
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
    program_->use();
    program_->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyUniforms() {
    GLProgram* p = program_.get();
    for (const Uniform& u : uniforms_) {
        // Gives -1 for a name the program lacks, which the setters ignore, so a state may carry
        // values its program does not use.
        const int location = p->getUniformLocation(u.name);
        switch (u.kind) {
        case Kind::Int: p->setUniformLocationWith1i(location, u.intValue); break;
        case Kind::Float: p->setUniformLocationWith1f(location, u.values[0]); break;
        case Kind::Vec2: p->setUniformLocationWith2f(location, u.values[0], u.values[1]); break;
        case Kind::Vec4:
            p->setUniformLocationWith4f(location, u.values[0], u.values[1], u.values[2], u.values[3]);
            break;
        case Kind::Mat4: p->setUniformLocationWithMatrix4fv(location, u.values, 1); break;
        // The integer is both texture unit and sampler value: with unit 1, the texture is bound on
        // unit 1 and the sampler is set to 1.
        case Kind::Texture:
            GLStateCache::bindTexture2DN(unsigned(u.intValue), u.texture ? u.texture->getName() : 0);
            p->setUniformLocationWith1i(location, u.intValue);
            break;
        }
    }
}

} // namespace engine
