/*
 * Runs GLES2 on an EGL display that has no window or surface, so all drawing lands in a
 * framebuffer object of the requested screen size. setUp() goes from display to config, context,
 * limits and framebuffer, and undoes its work through tearDown() when a step fails.
 * createHeadless() and recreate() both run it and then reload programs and textures, since GL
 * names die with their context. The current context and a generation number are kept for the whole
 * process, and makeCurrent() and tearDown() are where they change.
 */
#include "engine/render/GLContext.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureLimits.h"

#include <algorithm>

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace engine {

namespace {

GLContext* currentContext = nullptr;
GLContext::Failure createFailure = GLContext::Failure::None;
// Grows each time a different context becomes current, and again after recreate(). The first
// context gets 1, which leaves 0 to mean that none is current.
unsigned contextGeneration = 0;

EGLDisplay surfacelessDisplay() {
    return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

unsigned currentGLContextGeneration() { return currentContext ? contextGeneration : 0; }

GLContext* GLContext::current() { return currentContext; }

GLContext::Failure GLContext::lastCreateFailure() { return createFailure; }

std::unique_ptr<GLContext> GLContext::createHeadless(int width, int height, const GLContextAttrs& attrs) {
    // Set before the size check so that an invalid size also counts as a failure; past that check,
    // the context's own failure_ replaces it.
    createFailure = Failure::Unavailable;
    if (width <= 0 || height <= 0) {
        log("GLContext: invalid screen size %dx%d", width, height);
        return nullptr;
    }
    std::unique_ptr<GLContext> context(new GLContext());
    context->width_ = width;
    context->height_ = height;
    context->attrs_ = attrs;
    const bool ready = context->setUp();
    // Copied before the early return, because returning null destroys the context and its failure_
    // with it.
    createFailure = context->failure_;
    if (!ready) return nullptr;
    // Objects cached from an earlier context hold names that mean nothing here.
    GLProgramCache::getInstance()->reloadAllGLPrograms();
    TextureCache::getInstance()->reloadAllTextures();
    return context;
}

GLContext::~GLContext() { tearDown(); }

// Needs width_, height_ and attrs_ filled in beforehand. On false every handle is cleared again,
// and failure_ tells why.
bool GLContext::setUp() {
    // Assumed from the start, so the early returns need not set it. Only an oversized screen gets
    // its own reason, and success clears it at the very end.
    failure_ = Failure::Unavailable;
    EGLDisplay display = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("GLContext: no surfaceless EGL display (EGL error 0x%04X)", eglGetError());
        return false;
    }
    // Stored only once EGL is initialised, because a non-null display_ is what makes tearDown()
    // call EGL.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("GLContext: EGL cannot bind the GLES API");
        tearDown();
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE, attrs_.redBits,
                                    EGL_GREEN_SIZE, attrs_.greenBits,
                                    EGL_BLUE_SIZE, attrs_.blueBits,
                                    EGL_ALPHA_SIZE, attrs_.alphaBits,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no config matches, so the count has to be checked as well as
    // the result.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        // Surfaceless displays may offer no pbuffer configs; we never make a surface anyway.
        const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyConfig, &config, 1, &count) || count == 0) {
            log("GLContext: no GLES2 EGL config");
            tearDown();
            return false;
        }
    }
    // The config's colour sizes do not shape the picture: the colour buffer made below has 8 bits
    // per channel whatever attrs_ asks for.
    config_ = config;
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        log("GLContext: cannot create a GLES2 context (EGL error 0x%04X)", eglGetError());
        tearDown();
        return false;
    }
    context_ = context;
    // Must come before the first gl call below, which needs a current context. framebuffer_ is
    // still 0 at this point, so makeCurrent() binds none.
    if (!makeCurrent()) {
        tearDown();
        return false;
    }
    GLint maxTextureSize = 0, maxRenderbufferSize = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // Recorded before the callers reload textures, so maxTextureSide() already answers for this GL
    // by then.
    recordGLMaxTextureSize(maxTextureSize);
    // The screen has to fit both the renderbuffer and the viewport. With limits of 8192 and 4096,
    // the widest screen is 4096.
    const int largestWidth = std::min(maxRenderbufferSize, maxViewport[0]);
    const int largestHeight = std::min(maxRenderbufferSize, maxViewport[1]);
    // A GL that reports no limit is left to fail, if it must, at the framebuffer.
    const bool known = largestWidth > 0 && largestHeight > 0;
    if (known && (width_ > largestWidth || height_ > largestHeight)) {
        log("GLContext: the screen of %dx%d is larger than this GL can draw (%dx%d at most)", width_, height_,
            largestWidth, largestHeight);
        failure_ = Failure::ScreenTooLarge;
        // tearDown() leaves failure_ alone, so the reason set above survives it.
        tearDown();
        return false;
    }

    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthStencilBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
    // One packed buffer serves both depth and stencil, and is therefore attached twice: GLES2 has
    // no combined attachment point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLContext: offscreen framebuffer incomplete (0x%04X)", status);
        tearDown();
        return false;
    }
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    // The calls above went straight to GL, so whatever the state cache remembers may no longer
    // hold.
    GLStateCache::invalidate();
    failure_ = Failure::None;
    return true;
}

