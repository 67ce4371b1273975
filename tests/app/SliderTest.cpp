/*
 * Drives a slider with simulated touches and reads its value, thumb position and drawn fill.
 * SliderTest sends touches through the view, so they take the route from screen to slider, and a
 * Recorder set as delegate collects the values reported. The thumb's geometry is checked on
 * sliders that are in no scene. SliderDrawTest renders frames and compares pixels.
 */
#include "support/WidgetTest.h"

#include "app/Slider.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/nodes/Scene.h"

#include <gmock/gmock.h>

namespace {

using engine::Color4B;
using engine::testing::colorNear;

// Keeps the reported values in order, so a test can check how many notices came as well as what
// they held.
struct Recorder : SliderDelegate {
    void onSliderValueChanged(Slider* slider) override { values.push_back(slider->getValue()); }
    std::vector<float> values;
};

// A 300x20 slider with a 30-point thumb whose origin is at (300, 200) on a
// 960x640 screen of one pixel per point. A touch at x stands for the value
// (x - 150) / 300; touches begin inside when 120 <= x <= 510 and
// 180 <= y <= 240.
class SliderTest : public HeadlessWidgetTest {
protected:
    // The base set-up runs first. The slider starts at 0.25, which the touch tests use as the
    // value that must not change when a touch is ignored.
    void SetUp() override {
        HeadlessWidgetTest::SetUp();
        view = makeView(960, 640, engine::Size(960, 640));
        slider = Slider::create(engine::Sprite::create("Settings/SliderBack.png"),
                                engine::Sprite::create("Settings/SliderFill.png"),
                                engine::Sprite::create("Settings/SliderThumb.png"), 0.25f);
        ASSERT_NE(slider, nullptr);
        slider->setPosition(300, 200);
        slider->setDelegate(&recorder);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(slider);
        director()->runWithScene(scene);
        runFrames(1);
    }

    // Design points, y up; the view takes screen pixels from the top.
    void touch(const char* phase, intptr_t id, float x, float y) {
        // The view takes arrays of touches, so each is passed as an array of one. The height is
        // flipped: y = 200 becomes 640 - 200 = 440 from the top.
        const intptr_t ids[] = {id};
        const float xs[] = {x}, ys[] = {640 - y};
        // Copied into a std::string so that == compares the characters and not the pointers.
        std::string what = phase;
        if (what == "began") view->handleTouchesBegin(1, ids, xs, ys);
        if (what == "moved") view->handleTouchesMove(1, ids, xs, ys);
        if (what == "ended") view->handleTouchesEnd(1, ids, xs, ys);
        if (what == "cancelled") view->handleTouchesCancel(1, ids, xs, ys);
    }

    engine::GLView* view = nullptr;
    Slider* slider = nullptr;
    Recorder recorder;
};

TEST_F(SliderTest, ATouchMustBeginInTheBandAroundTheBarAndTheValueIsClamped) {
    struct Case {
        float x, y;
        bool tracked;
        float value;
    };
    const std::vector<Case> cases = {
        {300, 200, true, 0.5f},  {450, 230, true, 1.0f},  {510, 240, true, 1.0f}, {120, 180, true, 0.0f},
        {130, 200, true, 0.0f},  {119, 200, false, 0.25f}, {511, 200, false, 0.25f}, {300, 179, false, 0.25f},
        {300, 241, false, 0.25f},
    };
    for (const Case& c : cases) {
        slider->setValue(0.25f);
        // Cleared after setValue, so the list compared below holds only what the touch reported.
        recorder.values.clear();
        touch("began", 1, c.x, c.y);
        // A tracked touch id of -1 means that no touch holds the slider. The cases sit on both
        // sides of each edge, such as 120 and 119.
        EXPECT_EQ(slider->getTrackedTouchId() != -1, c.tracked) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(slider->getValue(), c.value) << c.x << ", " << c.y;
        EXPECT_EQ(recorder.values, c.tracked ? std::vector<float>{c.value} : std::vector<float>{});
        // Lets go of the slider, so that the next case can begin a touch with the same id.
        touch("ended", 1, c.x, c.y);
        EXPECT_EQ(slider->getTrackedTouchId(), -1);
    }
}

TEST_F(SliderTest, OnlyTheTouchThatBeganInsideDragsIt) {
    touch("began", 1, 60, 200);
    touch("moved", 1, 300, 200);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f) << "began outside, dragged onto the bar";
    touch("ended", 1, 300, 200);

