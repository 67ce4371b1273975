#pragma once

namespace engine {

// Logs the oldest pending GL error as "OpenGL error 0x%04X in FILE FUNCTION
// LINE" and answers whether there was one. Drawing code that makes raw GL
// calls checks after them; the error is only reported, drawing goes on.
bool logPendingGLError(const char* file, const char* function, int line);

} // namespace engine

#define ENGINE_CHECK_GL_ERROR() ::engine::logPendingGLError(__FILE__, __func__, __LINE__)
