/*
 * Tests how the Director moves from scene to scene and what it does in a frame. Scene requests are
 * only queued; the next frame carries them out, so tests call runFrames before looking at the
 * result. JournalScene writes its enter and exit hooks and its touches into a list owned by the
 * fixture, which lets a test compare the exact order of events across two or three scenes. Other
 * tests cover the fade's timing and cover, stopping and restarting, the order of work within a
 * frame, resetting, and the trace written to disk.
 */
#include "engine/director/Director.h"

#include "engine/base/Trace.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/nodes/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/TaskQueue.h"
#include "tests/engine/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A scene that logs its hooks and the touches that reach it.
class JournalScene : public Scene {
public:
    // The scene is autoreleased, so a caller that needs it after the director lets go must hold a
    // RefPtr. The journal is borrowed and must outlive the scene.
    static JournalScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* scene = new JournalScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        scene->name_ = name;
        scene->journal_ = journal;
        auto* listener = EventListenerTouchOneByOne::create();
        // The lambda keeps a plain pointer and no reference, so it must not run once the scene is
        // gone. Attaching the listener to the scene ties the two together.
        listener->onTouchBegan = [scene](Touch*, Event*) {
            scene->journal_->push_back("touch " + scene->name_);
            return true;
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        return scene;
    }
    // Each hook logs before it calls the base class, so a scene's own entry comes ahead of
    // whatever the base call sets off.
    void onEnter() override {
        journal_->push_back("enter " + name_);
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back("finish " + name_);
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal_->push_back("exitStart " + name_);
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back("exit " + name_);
        Scene::onExit();
    }
    // The trace test looks for this name in the scene events.
    std::string getTraceName() const override { return name_; }

private:
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public testing::EngineFixture {
protected:
    // The base fixture has to be set up first, as makeView builds on it. Screen and design size
    // are equal, so touch positions need no scaling.
    void SetUp() override {
        EngineFixture::SetUp();
        view_ = makeView(960, 640, Size(960, 640));
    }
    // Presses and lifts one finger at the same spot. Listeners log only the press, so a call adds
    // one journal entry for a scene that receives it.
    void touch() {
        const intptr_t ids[] = {1};
        const float xs[] = {100}, ys[] = {100};
        view_->handleTouchesBegin(1, ids, xs, ys);
        view_->handleTouchesEnd(1, ids, xs, ys);
    }

    GLView* view_ = nullptr;
    std::vector<std::string> journal_;
};

TEST_F(DirectorTest, FirstSceneRunsDirectlyAtTheNextFrame) {
    JournalScene* first = JournalScene::create("first", &journal_);
    director()->runWithScene(first);
    // The request alone changes nothing; the switch waits for the frame.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_THAT(journal_, ElementsAre("enter first", "finish first"));
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    EXPECT_EQ(director()->getDeltaTime(), kFrame);
}

TEST_F(DirectorTest, FadeSwapsScenesAndKeepsTouchesFromBoth) {
    // The reference keeps scene a alive after the fade has dropped it, so its state can still be
    // checked at the end.
    RefPtr<JournalScene> a = JournalScene::create("a", &journal_);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, 0.0f, "tick");
    director()->runWithScene(a);
    runFrames(1);
    touch();
    EXPECT_THAT(journal_, ElementsAre("enter a", "finish a", "touch a"));

    journal_.clear();
    JournalScene* b = JournalScene::create("b", &journal_);
    director()->replaceSceneWithFade(b, 0.3f);
    runFrames(1);
    // While a fade lasts, the transition itself is the running scene. The assertion stops the test
    // here if it is not, because the pointer is used next.
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getOutScene(), a.get());
    // Scene a has begun to leave but has not exited, and b has entered but not finished: both are
    // live during the fade.
    EXPECT_THAT(journal_, ElementsAre("exitStart a", "enter b"));
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());

    // One frame of the fade has already run, so counting starts at 1. The limit of 60 ends the
    // loop if the fade never does.
    int frames = 1;
    for (; director()->getRunningScene() == fade && frames < 60; ++frames) {
        touch();
        runFrames(1);
    }
    // 0.3 s at 60 frames a second, give or take the float sum of the deltas.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(director()->getRunningScene(), b);
    // The touches sent in the loop left no entry, because the dispatcher was off.
    EXPECT_THAT(journal_, ElementsAre("exitStart a", "enter b", "exit a", "finish b"));
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());

    journal_.clear();
    touch();
    EXPECT_THAT(journal_, ElementsAre("touch b"));
    // The old scene was cleaned up: its callbacks are gone for good.
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, FadeCoverDarkensToTheMidpointAndClearsAgain) {
    director()->runWithScene(Scene::create());
    runFrames(1);
    // Held by reference so that its opacity and incoming scene can be read after the director has
    // replaced it on the last frame.
    RefPtr<TransitionFade> fade = TransitionFade::create(1.0f, Scene::create());
    director()->replaceScene(fade);
    std::vector<int> cover;
    // With a one-second fade and steps of 0.25 s, the cover is half dark after the second frame:
    // half of 255 is 127.5, which rounds to 128.
    for (int i = 0; i < 5; ++i) {
        runFrames(1, 0.25f);
        cover.push_back(fade->getCoverOpacity());
    }
    // First frame enters the fade; then 0.25, 0.5, 0.75, 1.0 of the way.
    EXPECT_THAT(cover, ElementsAre(0, 128, 255, 128, 0));
    EXPECT_EQ(director()->getRunningScene(), fade->getInScene());
}

