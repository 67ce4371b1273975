#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/events/EventTouch.h"
#include "engine/render/GLContextAttrs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Touch;

// How the design area is fitted to the screen.
enum class ResolutionPolicy {
    // Scales independent: the design area is stretched over the screen.
    EXACT_FIT = 0,
    // One scale, the larger: the screen is filled, part of the design is cut.
    NO_BORDER = 1,
    // One scale, the smaller: all of the design shows, with borders.
    SHOW_ALL = 2,
    // Scale of the height; the design width follows the screen.
    FIXED_HEIGHT = 3,
    // Scale of the width; the design height follows the screen.
    FIXED_WIDTH = 4,
    // As SHOW_ALL, but the design size widens to the screen's shape instead
    // of leaving borders; the set size stays inside, at getAppendedOrigin().
    SHOW_ALL_EXTENDED = 5,
    UNKNOWN = 6,
};

// Maps design points to the screen's pixels and turns the platform's touches
// into engine touches. All of its arithmetic is single precision on purpose:
// layouts depend on the exact values (the appended origin of a 4:3 screen is
// a tiny negative number, not 0).
class GLView : public Ref {
public:
    static GLView* create();
    // The window's title, where the platform shows one (this host does not).
    static GLView* create(const std::string& title);
    virtual bool init();
    virtual bool initWithTitle(const std::string& title);
    const std::string& getTitle() const { return title_; }

    // The screen in pixels; until a design resolution is set it is also the
    // design size (scales 1).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return screenSize_; }

    // Stores the design size and policy and refits. Returns false, doing
    // nothing, when width or height is 0. UNKNOWN is a caller error: it logs
    // "should set resolutionPolicy" and returns false, but still stores the
    // size and refits with independent scales, as release builds of the
    // engine always did (an abort here would take a shipped game down).
    bool setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The design size as last set before SHOW_ALL_EXTENDED widened it; (0, 0)
    // until that policy first runs.
    Size getSavedDesignResolutionSize() const { return savedDesignSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies on the screen, in pixels (may start below 0).
    Rect getViewPortRect() const { return viewport_; }
    // Under SHOW_ALL_EXTENDED, the offset of the set design rectangle inside
    // the widened design space; (0, 0) under every other policy.
    Vec2 getAppendedOrigin() const;
    // The part of the design space on screen: all of it except under NO_BORDER.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Bit depths the application wants; read when the GL context is made.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Touches from the platform: pixel coordinates with the origin at the
    // top-left. Each id keeps one Touch from began until ended or cancelled;
    // unknown ids in move/end/cancel are ignored; a began for an id that is
    // down cancels its touch and starts a new one.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // Screen pixels (top-left origin) to engine design points (y up).
    Vec2 screenToDesign(float x, float y) const;

private:
    void updateDesignResolutionSize();
    void applyGLViewport() const;
    void handleTouches(EventTouch::EventCode code, int count, const intptr_t ids[], const float xs[],
                       const float ys[]);
    void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches);

    Size screenSize_;
    Size designSize_;
    Size savedDesignSize_;
    Rect viewport_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    RefMap<intptr_t, Touch> touches_;
    std::string title_;
};

} // namespace engine
