/*
 * Starts the real host program without a window and judges the game purely by the trace lines it
 * prints. A test passes a number of frames, an optional input script and extra options, then
 * filters the returned lines by a piece of text. What the game stores stays in the test's folder
 * between runs, so several runs in one test act as successive starts of one installation. Removing
 * the writable folder makes the next run a first start again.
 */
#include "tests/host/HostGameTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The host as a user runs it, headless; returns the trace lines.
class HostStartTest : public HostGameTest {
protected:
    // An empty script leaves the input option out altogether. Script lines have the form "frame
    // event arguments", so events beyond the frame count given here would not be reached.
    std::vector<std::string> run(int frames, const std::string& script = "", const std::string& options = "") {
        return runGame("--headless --frames " + std::to_string(frames) + " " + options +
                       (script.empty() ? "" : inputOption(script)));
    }
};

TEST_F(HostStartTest, AFreshInstallStartsWithTheGiftTheVolumesAndTheComics) {
    std::vector<std::string> trace = run(10);
    // ElementsAre with one matcher also fixes the count: the coins are written exactly once, with
    // the value 150.
    EXPECT_THAT(having(trace, "\"key\":\"CoinsCount\""), ElementsAre(HasSubstr("\"value\":150")));
    EXPECT_THAT(having(trace, "\"key\":\"DEFOUlT_COIN\""), ElementsAre(HasSubstr("\"value\":1")));
    EXPECT_THAT(having(trace, "app.volumes"),
                ElementsAre(AllOf(HasSubstr("\"music\":0.28"), HasSubstr("\"effects\":0.8"))));
    EXPECT_THAT(having(trace, "app.assets"), ElementsAre(HasSubstr("\"searchPath\":\"hd\",\"contentScale\":1")));
    EXPECT_THAT(having(trace, "\"navigate\""), ElementsAre(HasSubstr("\"kind\":\"Comics\"")));
    EXPECT_THAT(having(trace, "\"key\":\"SHOW_COMICS_COUNTER\""), ElementsAre(HasSubstr("\"value\":1")));
    EXPECT_THAT(having(trace, "app.launched"), SizeIs(1));
    EXPECT_THAT(having(trace, "\"event\":\"scene\""), ElementsAre(HasSubstr("\"name\":\"ComicsScene\"")));
    EXPECT_THAT(having(trace, "app.seed"), ElementsAre(HasSubstr("\"seed\":0")));
}

// The host fixes the seed of the game's draws; the start hook takes it.
TEST_F(HostStartTest, TheSeedOptionSeedsTheGamesDrawsAtStart) {
    EXPECT_THAT(having(run(2, "", "--seed 42"), "app.seed"), ElementsAre(HasSubstr("\"seed\":42")));
}

TEST_F(HostStartTest, TheSixthStartOpensTheMainMenuWithItsMusic) {
    // Two frames are enough for a start to be counted. The five runs use up the comics, and the
    // sixth finds the counter at its limit.
    for (int start = 1; start <= 5; ++start) run(2);
    std::vector<std::string> trace = run(2);
    EXPECT_THAT(having(trace, "\"event\":\"scene\""), ElementsAre(HasSubstr("\"name\":\"MainMenu\"")));
    EXPECT_THAT(having(trace, "Sounds/Bg/menu.mp3"), ElementsAre(HasSubstr("\"loop\":true,\"volume\":0.28")));
    EXPECT_THAT(having(trace, "Sounds/Menu_BG.wav"), ElementsAre(HasSubstr("\"loop\":true,\"volume\":0.8")));
    // Once the limit is reached the counter is no longer written, and the gift of coins is not
    // given again.
    EXPECT_THAT(having(trace, "SHOW_COMICS_COUNTER"), IsEmpty());
    EXPECT_THAT(having(trace, "CoinsCount"), IsEmpty());
}

// With the wall clock given, a run repeats exactly: timestamps, download ids, sounds.
TEST_F(HostStartTest, TwoRunsWithTheSameInputsGiveTheSameTrace) {
    const std::string script = "30 background\n40 foreground\n50 touch began 1 640 360\n52 touch ended 1 640 360\n";
    std::vector<std::string> first = run(90, script, "--clock 1800000000");
    // Without this the second run would find the coins and the comics counter of the first and
    // leave a different trace.
    std::filesystem::remove_all(folder + "/writable");
    std::vector<std::string> second = run(90, script, "--clock 1800000000");
    // Shows that the given clock really reaches the trace, so the equality below covers time
    // stamps as well.
    EXPECT_THAT(first, Contains(HasSubstr("\"key\":\"PREV_CONFIG_DOWNLOAD\",\"value\":1800000000")));
    EXPECT_EQ(first, second);
}

TEST_F(HostStartTest, TheResumeThatComesWithTheLaunchIsNotAForeground) {
    // The resume that comes with the launch (frame 5) never reaches the hook.
    std::vector<std::string> trace = run(50, "5 foreground\n10 background\n20 foreground\n30 background\n40 foreground\n");
    // Both background events count. Of the three foreground events in the script only those at
    // frames 20 and 40 follow a background, and only they may appear.
    EXPECT_THAT(having(trace, "app.background"), SizeIs(2));
    EXPECT_THAT(having(trace, "app.foreground"),
                ElementsAre(HasSubstr("\"frame\":20"), HasSubstr("\"frame\":40")));
}

} // namespace
