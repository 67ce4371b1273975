#pragma once

#include "engine/base/RefPtr.h"

#include <map>
#include <string>

namespace engine {

class GLProgram;

// Programs by name. The built-in programs (GLProgram::SHADER_NAME_...) are
// compiled on first request, so a process without GL never compiles any;
// without a current context they are null.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Null when the name is unknown or the built-in cannot be built.
    GLProgram* getGLProgram(const std::string& name);
    // Retains; replaces a program of the same name.
    void addGLProgram(GLProgram* program, const std::string& name);
    // Rebuilds every cached program in place in the current context (after
    // the context was made again), so states that hold them stay valid.
    void reloadAllGLPrograms();

private:
    GLProgramCache() = default;
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

} // namespace engine
