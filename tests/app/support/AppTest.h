#pragma once

#include "JavaTest.h"

#include "support/CoreProcess.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/time/TaskQueue.h"

#include <fstream>
#include <string>
#include <vector>

// A fresh install on the generated content pack: empty settings store, no
// manager made yet (the flow's tests forget the game manager too), a fresh director with a 1280x720 view, a trace of the
// case's own, and the stand-in Java side with nothing recorded.
class AppTest : public JavaTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        JavaTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
        files->setSearchPaths({"hd"});
        tracePath = folder + "trace.jsonl";
        ASSERT_TRUE(engine::trace::open(tracePath));
        startProcess();
    }

    void TearDown() override {
        endProcess();
        engine::trace::close();
        JavaTest::TearDown();
    }

    // What a restart keeps: only the flushed store.
    void restart() {
        endProcess();
        engine::UserDefault::destroyInstance();
        startProcess();
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }

    // The trace lines written since the case began that contain every part.
    std::vector<std::string> traced(const std::vector<std::string>& parts) const {
        std::ifstream in(tracePath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) lines.push_back(line);
        }
        return lines;
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
    static std::string runningSceneName() { return runningScene() ? runningScene()->getTraceName() : ""; }

    std::string tracePath;

    virtual void forgetProcess() { forgetCoreProcess(); }

private:
    void startProcess() {
        engine::Director::reset();
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(1280, 720);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::TaskQueue::engineThread().clear();
        java.takeCalls();
    }

    void endProcess() { forgetProcess(); }
};
