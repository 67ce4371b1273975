/*
 * Takes one pending error from GL and formats it with the caller's position, an empty string
 * meaning none. The logging variant goes through the same function, so it also removes the error
 * it reports.
 */
#include "engine/render/GLError.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"

#include <cstdio>

namespace engine {

std::string takeGLErrorMessage(const char* file, const char* function, int line) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return {};
    char message[512];
    std::snprintf(message, sizeof message, "OpenGL error 0x%04X in %s %s %d\n", error, file, function, line);
    return message;
}

bool logPendingGLError(const char* file, const char* function, int line) {
    const std::string message = takeGLErrorMessage(file, function, line);
    if (message.empty()) return false;
    log("%s", message.c_str());
    return true;
}

} // namespace engine
