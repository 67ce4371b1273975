#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace engine::testing {

// A fresh director (scheduler, actions, events, no view, no scene) for each
// test, and nothing left behind in the autorelease pool or the clocks.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Director::reset(); }
    void TearDown() override {
        Director::reset();
        AutoreleasePool::current().drain();
        Clock::useSystemClocks();
    }

    Director* director() const { return Director::getInstance(); }

    void runFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
    }

    // An empty scene, running and past its first frame, for nodes that need
    // a live scene to act in.
    Scene* runEmptyScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    // A view of the screen size in pixels, given to the director, with the
    // design resolution set when one is given.
    GLView* makeView(float screenWidth, float screenHeight, Size design = Size(),
                     ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL_EXTENDED) {
        GLView* view = GLView::create();
        view->setFrameSize(screenWidth, screenHeight);
        director()->setOpenGLView(view);
        if (design.width > 0.0f) view->setDesignResolutionSize(design.width, design.height, policy);
        return view;
    }
};

} // namespace engine::testing
