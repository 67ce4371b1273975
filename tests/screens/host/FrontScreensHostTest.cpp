/*
 * Starts the game through its host with scripted touches and a fixed clock, then judges the run by
 * the trace lines it leaves. The helpers build the command line: a store for a returning player, a
 * canned answer from the time service and a touch script. The tests follow a first launch, the
 * daily reward and the way from the menu into a level, matching the order and number of the traced
 * events.
 */
#include "tests/host/HostGameTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The front screens through the host as a user runs it, at 1280x720 (design
// scale 1.125, appended origin x 88.9), on the generated content.
class FrontScreensHostTest : public HostGameTest {
protected:
    // The device clock of every run, in seconds; reward ages and server times are counted from it,
    // so results don't depend on the real date.
    static constexpr int kNow = 1700000000;

    // A store of a player past the comics whose last reward is that old.
    std::string returningPlayer(int rewardAge) {
        // The age is turned into a point in time: an age of 172800 stores kNow - 172800, two days
        // before the run's clock.
        return storeOption("<key>SHOW_COMICS_COUNTER</key><integer>5</integer>"
                           "<key>LastUnlockedLevelIndex</key><integer>3</integer>"
                           "<key>LAST_LOCAL_REWARDED_TIME</key><integer>" +
                           std::to_string(kNow - rewardAge) + "</integer>");
    }
    // The time service answers with that time.
    std::string serverSays(int time) {
        // The answer is a file holding just the number, and the option maps the service's address
        // to that file, so no network is needed.
        const std::string path = folder + "/server-time.txt";
        writeFile(path, std::to_string(time) + "\n");
        return " --serve 'https://time.example.com/apps/pomerink/GetTime.php=" + path + "'";
    }
    std::vector<std::string> run(int frames, const std::string& taps, const std::string& options) {
        return runGame("--headless --clock " + std::to_string(kNow) + " --frames " + std::to_string(frames) +
                       inputOption(taps) + options);
    }
    static std::string tap(int frame, int x, int y) {
        // Press and release are two frames apart at the same point: tap(40, 413, 375) begins at
        // frame 40 and ends at frame 42.
        return std::to_string(frame) + " touch began 1 " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 2) + " touch ended 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
};

TEST_F(FrontScreensHostTest, AFirstLaunchShowsTheComicsAndSkipLeadsToTheMainMenu) {
    // No store option is passed, which is what makes this a first launch.
    const std::vector<std::string> trace = run(200, tap(150, 1168, 652), "");
    EXPECT_THAT(having(trace, "\"navigate\""),
                ElementsAre(HasSubstr("\"kind\":\"Comics\""), HasSubstr("\"kind\":\"MainMenu\"")));
    EXPECT_THAT(having(trace, "comics.leave"), ElementsAre(HasSubstr("\"reason\":\"skip\"")));
    EXPECT_THAT(having(trace, "Completed_Intro"), SizeIs(1));
}

TEST_F(FrontScreensHostTest, TheDailyRewardShowsOverTheMenuOnlyWhenTheServerSaysADayHasPassed) {
    // Two days by the device clock, but the server decides.
    std::vector<std::string> trace = run(60, "", returningPlayer(2 * 86400) + serverSays(kNow - 2 * 86400 + 3600));
    // The server's time is only one hour after the last reward, 3600 s of the 86400 needed, so the
    // answer arrives but nothing is shown.
    EXPECT_THAT(having(trace, "dailyreward.answer"), SizeIs(1));
    EXPECT_THAT(having(trace, "dailyreward.shown"), IsEmpty());

    // Clears what the first run wrote, so that the second starts from its own options alone.
    std::filesystem::remove_all(folder + "/writable");
    // Now the server agrees with the device: 172800 s have passed, and the tap at frame 40
    // collects the reward.
    trace = run(200, tap(40, 413, 375), returningPlayer(2 * 86400) + serverSays(kNow));
    EXPECT_THAT(having(trace, "dailyreward.shown"), SizeIs(1));
    EXPECT_THAT(having(trace, "reward.granted"), ElementsAre(HasSubstr("\"coins\":1200")));
    // The new reward time must be written back once, or the next launch would offer the reward
    // again.
    EXPECT_THAT(having(trace, "\"key\":\"LAST_LOCAL_REWARDED_TIME\",\"value\":" + std::to_string(kNow)), SizeIs(1));
}

TEST_F(FrontScreensHostTest, PlayTheFirstTvAndALevelButtonLoadEveryImageOnceAndOpenTheRun) {
    // Play, the first TV's screen, then level 0 on the board (a 640x420 picture on the board's centre).
    const std::string taps = tap(30, 651, 351) + tap(90, 388, 207) + tap(160, 413, 435);
    // A reward only an hour old is not due, so no reward screen should cover the buttons being
    // tapped.
    const std::vector<std::string> trace = run(400, taps, returningPlayer(3600));
    EXPECT_THAT(having(trace, "\"navigate\""),
                ElementsAre(HasSubstr("\"kind\":\"MainMenu\""), HasSubstr("\"kind\":\"Map\""),
                            HasSubstr("\"kind\":\"Loading\""), HasSubstr("\"kind\":\"Gameplay\"")));
    const std::vector<std::string> start = having(trace, "loading.start");
    ASSERT_THAT(start, SizeIs(1));
    // The count is read from the trace instead of being fixed here, so the test holds when the
    // sheet list grows. The 9 skips the quoted key and its colon.
    const int images = std::stoi(start[0].substr(start[0].find("\"images\":") + 9));
    EXPECT_THAT(having(trace, "loading.image"), SizeIs(images));
    EXPECT_THAT(having(trace, "loading.complete"), SizeIs(1));
    EXPECT_THAT(having(trace, "\"label\":\"Play Level-0\""), SizeIs(1));
}

} // namespace
