#pragma once

#include "tests/app/support/AppTest.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"

#include <string>
#include <vector>

// An overlay over a running empty scene on the content pack, the design
// area of 960 by 640 fitted to a 1280 by 720 screen, every localised text
// answered with one short word, the stand-in Java side recording.
class InRunOverlayTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        java.answer("getLocalizedString", "Careful");
        startScene();
        java.takeCalls();
    }

    // A killed process and a new run: only the flushed store is kept.
    void restartOnNewScene() {
        scene = nullptr;
        restart();
        startScene();
    }
    void TearDown() override {
        scene = nullptr;
        AppTest::TearDown();
    }

    void startScene() {
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        runFrames(1);
    }

    static engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

    // A finger put down at (x, y), moved to the end point when one is given.
    engine::Touch* touchAt(float x, float y) {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create();
        touch->setTouchInfo(nextTouchId++, x, y);
        touches.push_back(touch);
        return touch.get();
    }
    engine::Touch* touchFromTo(const engine::Vec2& from, const engine::Vec2& to) {
        engine::Touch* touch = touchAt(from.x, from.y);
        touch->setTouchInfo(touch->getID(), to.x, to.y);
        return touch;
    }
    static std::vector<engine::Touch*> one(engine::Touch* touch) { return {touch}; }

    // A finger put down and lifted on the screen at a design point, through
    // the view and the engine's touch dispatch, as the player does.
    void tap(const engine::Vec2& at) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Rect viewport = view->getViewPortRect();
        const float x = at.x * view->getScaleX() + viewport.origin.x;
        const float y = (view->getDesignResolutionSize().height - at.y) * view->getScaleY() + viewport.origin.y;
        const intptr_t ids[] = {nextTouchId++};
        view->handleTouchesBegin(1, ids, &x, &y);
        runFrames(1);
        view->handleTouchesEnd(1, ids, &x, &y);
    }

    // The sound effects started since the case began, by file.
    int soundsPlayed(const std::string& file) const {
        return static_cast<int>(traced({"\"event\":\"sound\"", "\"op\":\"play\"", file}).size());
    }
    int sentCalls(const std::string& call) {
        for (const std::string& c : java.takeCalls()) recorded.push_back(c);
        int count = 0;
        for (const std::string& c : recorded) count += c == call;
        return count;
    }

    engine::RefPtr<engine::Scene> scene;
    std::vector<engine::RefPtr<engine::Touch>> touches;
    std::vector<std::string> recorded;
    int nextTouchId = 1;
};
