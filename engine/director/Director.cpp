/*
 * Drives one frame at a time through mainLoop(): queued tasks, scheduler, a pending scene switch,
 * drawing, then the autorelease drain. Scene requests only fill nextScene_; switchToNextScene()
 * later makes it runningScene_ and sends the exit and enter callbacks, so a scene is not swapped
 * in the middle of its own update. A fade travels the same path as an ordinary scene, except that
 * it exits the outgoing scene itself.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EngineEvents.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Scheduler.h"
#include "engine/time/TaskQueue.h"

namespace engine {

namespace {
bool isTransition(const Scene* scene) { return dynamic_cast<const TransitionFade*>(scene) != nullptr; }
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still ask it
    // for their scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director() { createSubsystems(); }

Director::~Director() = default;

// Reuses the same instance, so pointers to the director stay valid, and keeps the renderer. Scenes
// go first, so their exit and cleanup callbacks still find the old scheduler and dispatcher.
void Director::reset() {
    Director* d = getInstance();
    d->dropScenes();
    d->view_ = nullptr;
    d->createSubsystems();
    TaskQueue::engineThread().clear();
    d->winSize_ = Size();
    d->contentScaleFactor_ = 1.0f;
    d->animationInterval_ = 1.0f / 60.0f;
    d->animating_ = true;
    d->displayStats_ = false;
    d->deltaTime_ = 0.0f;
    d->totalFrames_ = 0;
    d->clearColor_ = Color4F(0, 0, 0, 1);
}

void Director::createSubsystems() {
    // RefPtr takes a reference of its own on top of the one a new object starts with; release()
    // drops the latter and leaves the pointer as sole owner.
    RefPtr<Scheduler> scheduler = new Scheduler();
    scheduler->release();
    RefPtr<ActionManager> actionManager = new ActionManager();
    actionManager->release();
    RefPtr<EventDispatcher> eventDispatcher = new EventDispatcher();
    eventDispatcher->release();
    ActionManager* manager = actionManager.get();
    // The callback holds a bare pointer that does not keep the manager alive, so scheduler and
    // manager have to be replaced as a pair.
    scheduler->scheduleUpdate(manager, ACTION_MANAGER_PRIORITY, false, [manager](float dt) { manager->update(dt); });
    // Swap in before the old ones go: releasing them can destroy nodes,
    // which then unregister from the new (empty) ones.
    std::swap(scheduler_, scheduler);
    std::swap(actionManager_, actionManager);
    std::swap(eventDispatcher_, eventDispatcher);
}

void Director::dropScenes() {
    nextScene_ = nullptr;
    if (runningScene_) {
        // The local reference keeps the scene alive through its callbacks, while getRunningScene()
        // already returns null to them.
        RefPtr<Scene> leaving = runningScene_;
        runningScene_ = nullptr;
        if (leaving->isRunning()) {
            leaving->onExitTransitionDidStart();
            leaving->onExit();
        }
        leaving->cleanup();
    }
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    if (view) winSize_ = view->getDesignResolutionSize();
}

void Director::onDesignResolutionChanged(const GLView& view) {
    winSize_ = view.getDesignResolutionSize();
    Size screen = view.getFrameSize();
    Rect viewport = view.getViewPortRect();
    Vec2 appended = view.getAppendedOrigin();
    trace::Event("view")
        .field("screenWidth", static_cast<double>(screen.width))
        .field("screenHeight", static_cast<double>(screen.height))
        .field("designWidth", static_cast<double>(winSize_.width))
        .field("designHeight", static_cast<double>(winSize_.height))
        .field("scaleX", static_cast<double>(view.getScaleX()))
        .field("scaleY", static_cast<double>(view.getScaleY()))
        .field("viewportX", static_cast<double>(viewport.origin.x))
        .field("viewportY", static_cast<double>(viewport.origin.y))
        .field("viewportWidth", static_cast<double>(viewport.size.width))
        .field("viewportHeight", static_cast<double>(viewport.size.height))
        .field("appendedX", static_cast<double>(appended.x))
        .field("appendedY", static_cast<double>(appended.y));
}

// --- scenes -----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    if (runningScene_ || nextScene_) {
        log("Director::runWithScene: a scene already runs; replacing it");
    }
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    // Within a frame the last request wins. Asking for the scene that already runs cancels a
    // pending switch, because switchToNextScene() returns early on it.
    nextScene_ = scene;
}

void Director::replaceSceneWithFade(Scene* scene, float duration) {
    if (!scene) {
        log("Director::replaceSceneWithFade: no scene");
        return;
    }
    // Fading in from nothing would only delay the first scene.
    if (!runningScene_) {
        nextScene_ = scene;
        return;
    }
    // The fade picks up the running scene as its outgoing one here, at creation. If creation
    // fails, an earlier request stays pending.
    if (TransitionFade* fade = TransitionFade::create(duration, scene)) nextScene_ = fade;
}

// Called with nextScene_ set. When a fade ends, its update queues the incoming scene and this runs
// in the same frame: the fade is leaving, its onExit() exits the old scene and finishes the entry
// of the new one, which is then found running and not entered twice.
void Director::switchToNextScene() {
    RefPtr<Scene> next = nextScene_;
    // Cleared before the callbacks, so a scene requested from onEnter() or onExit() stays queued
    // for the next frame.
    nextScene_ = nullptr;
    if (next == runningScene_) return;
    bool enteringTransition = isTransition(next.get());
    RefPtr<Scene> leaving = runningScene_;
    // A fade takes the running scene over as its outgoing scene and exits it
    // itself when done.
    if (leaving && !enteringTransition) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
    }
    runningScene_ = next;
    // The scene a fade brought in has entered already.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (!enteringTransition) trace::Event("scene").field("name", next->getTraceName());
}

// --- sizes ------------------------------------------------------------------

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : winSize_; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

Vec2 Director::getAppendedOrigin() const { return view_ ? view_->getAppendedOrigin() : Vec2(); }

void Director::setContentScaleFactor(float scale) {
    // Zero, negative and NaN scales are ignored and the current factor is passed on again: after
    // 2, a call with 0 leaves 2.
    if (scale > 0.0f) contentScaleFactor_ = scale;
    Texture2D::setContentScaleFactor(contentScaleFactor_);
}

// --- frame loop -------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (!animating_) return;
    deltaTime_ = dt;
    TaskQueue::engineThread().runPending();
    scheduler_->update(dt);
    // After the updates, so a scene they request is drawn in this same frame.
    if (nextScene_) switchToNextScene();
    drawScene();
    // Follows drawing, so objects autoreleased by tasks, updates or visits last until the frame is
    // drawn.
    AutoreleasePool::current().drain();
    ++totalFrames_;
}

void Director::drawScene() {
    if (!renderer_ && GLContext::current()) {
        // Made on the first frame that has a context. The hook reads eventDispatcher_ when it
        // fires, so it reaches the current dispatcher even after reset() has swapped it.
        renderer_ = new Renderer();
        GLContext::current()->setRecreatedHook(
            [this] { eventDispatcher_->dispatchCustomEvent(EVENT_RENDERER_RECREATED); });
    }
    if (!runningScene_) return;
    Node::resetEventPriorityIndex();
    if (renderer_) renderer_->beginFrame(winSize_, Rect(getVisibleOrigin(), getVisibleSize()), clearColor_);
    runningScene_->visit(renderer_, Mat4::identity(), 0);
    if (renderer_) renderer_->render();
}

} // namespace engine
