/*
 * Tests how GLView fits a design size to a screen and turns platform touches into design points.
 * Setting the design size with a policy yields scales, a viewport in screen pixels and a visible
 * area in design points, and the director reports the same figures to layouts. The tables compare
 * these numbers exactly, so a reordered float calculation can break them. The remaining tests
 * cover rejected or early calls, the real GL viewport, the shared context attributes, and the life
 * of a touch from began to ended or cancelled.
 */
#include "engine/director/GLView.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "tests/engine/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;

class GLViewTest : public testing::EngineFixture {};

// One screen and the fit expected for a 960 by 640 design; appended is the shift that centres the
// original design area in the enlarged one.
struct ExtendedCase {
    float screenWidth, screenHeight;
    float scale;
    Size design;
    Vec2 appended;
};

// Exact single-precision results: layouts use them unchanged, so they are
// compared with ==.
TEST_F(GLViewTest, ShowAllExtendedTable) {
    // The smaller of the two ratios is the scale. For 1280 by 720 that is 720 / 640 = 1.125; 1280
    // / 1.125 is 1137.7778, giving a design width of 1138. The appended x uses the unrounded
    // width: (1137.7778 - 960) / 2 = 88.8889, with the last digits set by float rounding.
    const ExtendedCase cases[] = {
        {960, 640, 1.0f, {960, 640}, {0.0f, 0.0f}},
        {1280, 720, 1.125f, {1138, 640}, {88.888916f, 0.0f}},
        {1920, 1080, 1.6875f, {1138, 640}, {88.888916f, 0.0f}},
        {800, 480, 0.75f, {1067, 640}, {53.333313f, 0.0f}},
        // 2048 / 960 is not exact in single precision: x is -2^-15, not 0.
        {2048, 1536, 2.1333334f, {960, 720}, {-3.0517578125e-05f, 39.99997f}},
    };
    for (const ExtendedCase& c : cases) {
        // Names the screen in a failure message, as all rows share the same checks.
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        GLView* view = makeView(c.screenWidth, c.screenHeight, Size(960, 640));
        EXPECT_EQ(view->getScaleX(), c.scale);
        EXPECT_EQ(view->getScaleY(), c.scale);
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        // The requested size is kept apart from the enlarged one, since the appended origin is
        // measured against it.
        EXPECT_EQ(view->getSavedDesignResolutionSize(), Size(960, 640));
        EXPECT_EQ(view->getAppendedOrigin(), c.appended);
        EXPECT_EQ(director()->getAppendedOrigin(), c.appended);
        // The director must pass on the same values, for layouts ask it and not the view.
        EXPECT_EQ(director()->getWinSize(), c.design);
        EXPECT_EQ(director()->getVisibleSize(), c.design);
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2());
    }
}

TEST_F(GLViewTest, WorkedExampleOnA1280By720Screen) {
    GLView* view = makeView(1280, 720);
    EXPECT_TRUE(view->setDesignResolutionSize(960, 640, ResolutionPolicy::SHOW_ALL_EXTENDED));
    // The rounded-up width is a little too wide: 1138 * 1.125 = 1280.25, so the viewport starts at
    // (1280 - 1280.25) / 2 = -0.125.
    EXPECT_EQ(view->getViewPortRect(), Rect(-0.125f, 0.0f, 1280.25f, 720.0f));
    EXPECT_EQ(director()->getWinSize(), Size(1138, 640));
    // A button laid out at design point (100, 50).
    EXPECT_EQ(director()->getAppendedOrigin() + Vec2(100, 50), Vec2(188.888916f, 50.0f));
}

// The viewport is in screen pixels, while the visible size and origin are in design points.
struct PolicyCase {
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size design;
    Rect viewport;
    Size visible;
    Vec2 visibleOrigin;
};

