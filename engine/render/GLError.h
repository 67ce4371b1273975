#pragma once

#include <string>

namespace engine {

// The oldest pending GL error as "OpenGL error 0x%04X in FILE FUNCTION
// LINE\n", taken off GL's queue; empty when there is none. Drawing code that
// makes raw GL calls checks after them and reports through its own log; the
// error is only reported, drawing goes on.
std::string takeGLErrorMessage(const char* file, const char* function, int line);

// The same, written to the engine's log; answers whether there was one.
bool logPendingGLError(const char* file, const char* function, int line);

} // namespace engine

#define ENGINE_CHECK_GL_ERROR() ::engine::logPendingGLError(__FILE__, __func__, __LINE__)
