#pragma once

#include "engine/base/RefPtr.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GLProgram;

// Programs by name. The built-in programs (GLProgram::SHADER_NAME_...) are
// made on first request; without a current context they wait with their
// sources and are compiled when a context is made, so a process without GL
// never compiles any.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Null when the name is unknown or the built-in cannot be built. Looked
    // up without making a string, as draws do every frame.
    GLProgram* getGLProgram(std::string_view name);
    // Retains; replaces a program of the same name.
    void addGLProgram(GLProgram* program, const std::string& name);
    // Rebuilds every cached program in place in the current context (after
    // the context was made again), so states that hold them stay valid.
    void reloadAllGLPrograms();

private:
    GLProgramCache() = default;
    std::map<std::string, RefPtr<GLProgram>, std::less<>> programs_;
};

} // namespace engine