TEST_F(GLViewTest, OtherPoliciesOnA1280By720Screen) {
    const float wide = 1280.0f / 960.0f;
    // NO_BORDER takes the larger ratio, so the height overflows: 640 * 1.3333 = 853.33, and y is
    // (720 - 853.33) / 2 = -66.67. Of the 640 design points 720 / 1.3333 = 540 stay visible,
    // starting at (640 - 540) / 2 = 50. SHOW_ALL takes the smaller ratio and leaves bars: 960 *
    // 1.125 = 1080, so x is (1280 - 1080) / 2 = 100. FIXED_WIDTH and FIXED_HEIGHT keep one design
    // side and recompute the other from the screen.
    const PolicyCase cases[] = {
        {ResolutionPolicy::EXACT_FIT, wide, 1.125f, {960, 640}, {0, 0, 1280, 720}, {960, 640}, {0, 0}},
        {ResolutionPolicy::NO_BORDER, wide, wide, {960, 640}, {0, -66.666687f, 1280, 853.333374f}, {960, 540},
         {0, 50}},
        {ResolutionPolicy::SHOW_ALL, 1.125f, 1.125f, {960, 640}, {100, 0, 1080, 720}, {960, 640}, {0, 0}},
        {ResolutionPolicy::FIXED_HEIGHT, 1.125f, 1.125f, {1138, 640}, {-0.125f, 0, 1280.25f, 720}, {1138, 640},
         {0, 0}},
        {ResolutionPolicy::FIXED_WIDTH, wide, wide, {960, 540}, {0, 0, 1280, 720}, {960, 540}, {0, 0}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        GLView* view = makeView(1280, 720, Size(960, 640), c.policy);
        EXPECT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_EQ(view->getScaleY(), c.scaleY);
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        EXPECT_EQ(view->getViewPortRect(), c.viewport);
        EXPECT_EQ(view->getVisibleSize(), c.visible);
        EXPECT_EQ(view->getVisibleOrigin(), c.visibleOrigin);
        // Only the extended rule appends; the saved size was never set here.
        EXPECT_EQ(view->getSavedDesignResolutionSize(), Size());
        EXPECT_EQ(view->getAppendedOrigin(), Vec2());
    }
}

TEST_F(GLViewTest, ZeroSizesLeaveTheFitAlone) {
    EXPECT_EQ(director()->getAppendedOrigin(), Vec2()); // no view yet

    GLView* view = makeView(1280, 720);
    // A zero side is refused before anything is stored, so the design size stays equal to the
    // screen, with a scale of 1 and no policy.
    EXPECT_FALSE(view->setDesignResolutionSize(0, 640, ResolutionPolicy::SHOW_ALL_EXTENDED));
    EXPECT_FALSE(view->setDesignResolutionSize(960, 0, ResolutionPolicy::SHOW_ALL_EXTENDED));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1280, 720));
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::UNKNOWN);
    EXPECT_EQ(view->getScaleX(), 1.0f);

    // Screen not known yet: size and policy are kept, nothing is computed.
    GLView* early = GLView::create();
    director()->setOpenGLView(early);
    EXPECT_TRUE(early->setDesignResolutionSize(960, 640, ResolutionPolicy::SHOW_ALL_EXTENDED));
    EXPECT_EQ(early->getDesignResolutionSize(), Size(960, 640));
    EXPECT_EQ(early->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL_EXTENDED);
    EXPECT_EQ(early->getScaleX(), 1.0f);
    EXPECT_EQ(early->getViewPortRect(), Rect());
    EXPECT_EQ(early->getSavedDesignResolutionSize(), Size());
    // The director still reports an empty size although the view already holds 960 by 640: it
    // takes the size from a completed fit.
    EXPECT_EQ(director()->getWinSize(), Size());
}

TEST_F(GLViewTest, UnsetPolicyIsReportedButDoesNotAbort) {
    GLView* view = makeView(1280, 720);
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call, so the message found must come from it.
    bool accepted = view->setDesignResolutionSize(960, 640, ResolutionPolicy::UNKNOWN);
    std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(accepted);
    EXPECT_THAT(logged, HasSubstr("should set resolutionPolicy"));
    // No rule: the scales stay independent.
    EXPECT_EQ(view->getScaleX(), 1280.0f / 960.0f);
    EXPECT_EQ(view->getScaleY(), 1.125f);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 640));
    EXPECT_EQ(view->getAppendedOrigin(), Vec2());
}

TEST_F(GLViewTest, GLViewportCoversTheWholeScreen) {
    auto context = GLContext::createHeadless(1280, 720, GLView::getGLContextAttrs());
    // Without a headless context there is nothing to query, so the test is skipped and does not
    // fail.
    if (!context) GTEST_SKIP() << "no EGL on this machine";
    ASSERT_TRUE(context->makeCurrent());
    // A deliberately wrong viewport, so that the values read back below can only pass if making
    // the view sets a new one.
    glViewport(0, 0, 1, 1);
    makeView(1280, 720, Size(960, 640));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    // GL gets the whole screen in whole pixels, not the fitted rectangle that starts at -0.125 and
    // is 1280.25 wide.
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);
}

