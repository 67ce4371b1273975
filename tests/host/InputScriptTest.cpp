/*
 * Covers the path of scripted input from text to the application: parseInputScript turns lines
 * into a list of events, and InputPlayer delivers those due at each frame. The parser tests look
 * at order, fields and error texts. The player tests script only background and foreground events
 * and record the hooks that arrive, which shows both the timing and which repeats are dropped. The
 * scene-relative test also drives the shared Director, because its events depend on the scene that
 * is running, and resets it at the end.
 */
#include "host/InputScript.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

TEST(InputScriptTest, ParsesEveryEventKindSortedByFrame) {
    // The lines are deliberately out of frame order, 2 after 5 and 6 after 9, to show the sorting.
    // Ten lines give eight events, as the comment line and the blank one yield none.
    const std::string script = "# a comment line\n"
                               "\n"
                               "5 touch began 1 100 200   # trailing comment\n"
                               "5 touch moved 1 110.5 200\n"
                               "2 key back\n"
                               "7 scroll 0 -1 640 360\n"
                               "8 background\n"
                               "9 foreground\n"
                               "6 touch ended 1 110.5 200\n"
                               "6 touch cancelled 2 0 0\n";
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, events, error)) << error;
    ASSERT_EQ(events.size(), 8u);
    using Kind = InputEvent::Kind;
    EXPECT_EQ(events[0].kind, Kind::KEY_BACK);
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[1].kind, Kind::TOUCH_BEGAN);
    EXPECT_EQ(events[1].touchId, 1);
    EXPECT_EQ(events[1].x, 100.0f);
    EXPECT_EQ(events[1].y, 200.0f);
    EXPECT_EQ(events[2].kind, Kind::TOUCH_MOVED);
    EXPECT_EQ(events[2].x, 110.5f);
    EXPECT_EQ(events[3].kind, Kind::TOUCH_ENDED);
    EXPECT_EQ(events[4].kind, Kind::TOUCH_CANCELLED); // same frame: file order
    EXPECT_EQ(events[5].kind, Kind::SCROLL);
    // The two numbers after the word scroll are the scroll amounts and the last two the position,
    // so -1 lands in scrollY and 640 in x.
    EXPECT_EQ(events[5].scrollY, -1.0f);
    EXPECT_EQ(events[5].x, 640.0f);
    EXPECT_EQ(events[6].kind, Kind::BACKGROUND);
    EXPECT_EQ(events[7].kind, Kind::FOREGROUND);
}

TEST(InputScriptTest, BadLinesNameTheirLineNumber) {
    // Blank lines count towards the number, as the case with two leading newlines shows, and the
    // number is the line's place in the text, not its frame. A sign or a plus needs a scene name
    // before it, and a slash needs a period above zero after it.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"1 touch began 1 2\n", "line 1:"},
        {"\n\nx touch began 1 2 3\n", "line 3:"},
        {"-1 key back\n", "line 1:"},
        {"1 touch hover 1 2 3\n", "line 1:"},
        {"1 touch began 1 two 3\n", "line 1:"},
        {"1 key home\n", "line 1:"},
        {"1 scroll 0 1 2\n", "line 1:"},
        {"1 background now\n", "line 1:"},
        {"1 jump\n", "line 1:"},
        {"1\n", "line 1:"},
        {"2 key back\n1 touch began 1 2 inf\n", "line 2:"},
        {"+3 key back\n", "line 1:"},
        {"MapMenu+ key back\n", "line 1:"},
        {"MapMenu+-1 key back\n", "line 1:"},
        {"MapMenu+3/0 key back\n", "line 1:"},
        {"MapMenu+3/ key back\n", "line 1:"},
        {"MapMenu+3/x key back\n", "line 1:"},
        {"MapMenu+3 touch began 1 2\n", "line 1:"},
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.script, events, error)) << c.script;
        // Only the start of the message is compared, so the wording after the line number is free
        // to change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave " << error;
    }
}

// Records the lifecycle hooks that reach the application.
class LifecycleJournal : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }

    // Holds the hooks in order of arrival; the tests compare this list or its growth.
    std::vector<std::string> hooks;
};