// Can run more than once, as it does when setUp() fails and the destructor follows: the first run
// nulls display_, and the next one skips EGL. The size and attributes stay, which is what lets
// recreate() build the same screen again.
void GLContext::tearDown() {
    if (display_) {
        // GL names belong to the current context. Were another one current, these deletes could
        // hit its objects with the same numbers; destroying the context frees its own objects
        // anyway.
        if (context_ && currentContext == this) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
            if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
            if (depthStencilBuffer_) glDeleteRenderbuffers(1, &depthStencilBuffer_);
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // EGL puts off destroying a context for as long as it is current, hence the release just
        // before.
        if (context_) eglDestroyContext(display_, context_);
        // The display is shared by every context of the process; terminating it
        // would pull the rug from under a context made later.
    }
    framebuffer_ = colorBuffer_ = depthStencilBuffer_ = 0;
    context_ = nullptr;
    config_ = nullptr;
    display_ = nullptr;
    // Clearing this also makes the next makeCurrent() count as a change, so a recreated context
    // gets a new generation even though the object is the same.
    if (currentContext == this) {
        currentContext = nullptr;
        GLStateCache::invalidate();
    }
}

bool GLContext::makeCurrent() {
    if (!display_ || !context_) return false;
    // No surface is needed for drawing or reading, since both go through the framebuffer object.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        log("GLContext: cannot make the context current (EGL error 0x%04X)", eglGetError());
        return false;
    }
    // Calling this on the context that is already current keeps the generation and the cached
    // state, because its GL objects are still valid.
    if (currentContext != this) {
        currentContext = this;
        ++contextGeneration;
        GLStateCache::invalidate();
    }
    if (framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Does not make the context current; the caller must have done so, or the calls reach another
// context.
void GLContext::bindFramebuffer() {
    if (framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Gives tightly packed RGBA rows, top row first, or an empty vector when this context is not
// current. The framebuffer stays bound afterwards.
std::vector<uint8_t> GLContext::readPixels() {
    std::vector<uint8_t> pixels;
    if (currentContext != this) return pixels;
    // Widened before multiplying so that large screens do not overflow an int. A width of 1920
    // gives 7680 bytes a row.
    const std::size_t rowBytes = std::size_t(width_) * 4;
    pixels.resize(rowBytes * height_);
    std::vector<uint8_t> bottomUp(pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows must follow each other without padding, as the buffer is sized for exactly that; an
    // alignment of 8 would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int row = 0; row < height_; ++row) {
        // GL hands out the bottom row first. With a height of 3, output row 0 comes from source
        // row 2, and row 2 from source row 0.
        const uint8_t* src = bottomUp.data() + rowBytes * (height_ - 1 - row);
        std::copy(src, src + rowBytes, pixels.data() + rowBytes * row);
    }
    return pixels;
}

void GLContext::endFrame() {
    // There is no surface to swap, so a flush is what sends the frame's commands on their way.
    if (currentContext == this) glFlush();
}

// On failure the object remains but holds no context, and makeCurrent() returns false until a
// later recreate() succeeds.
bool GLContext::recreate() {
    tearDown();
    if (!setUp()) return false;
    GLProgramCache::getInstance()->reloadAllGLPrograms();
    TextureCache::getInstance()->reloadAllTextures();
    // Runs last, so the hook finds a current context with programs and textures already reloaded.
    if (recreatedHook_) recreatedHook_();
    return true;
}

} // namespace engine
