/*
 * Checks how touches, pinches and mouse scrolls reach a level scene's input hooks. Touches are fed
 * to the GL view in screen pixels and scrolls straight to the event dispatcher, and the scene
 * under test writes each hook call to a journal that the tests compare. The scene has to be
 * running before it receives input, so SetUp starts it and runs one frame.
 */
#include "level/LevelCreation.h"
#include "level/LevelScene.h"

#include "engine/director/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "tests/level/support/LevelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using level::testing::entry;
using level::testing::LevelFixture;
using level::testing::levelDocument;
using level::testing::nodeDict;
using ::testing::ElementsAre;

// The %g format drops trailing zeros, so a whole coordinate reads as 600 and not 600.000000.
std::string at(const engine::Vec2& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}

// Writes down every input hook it receives, in order.
class InputScene : public LevelScene {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        journal.push_back("began " + at(touch->getLocation()));
        return false;  // the answer is not used
    }
    void onTouchMoved(engine::Touch* touch, engine::Event*) override {
        journal.push_back("moved " + at(touch->getLocation()));
    }
    void onTouchEnded(engine::Touch* touch, engine::Event*) override {
        journal.push_back("ended " + at(touch->getLocation()));
    }
    void onTouchCancelled(engine::Touch* touch, engine::Event*) override {
        journal.push_back("cancelled " + at(touch->getLocation()));
    }
    // Writes the line before calling the base method, so anything the base did to the journal
    // would come after it. The delta keeps its sign, and " closing" is added when the fingers come
    // together.
    void didPinchAtLocation(engine::Vec2 location, float delta, bool closing) override {
        char text[96];
        std::snprintf(text, sizeof text, "pinch %s %g%s", at(location).c_str(), delta, closing ? " closing" : "");
        journal.push_back(text);
        LevelScene::didPinchAtLocation(location, delta, closing);
    }
    void onMouseScroll(engine::Event* event) override {
        journal.push_back("scroll");
        LevelScene::onMouseScroll(event);
    }
    std::vector<std::string> journal;
};

class LevelSceneInputTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        writeFile("Levels/input.lvplist", levelDocument(nodeDict("LevelGameWorldNode", entry("name", "world"))));
        scene = levelCreate<InputScene>(&InputScene::initWithContentOfFile, "Levels/input.lvplist");
        ASSERT_NE(scene, nullptr) << printed;
        // Holds a reference before the director takes the scene over, so that the journal can
        // still be read once another scene has replaced it.
        held = scene;
        director()->runWithScene(scene);
        runFrames(1);
    }

    // Touch ids 0 and 1 at screen pixels (top-left origin).
    void touches(void (engine::GLView::*phase)(int, const intptr_t[], const float[], const float[]),
                 std::vector<engine::Vec2> points) {
        // The arrays have room for two touches, so a call may pass at most two points. A point's
        // place in the list is its finger id, so a finger must keep its place from call to call.
        const intptr_t ids[] = {0, 1};
        float xs[2], ys[2];
        for (std::size_t i = 0; i < points.size(); ++i) {
            xs[i] = points[i].x;
            ys[i] = points[i].y;
        }
        (director()->getOpenGLView()->*phase)(static_cast<int>(points.size()), ids, xs, ys);
    }
    void scroll(float amount) {
        engine::EventMouse event(engine::EventMouse::MouseEventType::SCROLL);
        event.setScrollData(0, amount);
        // The event lives on the stack, which works because dispatching finishes before this
        // method returns.
        director()->getEventDispatcher()->dispatchEvent(&event);
    }

    InputScene* scene = nullptr;
    engine::RefPtr<InputScene> held;  // outlives its turn as the running scene
};

TEST_F(LevelSceneInputTest, SingleTouchHooksGetTheFirstTouch) {
    using engine::GLView;
    // Pixels count down from the top and locations up from the bottom of the 640 high screen: 640
    // - 40 = 600 and 640 - 340 = 300.
    touches(&GLView::handleTouchesBegin, {{100, 40}});
    touches(&GLView::handleTouchesMove, {{110, 40}});
    touches(&GLView::handleTouchesEnd, {{120, 40}});
    touches(&GLView::handleTouchesBegin, {{300, 340}});
    touches(&GLView::handleTouchesCancel, {{300, 340}});
    EXPECT_THAT(scene->journal, ElementsAre("began (100, 600)", "moved (110, 600)", "ended (120, 600)",
                                            "began (300, 300)", "cancelled (300, 300)"));
}

TEST_F(LevelSceneInputTest, PinchesNeedTwoFingersMovingApartOrTogether) {
    using engine::GLView;
    // Both fingers go down in one call, yet the journal gets a single "began" line, for the first
    // finger.
    touches(&GLView::handleTouchesBegin, {{400, 300}, {500, 300}});
    // First eligible move: only the distance (106) is recorded.
    touches(&GLView::handleTouchesMove, {{397, 300}, {503, 300}});
    // Apart by 3 points each: a pinch of +6 at the midpoint, not closing.
    touches(&GLView::handleTouchesMove, {{394, 300}, {506, 300}});
    // The same way, one faster: no pinch, but the distance (114) follows.
    touches(&GLView::handleTouchesMove, {{397, 300}, {511, 300}});
    // One finger barely moved (1.5 on both axes): not eligible at all.
    touches(&GLView::handleTouchesMove, {{395.5f, 301.5f}, {520, 300}});
    // Together again: measured against 114, closing.
    touches(&GLView::handleTouchesMove, {{400, 300}, {508, 300}});
    // The moves also reach the single-touch hook, so those lines are taken out to leave the
    // pinches.
    scene->journal.erase(std::remove_if(scene->journal.begin(), scene->journal.end(),
                                        [](const std::string& line) { return line.rfind("moved", 0) == 0; }),
                         scene->journal.end());
    // The first pinch is (506 - 394) - 106 = 6 with its midpoint at 450. The last is (508 - 400) -
    // 114 = -6 at 454; had the ineligible move been recorded, its distance of 124.5 would have
    // given -16.5.
    EXPECT_THAT(scene->journal, ElementsAre("began (400, 340)", "pinch (450, 340) 6", "pinch (454, 340) -6 closing"));
}

TEST_F(LevelSceneInputTest, ScrollsReachTheSceneOnlyWhileItRuns) {
    scroll(1);
    scroll(-1);
    EXPECT_THAT(scene->journal, ElementsAre("scroll", "scroll"));
    // Leaving and entering again holds one pair of listeners, not two.
    scene->onExit();
    // The scene has left, so this scroll adds nothing. The third entry comes from the scroll after
    // it enters again.
    scroll(1);
    scene->onEnter();
    scroll(1);
    EXPECT_THAT(scene->journal, ElementsAre("scroll", "scroll", "scroll"));
    // The switch takes effect when the next frame runs, so the frame has to come before the last
    // scroll. The count then stays at three.
    director()->replaceScene(engine::Scene::create());
    runFrames(1);
    scroll(1);
    EXPECT_EQ(scene->journal.size(), 3u);
}

} // namespace
