#pragma once

namespace engine {

// The game's application delegate derives from this. The one instance
// registers itself when constructed; the host then asks it for the GL context
// attributes, starts it once, and reports background and foreground.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered instance, or null.
    static Application* getInstance();

    // The start hook: build the first scene. Its result is not used to stop
    // the process.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    // Not called on this platform; kept for the delegate's interface.
    virtual void applicationWillResignActive() {}
    // Not called for the first resume after start.
    virtual void applicationWillEnterForeground() {}
    // Called before the GL context is made; set GLView::setGLContextAttrs here.
    virtual void initGLContextAttrs() {}
};

} // namespace engine

// Defined by the game: runs when the native library is loaded, with the
// Java environment (null on this host), and creates the application delegate.
extern "C" void engine_library_entry(void* jniEnv);
