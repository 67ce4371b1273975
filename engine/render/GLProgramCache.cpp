/*
 * Hands out GL programs by name, compiling a built-in one from a fixed table the first time it is
 * asked for. A request goes to the map first, so a program added under a built-in name is returned
 * instead of the table's. The map retains what it holds, and the shared program states hold
 * programs too, which ties the teardown of the two together.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Shaders.h"

namespace engine {

namespace {

struct BuiltIn {
    const char* name;
    // Address of the source pointer, read only when the program is made, so the table does not
    // rely on the sources being initialised before it.
    const char* const* vertex;
    const char* const* fragment;
};

const BuiltIn BUILT_INS[] = {
    {GLProgram::SHADER_NAME_POSITION_COLOR, &SHADER_POSITION_COLOR_VERT, &SHADER_POSITION_COLOR_FRAG},
    {GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP, &SHADER_POSITION_COLOR_NO_MVP_VERT, &SHADER_POSITION_COLOR_FRAG},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, &SHADER_POSITION_TEXTURE_COLOR_VERT,
     &SHADER_POSITION_TEXTURE_COLOR_FRAG},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, &SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT,
     &SHADER_POSITION_TEXTURE_COLOR_FRAG},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, &SHADER_POSITION_TEXTURE_COLOR_VERT,
     &SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST_FRAG},
};

GLProgramCache* instance = nullptr;

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!instance) instance = new GLProgramCache();
    return instance;
}

void GLProgramCache::destroyInstance() {
    // Shared states retain their programs, so they are dropped first; otherwise those programs
    // would outlive the cache.
    GLProgramState::purgeSharedStates();
    delete instance;
    instance = nullptr;
}

GLProgram* GLProgramCache::getGLProgram(std::string_view name) {
    if (auto it = programs_.find(name); it != programs_.end()) return it->second.get();
    for (const BuiltIn& builtIn : BUILT_INS) {
        if (name != builtIn.name) continue;
        GLProgram* program = GLProgram::createWithByteArrays(*builtIn.vertex, *builtIn.fragment);
        // A failed build is not stored, so the next request for that name tries again.
        if (program) programs_[std::string(name)] = program;
        return program;
    }
    return nullptr;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (program) programs_[name] = program;
}

void GLProgramCache::reloadAllGLPrograms() {
    for (auto& [name, program] : programs_) program->reload();
}

} // namespace engine