TEST(InputPlayerTest, EveryReturnFromTheBackgroundReachesTheForegroundHook) {
    // The launch was the first resume, so the return at frame 2 is the first
    // to report; frames 3 and 4 repeat the state the app is already in.
    const std::string script = "1 background\n2 foreground\n3 foreground\n4 background\n4 background\n"
                               "5 foreground\n";
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, events, error)) << error;
    LifecycleJournal application;
    InputPlayer player(events, nullptr, &application);
    // Every frame is delivered in turn, including frame 0, which has no event. Six script lines
    // give four hooks: the second foreground at frame 3 and the second background at frame 4
    // change nothing.
    for (int64_t frame = 0; frame <= 5; ++frame) player.deliver(frame);
    EXPECT_THAT(application.hooks, ::testing::ElementsAre("background", "foreground", "background", "foreground"));
}

TEST(InputScriptTest, SceneTimesKeepTheirSceneOffsetAndPeriod) {
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("MapMenu+30/60 touch began 1 5 6\n9 key back\nMainMenu+0 key back\n", events, error))
        << error;
    ASSERT_EQ(events.size(), 3u);
    // Absolute lines move ahead of the scene lines whatever their numbers. The scene lines keep
    // their file order: MapMenu+30 stays before MainMenu+0, though its offset is larger.
    EXPECT_EQ(events[0].frame, 9) << "absolute lines come first";
    EXPECT_TRUE(events[0].scene.empty());
    EXPECT_EQ(events[1].scene, "MapMenu");
    EXPECT_EQ(events[1].frame, 30);
    EXPECT_EQ(events[1].period, 60);
    EXPECT_EQ(events[1].x, 5.0f);
    EXPECT_EQ(events[2].scene, "MainMenu");
    // A line without a slash gets period 0, meaning it does not repeat; writing "/0" in the script
    // is an error.
    EXPECT_EQ(events[2].period, 0);
}

class NamedScene : public engine::Scene {
public:
    // The name is set before init(), so it is in place for anything that asks during set-up. The
    // autorelease gives up the reference from new, so callers pass the scene straight to the
    // director and release nothing.
    static NamedScene* create(std::string name) {
        auto* scene = new NamedScene();
        scene->name_ = std::move(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // This is the name that scene-relative lines are matched against, which lets one class stand
    // for both Game and Menu.
    std::string getTraceName() const override { return name_; }

private:
    std::string name_;
};

// Lines relative to a scene happen at their offset from each start of that
// scene kind, every period while it runs, and never while another runs.
TEST(InputPlayerTest, SceneLinesFollowEachStartOfTheirScene) {
    const std::string script = "Game+2 background\nGame+3 foreground\n"
                               "Menu+1/4 background\nMenu+2/4 foreground\n";
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, events, error)) << error;
    engine::Director* director = engine::Director::getInstance();
    LifecycleJournal application;
    InputPlayer player(events, nullptr, &application);
    std::vector<std::string> journal;
    // Runs the frames from the first up to, but not including, the last. Input is delivered before
    // the main loop of the same frame, so a scene handed over beforehand is switched in by that
    // loop and counts as running from the next frame. Comparing the length of the hook list before
    // and after a delivery tells which hooks belong to the frame.
    auto runFrames = [&](int64_t from, int64_t to) {
        for (int64_t frame = from; frame < to; ++frame) {
            const std::size_t before = application.hooks.size();
            player.deliver(frame);
            for (std::size_t i = before; i < application.hooks.size(); ++i) {
                journal.push_back(std::to_string(frame) + " " + application.hooks[i]);
            }
            director->mainLoop(1.0f / 60.0f);
        }
    };
    director->runWithScene(NamedScene::create("Game"));
    // With the start at frame 1, offsets 2 and 3 fall on frames 3 and 4.
    runFrames(0, 6);  // the scene runs from frame 1
    director->replaceScene(NamedScene::create("Menu"));
    // With the start at frame 7, offset 1 and period 4 give frames 8 and 12, and offset 2 gives 9
    // and 13. The next turn would be frame 16, but Game is running again by then, so it does not
    // happen.
    runFrames(6, 15); // from frame 7
    director->replaceScene(NamedScene::create("Game"));
    // The offsets count afresh from frame 16 and give 18 and 19, so lines without a period still
    // happen once for each start.
    runFrames(15, 21); // a second start, from frame 16
    EXPECT_THAT(journal, ::testing::ElementsAre("3 background", "4 foreground", "8 background", "9 foreground",
                                                "12 background", "13 foreground", "18 background",
                                                "19 foreground"));
    // The director is shared by the whole process; without the reset its scene would carry over
    // into later tests.
    engine::Director::reset();
}

} // namespace
} // namespace host