// With no scene to fade out from, the request acts like runWithScene, and the journal shows no
// transition.
TEST_F(DirectorTest, FadeWithNothingRunningStartsTheSceneDirectly) {
    JournalScene* first = JournalScene::create("first", &journal_);
    director()->replaceSceneWithFade(first);
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_THAT(journal_, ElementsAre("enter first", "finish first"));
}

TEST_F(DirectorTest, ANewFadeDuringAFadeEndsOnTheNewestScene) {
    director()->runWithScene(JournalScene::create("a", &journal_));
    runFrames(1);
    director()->replaceSceneWithFade(JournalScene::create("b", &journal_), 0.3f);
    // Five frames are about 0.08 s of a 0.3 s fade, so the next request arrives while a and b are
    // both still entered.
    runFrames(5);
    JournalScene* c = JournalScene::create("c", &journal_);
    director()->replaceSceneWithFade(c, 0.3f);
    // 40 frames are about 0.67 s, well beyond the second fade's 0.3 s. Scene b never logs a
    // finish, since it is on its way out before its own fade completes.
    runFrames(40);
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    // Everything that entered has left, except the scene that runs.
    EXPECT_THAT(journal_, ElementsAre("enter a", "finish a", "exitStart a", "enter b", "exitStart b", "enter c",
                                      "exit a", "exit b", "finish c"));
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    director()->runWithScene(Scene::create());
    runFrames(1);
    int updates = 0, tasks = 0;
    // The address of the counter serves as the key that identifies this update callback.
    director()->getScheduler()->scheduleUpdate(&updates, 0, false, [&](float) { ++updates; });
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    // The task is queued while stopped and is kept, not dropped: it runs once in the first frame
    // after the restart.
    TaskQueue::engineThread().runOnEngineThread([&] { ++tasks; });
    runFrames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(tasks, 0);
    EXPECT_EQ(director()->getTotalFrames(), 1u);

    director()->startAnimation();
    runFrames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(director()->getTotalFrames(), 2u);
}

TEST_F(DirectorTest, FrameRunsTasksBeforeUpdatesAndDrainsThePool) {
    std::vector<std::string> order;
    director()->getScheduler()->scheduleUpdate(&order, 0, false, [&](float) { order.push_back("update"); });
    TaskQueue::engineThread().runOnEngineThread([&] { order.push_back("task"); });
    Ref* loose = Scene::create();
    // The scene now has two references, its pool's and this one. Draining the pool at the end of
    // the frame must leave exactly one, which the test then releases.
    loose->retain();
    runFrames(1);
    EXPECT_THAT(order, ElementsAre("task", "update"));
    EXPECT_EQ(loose->getReferenceCount(), 1u); // the pool let go of its reference
    loose->release();
}

TEST_F(DirectorTest, SettingsAndQueriesWithoutAView) {
    // Resetting discards the view made in SetUp, so view_ must not be used from here on.
    Director::reset();
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2());
    director()->setContentScaleFactor(0.5f);
    director()->setContentScaleFactor(0.0f); // ignored: a scale must be positive
    EXPECT_EQ(director()->getContentScaleFactor(), 0.5f);
    director()->setAnimationInterval(1.0f / 30.0f);
    EXPECT_EQ(director()->getAnimationInterval(), 1.0f / 30.0f);
    director()->setDisplayStats(true);
    EXPECT_TRUE(director()->isDisplayStats());
    // Null scenes are ignored. Running a frame afterwards proves that nothing was left queued.
    director()->runWithScene(nullptr);
    director()->replaceScene(nullptr);
    director()->replaceSceneWithFade(nullptr);
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, ResetExitsTheRunningSceneAndStartsClean) {
    director()->runWithScene(JournalScene::create("a", &journal_));
    runFrames(1);
    // Kept only to compare addresses; after the reset it must not be dereferenced.
    Scheduler* old = director()->getScheduler();
    Director::reset();
    EXPECT_THAT(journal_, ElementsAre("enter a", "finish a", "exitStart a", "exit a"));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_NE(director()->getScheduler(), old);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, TraceRecordsTheFitAndEverySceneSwitch) {
    const std::string path = "director_trace.jsonl";
    // The view from SetUp was made before the trace opened, so only the view made below is
    // recorded.
    ASSERT_TRUE(trace::open(path));
    trace::setFrame(0);
    makeView(1280, 720, Size(960, 640));
    director()->runWithScene(JournalScene::create("first", &journal_));
    trace::setFrame(1);
    runFrames(1);
    director()->replaceSceneWithFade(JournalScene::create("second", &journal_));
    // Enough frames to carry the fade to the second scene, each with its own frame number in the
    // trace.
    for (uint64_t frame = 2; frame < 40; ++frame) {
        trace::setFrame(frame);
        runFrames(1);
    }
    // The trace must be closed before it is read back, so that all its lines are on disk.
    trace::close();

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One line for the view and one for each named scene: the fade in between adds none of its
    // own.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr(R"("frame":0,"event":"view")"));
    EXPECT_THAT(lines[0], HasSubstr(R"("screenWidth":1280)"));
    EXPECT_THAT(lines[0], HasSubstr(R"("designWidth":1138)"));
    EXPECT_THAT(lines[0], HasSubstr(R"("scaleX":1.125)"));
    EXPECT_THAT(lines[0], HasSubstr(R"("viewportX":-0.125)"));
    // Only the leading digits are matched; the full value is 88.888916.
    EXPECT_THAT(lines[0], HasSubstr(R"("appendedX":88.88)"));
    EXPECT_THAT(lines[1], HasSubstr(R"("frame":1,"event":"scene","name":"first")"));
    EXPECT_THAT(lines[2], HasSubstr(R"("event":"scene","name":"second")"));
}

} // namespace
} // namespace engine