    // A touch at 225 stands for (225 - 150) / 300 = 0.25, the value already set. It is still
    // reported, which is why the list at the end opens with 0.25.
    touch("began", 2, 225, 205);
    touch("began", 3, 450, 200);
    touch("moved", 3, 400, 200);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f) << "a second finger is ignored";
    // The point lies far outside the band, and its value (900 - 150) / 300 = 2.5 is clamped to 1.
    touch("moved", 2, 900, 400);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f) << "moves need no band";
    touch("cancelled", 2, 900, 400);
    touch("ended", 3, 400, 200);
    EXPECT_EQ(slider->getTrackedTouchId(), -1);
    // Two entries in all: the touches that were ignored, the cancel and the ends report nothing.
    EXPECT_THAT(recorder.values, ::testing::ElementsAre(0.25f, 1.0f));
}

TEST_F(SliderTest, TheThumbFollowsTheValueUpToItsTravelAndShowsFullAtTheTop) {
    struct Case {
        float width, value, thumbX;
        bool full;
    };
    const std::vector<Case> cases = {
        {300, 0.0f, -150, false}, {300, 0.5f, 0, false}, {300, 0.99f, 147, false},
        {300, 1.0f, 150, true},   {400, 1.0f, 165, true}, {400, 0.0f, -165, false},
    };
    // The thumb's x counts from the bar's centre: (0.99 - 0.5) * 300 = 147. A bar of 400 would put
    // it at 200 for the value 1, but its travel ends at 165. The full thumb shares the position
    // and shows at exactly 1, not yet at 0.99.
    for (const Case& c : cases) {
        engine::Sprite* back = engine::Sprite::create(solidImage(
            "back" + std::to_string(int(c.width)) + ".png", int(c.width), 20, Color4B(60, 60, 60, 255)));
        Slider* wide = Slider::create(back, engine::Sprite::create("Settings/SliderFill.png"),
                                      engine::Sprite::create("Settings/SliderThumb.png"), c.value);
        ASSERT_NE(wide, nullptr);
        EXPECT_FLOAT_EQ(wide->getThumb()->getPositionX(), c.thumbX) << c.width << " at " << c.value;
        EXPECT_EQ(wide->getFullThumb()->getPosition(), wide->getThumb()->getPosition());
        EXPECT_EQ(wide->getFullThumb()->isVisible(), c.full) << c.value;
    }
}

// The fill shows the value's share of the bar, read back from the frame.
class SliderDrawTest : public WidgetTest {};

TEST_F(SliderDrawTest, TheFillGrowsFromTheLeft) {
    engine::Sprite* back = engine::Sprite::create(solidImage("back.png", 200, 20, Color4B(90, 90, 90, 255)));
    engine::Sprite* fill = engine::Sprite::create(solidImage("fill.png", 200, 20, Color4B(0, 255, 0, 255)));
    for (float value : {0.0f, 0.5f, 1.0f}) {
        // Passing nullptr as the thumb is allowed and leaves the slider without a full thumb as
        // well.
        engine::RefPtr<Slider> slider = Slider::create(back, fill, nullptr, value);
        ASSERT_NE(slider.get(), nullptr);
        EXPECT_EQ(slider->getFullThumb(), nullptr) << "no full knob without a knob";
        slider->setPosition(128, 128);  // the bar spans 28 to 228
        drawFrame(slider);
        saveFrame("slider-" + std::to_string(int(value * 100)) + ".png");
        const Color4B green(0, 255, 0, 255), black(0, 0, 0, 255);
        // Pixel 40 lies near the left end, so any fill above 0 covers it. At 0.5 the fill ends at
        // 28 + 100 = 128, between the other two pixels, 118 and 140.
        EXPECT_TRUE(colorNear(pixel(40, 128), value > 0 ? green : black)) << value << ": " << pixel(40, 128);
        EXPECT_TRUE(colorNear(pixel(118, 128), value >= 0.5f ? green : black)) << value << ": " << pixel(118, 128);
        EXPECT_TRUE(colorNear(pixel(140, 128), value == 1.0f ? green : black)) << value << ": " << pixel(140, 128);
        EXPECT_TRUE(colorNear(pixel(128, 150), black)) << "nothing above the bar";
    }
}

} // namespace
