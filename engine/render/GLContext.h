#pragma once

#include "engine/render/GLContextAttrs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A GLES2 context with no window: a surfaceless EGL display and an offscreen
// framebuffer of the screen size that everything draws to. The host and the
// tests draw into it and read the frame back.
class GLContext {
public:
    enum class Failure { None, Unavailable, ScreenTooLarge };

    // Null, with a log line, when EGL or GLES2 is not available or the screen
    // is larger than the GL can draw; lastCreateFailure() then tells which.
    static std::unique_ptr<GLContext> createHeadless(int width, int height, const GLContextAttrs& attrs);
    static Failure lastCreateFailure();
    ~GLContext();

    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    // Binds the offscreen framebuffer as the draw target again.
    void bindFramebuffer();
    // The frame as RGBA rows, top row first (width * height * 4 bytes).
    std::vector<uint8_t> readPixels();
    // Ends the frame as a swap of a window surface would: the driver keeps
    // every command of an unended frame, so a loop that never ends one grows.
    void endFrame();

    // Tears the context down and makes it again, as a lost context would; the
    // GL objects of the engine must then be rebuilt. Runs the recreated hook
    // (which the director points at its "event_renderer_recreated" event).
    bool recreate();
    // Called after every successful recreate(), with the new context current.
    void setRecreatedHook(std::function<void()> hook) { recreatedHook_ = std::move(hook); }

    // The context most recently made current, or null.
    static GLContext* current();

private:
    GLContext() = default;
    bool setUp();
    void tearDown();

    int width_ = 0;
    int height_ = 0;
    GLContextAttrs attrs_;
    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
    Failure failure_ = Failure::None;
    std::function<void()> recreatedHook_;
};

} // namespace engine
