#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <cstdint>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the scenes and owns the per-frame machinery: scheduler, action
// manager, event dispatcher, the view and (with a GL context) the renderer.
// Engine thread only; other threads hand work over through TaskQueue.
class Director {
public:
    // Priority of the action manager's update: before every node update.
    static constexpr int ACTION_MANAGER_PRIORITY = -2147483647 - 1;

    static Director* getInstance();
    // Back to a fresh director: scenes exited and dropped, new scheduler,
    // action manager and dispatcher, no view, animation running, counters 0.
    // Tests call it between cases.
    static void reset();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    // Null while there is no GL context; drawing is then skipped.
    Renderer* getRenderer() const { return renderer_; }

    // Retained. The window size follows the view's design size.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }

    // --- scenes -----------------------------------------------------------
    // The first scene: it starts running at the next frame, without a fade.
    void runWithScene(Scene* scene);
    // Switches at the next frame. With nothing running yet, the same as runWithScene.
    void replaceScene(Scene* scene);
    // Fades the running scene out to black and the new one in. Touches reach
    // neither scene while the fade lasts; the new scene has had onEnter and
    // onEnterTransitionDidFinish when it ends. With nothing running yet, the
    // scene runs directly.
    void replaceSceneWithFade(Scene* scene, float duration = 0.3f);
    // The scene that runs now (a fade in progress is itself the running scene).
    Scene* getRunningScene() const { return runningScene_.get(); }
    // The scene that starts at the next frame; null when none is due.
    Scene* getNextScene() const { return nextScene_.get(); }

    // --- sizes (points unless named otherwise) ------------------------------
    Size getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return winSize_ * contentScaleFactor_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Offset of the design rectangle inside the widened design space; (0, 0)
    // without a view.
    Vec2 getAppendedOrigin() const;
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // --- frame loop ---------------------------------------------------------
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop() does nothing at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // One frame: queued engine-thread tasks, scheduler (actions first, then
    // updates and timers), pending scene switch, drawScene(), autorelease
    // drain, frame count.
    void mainLoop(float dt);
    // The colour each drawn frame starts from; opaque black by default.
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    Color4F getClearColor() const { return clearColor_; }
    // Visits the running scene; draws only when a renderer exists.
    void drawScene();

    // Called by a view each time it refits the design size: the window size
    // becomes the design size and the trace records the fit.
    void onDesignResolutionChanged(const GLView& view);

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void createSubsystems();
    void dropScenes();
    void switchToNextScene();

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;
    RefPtr<GLView> view_;
    Renderer* renderer_ = nullptr;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;

    Size winSize_;
    float contentScaleFactor_ = 1.0f;
    float animationInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    bool displayStats_ = false;
    float deltaTime_ = 0.0f;
    uint64_t totalFrames_ = 0;
    Color4F clearColor_{0, 0, 0, 1};
};

} // namespace engine
