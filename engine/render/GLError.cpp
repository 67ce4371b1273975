#include "engine/render/GLError.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {

bool logPendingGLError(const char* file, const char* function, int line) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return false;
    log("OpenGL error 0x%04X in %s %s %d\n", error, file, function, line);
    return true;
}

} // namespace engine
