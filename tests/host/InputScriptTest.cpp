#include "host/InputScript.h"

#include "engine/director/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

TEST(InputScriptTest, ParsesEveryEventKindSortedByFrame) {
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
    EXPECT_EQ(events[5].scrollY, -1.0f);
    EXPECT_EQ(events[5].x, 640.0f);
    EXPECT_EQ(events[6].kind, Kind::BACKGROUND);
    EXPECT_EQ(events[7].kind, Kind::FOREGROUND);
}

TEST(InputScriptTest, BadLinesNameTheirLineNumber) {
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
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.script, events, error)) << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave " << error;
    }
}

// Records the lifecycle hooks that reach the application.
class LifecycleJournal : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }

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
    for (int64_t frame = 0; frame <= 5; ++frame) player.deliver(frame);
    EXPECT_THAT(application.hooks, ::testing::ElementsAre("background", "foreground", "background", "foreground"));
}

} // namespace
} // namespace host