TEST_F(GLViewTest, ContextAttributesAreKeptForTheHost) {
    GLContextAttrs attrs;
    attrs.depthBits = 16;
    GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 16);
    // The attributes are shared by all views and outlive this test, so the defaults are put back
    // for the tests that follow.
    GLView::setGLContextAttrs(GLContextAttrs());
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
}

// What a one-by-one listener saw: phase, id, location.
struct Seen {
    std::string phase;
    int id;
    // Copied when the callback runs, because the Touch itself moves on with later events.
    Vec2 location;
};

TEST_F(GLViewTest, PlatformTouchesArriveInDesignPointsWithYUp) {
    GLView* view = makeView(1280, 720, Size(960, 640));
    std::vector<Seen> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that the listener would not hear its moved and
    // ended phases. The lambdas refer to locals, so touches may only be sent while this function
    // runs.
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back({"began", t->getID(), t->getLocation()});
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { seen.push_back({"moved", t->getID(), t->getLocation()}); };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back({"ended", t->getID(), t->getLocation()}); };
    // A fixed priority needs no node, and no scene is running here.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    const intptr_t ids[] = {3};
    const float centreX[] = {640}, centreY[] = {360};
    // The left edge of the viewport lies at -0.125 pixels, so this x maps to design 0 exactly.
    const float topLeftX[] = {-0.125f}, topLeftY[] = {0};
    view->handleTouchesMove(1, ids, centreX, centreY); // not down: ignored
    view->handleTouchesBegin(1, ids, centreX, centreY);
    view->handleTouchesMove(1, ids, topLeftX, topLeftY);
    view->handleTouchesEnd(1, ids, topLeftX, topLeftY);
    view->handleTouchesEnd(1, ids, topLeftX, topLeftY); // already up: ignored
    // A count of zero and a missing id array must both be ignored, so neither adds to the three
    // events expected.
    view->handleTouchesBegin(0, ids, centreX, centreY);
    view->handleTouchesBegin(1, nullptr, centreX, centreY);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[0].id, 3);
    // x is (640 + 0.125) / 1.125 = 569. Screen y counts down from the top, so 360 / 1.125 = 320 is
    // taken from the design height of 640, leaving 320.
    EXPECT_EQ(seen[0].location, Vec2(569, 320));
    EXPECT_EQ(seen[1].phase, "moved");
    // The top of the screen is the highest y, 640.
    EXPECT_EQ(seen[1].location, Vec2(0, 640));
    EXPECT_EQ(seen[2].phase, "ended");
}

// A platform that loses a finger's end (the app paused in the middle of a
// touch) sends a began for an id still down: the listener that claimed the
// old touch hears it cancelled, else a menu tracking it stays stuck.
TEST_F(GLViewTest, BeganForAFingerStillDownCancelsItsOldTouchFirst) {
    GLView* view = makeView(1280, 720, Size(960, 640));
    std::vector<Seen> seen;
    // Touches in the order they were claimed, so the front one is the touch that the second began
    // replaces. The pointers are only compared.
    std::vector<Touch*> claimed;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back({"began", t->getID(), t->getLocation()});
        claimed.push_back(t);
        return true;
    };
    listener->onTouchCancelled = [&](Touch* t, Event*) {
        seen.push_back({"cancelled", t->getID(), t->getLocation()});
        EXPECT_EQ(t, claimed.front()) << "the old touch, not the new one";
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back({"ended", t->getID(), t->getLocation()}); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    const intptr_t ids[] = {3};
    const float centreX[] = {640}, centreY[] = {360};
    const float topLeftX[] = {-0.125f}, topLeftY[] = {0};
    view->handleTouchesBegin(1, ids, centreX, centreY);
    // The same id goes down again with no end in between. This single call must produce two
    // events, the cancel and then the new began.
    view->handleTouchesBegin(1, ids, topLeftX, topLeftY);
    view->handleTouchesEnd(1, ids, topLeftX, topLeftY);

    // Two begans, one cancel and one end: the final lift belongs to the new touch alone, as the
    // old one is already closed.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[1].phase, "cancelled");
    EXPECT_EQ(seen[1].location, Vec2(569, 320)) << "where the old touch was last";
    EXPECT_EQ(seen[2].phase, "began");
    EXPECT_EQ(seen[2].location, Vec2(0, 640));
    EXPECT_EQ(seen[3].phase, "ended");
}

} // namespace
} // namespace engine
