/*
 * Fits a design area to the pixel screen and turns platform touches into engine touches with the
 * result. The frame size has to be set first: setDesignResolutionSize() then derives scales, final
 * design size and viewport, and notifies the director. screenToDesign() and the visible-area
 * getters read these same fields, so touches and layout agree. Touches are looked up by id in
 * touches_, moved to design points and sent out in one event per batch.
 */
#include "engine/director/GLView.h"

#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/GL.h"

#include <EGL/egl.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {
GLContextAttrs contextAttrs;
} // namespace

GLView* GLView::create() { return createWith(&GLView::init); }

GLView* GLView::create(const std::string& title) { return createWith(&GLView::initWithTitle, title); }

bool GLView::init() { return true; }

bool GLView::initWithTitle(const std::string& title) {
    title_ = title;
    return init();
}

void GLView::setFrameSize(float width, float height) {
    screenSize_ = Size(width, height);
    designSize_ = screenSize_;
}

bool GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    bool valid = true;
    if (policy == ResolutionPolicy::UNKNOWN) {
        log("Assert failed: should set resolutionPolicy");
        valid = false;
    }
    if (width == 0.0f || height == 0.0f) return false;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolutionSize();
    return valid;
}

void GLView::updateDesignResolutionSize() {
    // Written as a negated test so that NaN is turned away too. With no frame size yet, the design
    // size is stored but nothing is fitted and the director is not told.
    if (!(screenSize_.width > 0.0f && screenSize_.height > 0.0f && designSize_.width > 0.0f &&
          designSize_.height > 0.0f)) {
        return;
    }
    scaleX_ = screenSize_.width / designSize_.width;
    scaleY_ = screenSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER:
        // With a 1920x1080 screen and a 960x640 design the scales are 2 and 1.6875. Taking 2 gives
        // a 1920x1280 viewport starting at y = -100, so 100 pixels are cut at top and bottom.
        scaleX_ = scaleY_ = std::fmax(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::SHOW_ALL:
        scaleX_ = scaleY_ = std::fmin(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        // In the same example 1920 / 1.6875 = 1137.8 is rounded up to 1138, so no gap is left at
        // the sides.
        designSize_.width = std::ceil(screenSize_.width / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designSize_.height = std::ceil(screenSize_.height / scaleY_);
        break;
    case ResolutionPolicy::SHOW_ALL_EXTENDED: {
        float s = scaleY_ <= scaleX_ ? scaleY_ : scaleX_;
        scaleX_ = scaleY_ = s;
        // Saved before it is overwritten: getAppendedOrigin() needs the size that was asked for,
        // here 960x640 inside 1138x640.
        savedDesignSize_ = designSize_;
        designSize_ = Size(std::ceil(screenSize_.width / s), std::ceil(screenSize_.height / s));
        break;
    }
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
        break;
    }
    float viewportWidth = designSize_.width * scaleX_;
    float viewportHeight = designSize_.height * scaleY_;
    viewport_ = Rect((screenSize_.width - viewportWidth) / 2.0f, (screenSize_.height - viewportHeight) / 2.0f,
                     viewportWidth, viewportHeight);
    // Must follow the assignments above, since the director reads the fit back through the
    // getters.
    Director::getInstance()->onDesignResolutionChanged(*this);
    applyGLViewport();
}

void GLView::applyGLViewport() const {
    // Headless runs and most tests have no context; GL calls would be errors.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    // Spans the whole screen under every policy, unlike viewport_.
    glViewport(0, 0, static_cast<GLsizei>(screenSize_.width), static_cast<GLsizei>(screenSize_.height));
}

Vec2 GLView::getAppendedOrigin() const {
    if (policy_ != ResolutionPolicy::SHOW_ALL_EXTENDED) return Vec2();
    // Uses the unrounded widened size, so the example gives (1137.8 - 960) / 2 = 88.9, not the 89
    // that 1138 would give.
    return Vec2((screenSize_.width / scaleX_ - savedDesignSize_.width) / 2.0f,
                (screenSize_.height / scaleY_ - savedDesignSize_.height) / 2.0f);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Size(screenSize_.width / scaleX_, screenSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        // For 960x640 at scale 2 on 1920x1080, 960x540 is visible and starts at y = (640 - 540) /
        // 2 = 50.
        Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2.0f, (designSize_.height - visible.height) / 2.0f);
    }
    return Vec2();
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

// --- touches ----------------------------------------------------------------

Vec2 GLView::screenToDesign(float x, float y) const {
    // Undoes the centring, then the scale, then flips y. With the NO_BORDER numbers, pixel (0, 0)
    // gives (0 + 100) / 2 = 50 from the top, so y = 640 - 50 = 590, the top of the visible area.
    float designX = (x - viewport_.origin.x) / scaleX_;
    float designY = (y - viewport_.origin.y) / scaleY_;
    return Vec2(designX, designSize_.height - designY);
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(EventTouch::EventCode::BEGAN, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(EventTouch::EventCode::MOVED, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(EventTouch::EventCode::ENDED, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(EventTouch::EventCode::CANCELLED, count, ids, xs, ys);
}

void GLView::handleTouches(EventTouch::EventCode code, int count, const intptr_t ids[], const float xs[],
                           const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) return;
    bool began = code == EventTouch::EventCode::BEGAN;
    bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // Retained here until the dispatch is over, also for touches that end.
    RefVector<Touch> held;
    std::vector<Touch*> touches;
    std::vector<Touch*> restarted;
    for (int i = 0; i < count; ++i) {
        Touch* touch = touches_.at(ids[i]);
        if (began) {
            // A second began for a finger that is down restarts it: the old
            // touch is cancelled first, or whoever claimed it (a menu tracking
            // its button) would wait for its end for ever.
            if (touch) {
                held.pushBack(touch);
                restarted.push_back(touch);
                touches_.erase(ids[i]);
            }
            touch = Touch::create();
            touches_.insert(ids[i], touch);
        }
        if (!touch) continue;
        Vec2 location = screenToDesign(xs[i], ys[i]);
        touch->setTouchInfo(static_cast<int>(ids[i]), location.x, location.y);
        held.pushBack(touch);
        touches.push_back(touch);
        // The id is free before listeners hear of the end; held keeps the touch alive until then.
        if (finishing) touches_.erase(ids[i]);
    }
    // Restarted touches still carry their last location, as the new one went to the new Touch.
    if (!restarted.empty()) dispatchTouches(EventTouch::EventCode::CANCELLED, restarted);
    if (!touches.empty()) dispatchTouches(code, touches);
}

void GLView::dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    // Lives on the stack for this one dispatch, so listeners must not keep a pointer to it.
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace engine
