#include "tests/host/HostGameTest.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Whole runs of a level through the host as a user scripts them: the
// tutorial and the upgrade-info panel already seen, and a configuration
// whose air and battery last (one unit a second), so that a run ends by its
// rules and not by the drain.
class RunScenariosTest : public HostGameTest {
protected:
    void SetUp() override {
        HostGameTest::SetUp();
        std::filesystem::create_directories(folder + "/writable");
        writeFile(folder + "/writable/AppConfig.plist",
                  plist("<key>Details</key><dict><key>NeedAirInSeconds</key><integer>1</integer>"
                        "<key>NeedBatteryInSeconds</key><integer>1</integer></dict>"));
    }

    std::vector<std::string> run(int level, int frames, const std::string& script, int seed = 1) {
        return runGame("--headless" +
                       storeOption("<key>HelpDisable</key><integer>1</integer><key>UPGRADE_INFO_LAYER</key><integer>1</integer>"
                                   // The cached configuration above belongs to this version.
                                   "<key>AppVersion</key><string>1</string>") +
                       " --play " + std::to_string(level) + " --seed " + std::to_string(seed) + " --frames " +
                       std::to_string(frames) + inputOption(script));
    }

    // A number field of a trace line.
    static double number(const std::string& line, const std::string& key) {
        std::size_t at = line.find("\"" + key + "\":");
        return at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + key.size() + 3);
    }
    static int frame(const std::string& line) { return static_cast<int>(number(line, "frame")); }
};

// The pause button and the pause menu's buttons on a 1280x720 screen.
constexpr const char* kPauseButton = "90 84";
constexpr const char* kPlayButton = "643 355";
constexpr const char* kRestartButton = "841 253";
constexpr const char* kGarageButton = "442 253";

std::string tap(int frame, int id, const char* at) {
    return std::to_string(frame) + " touch began " + std::to_string(id) + " " + at + "\n" +
           std::to_string(frame + 1) + " touch ended " + std::to_string(id) + " " + at + "\n";
}

TEST_F(RunScenariosTest, AHeldTouchDrivesTheFirstLevelToItsGoldBoxAndTheStatsFollowASecondLater) {
    std::vector<std::string> trace = run(0, 4000, "10 touch began 1 640 360\n");
    std::vector<std::string> end = having(trace, "\"event\":\"play.end\"");
    ASSERT_THAT(end, SizeIs(1));
    EXPECT_THAT(end[0], HasSubstr("\"Level\":0"));
    EXPECT_GE(number(end[0], "Distance"), 60.0) << "the level's whole distance";
    std::vector<std::string> coins = having(trace, "play.coins");
    int collected = coins.empty() ? 0 : static_cast<int>(number(coins.back(), "total"));
    EXPECT_EQ(number(end[0], "CollectedCoins"), collected + 50) << "the level's bonus with the drive-out";

    std::vector<std::string> driveOut = having(trace, "play.driveOut");
    ASSERT_THAT(driveOut, ElementsAre(HasSubstr("GoldBox")));
    EXPECT_EQ(frame(driveOut[0]), frame(end[0]));
    std::vector<std::string> opened = having(trace, "play.marker.open");
    ASSERT_THAT(opened, SizeIs(1));
    EXPECT_NEAR(frame(opened[0]) - frame(end[0]), 120, 2) << "a 2 s drive onto the box";

    std::vector<std::string> halted = having(trace, "play.halted");
    std::vector<std::string> panel = having(trace, "play.endPanel");
    ASSERT_THAT(halted, SizeIs(1));
    ASSERT_THAT(panel, ElementsAre(HasSubstr("\"panel\":\"Result\"")));
    EXPECT_GT(frame(halted[0]), frame(opened[0])) << "the box opens and pays out first";
    EXPECT_NEAR(frame(panel[0]) - frame(halted[0]), 60, 1) << "the result a second after the box";
    EXPECT_THAT(having(trace, "\"key\":\"LastUnlockedLevelIndex\""), ElementsAre(HasSubstr("\"value\":1")));
    EXPECT_THAT(having(trace, "\"key\":\"Score_0\""), ElementsAre(HasSubstr("\"value\":60")));
}

TEST_F(RunScenariosTest, ABombInTheCarsLaneEndsTheRunAndTheResultComesASecondLater) {
    // Seed 7 sends the level's bomb along the top lane, where the held car rides.
    std::vector<std::string> trace = run(0, 3200, "10 touch began 1 640 360\n", 7);
    std::vector<std::string> hit = having(trace, "play.hit");
    ASSERT_THAT(hit, ElementsAre(HasSubstr("\"kind\":\"Bomb\"")));
    std::vector<std::string> end = having(trace, "\"event\":\"play.end\"");
    ASSERT_THAT(end, SizeIs(1));
    EXPECT_EQ(frame(end[0]), frame(hit[0]));
    EXPECT_LT(number(end[0], "Distance"), 60.0);
    EXPECT_THAT(having(trace, "play.driveOut"), IsEmpty());
    std::vector<std::string> panel = having(trace, "play.endPanel");
    ASSERT_THAT(panel, ElementsAre(HasSubstr("\"panel\":\"Result\"")));
    EXPECT_NEAR(frame(panel[0]) - frame(end[0]), 60, 1);
}

TEST_F(RunScenariosTest, PauseResumeRestartAndTheBackgroundThroughTheInputScript) {
    std::string script = tap(300, 1, kPauseButton) + tap(360, 2, kPlayButton) + tap(500, 3, kPauseButton) +
                         tap(560, 4, kRestartButton) + "700 background\n710 foreground\n";
    std::vector<std::string> trace = run(0, 800, script);
    std::vector<std::string> steps;
    for (const std::string& line : trace) {
        for (const char* event : {"play.pause", "play.resume", "play.restart"})
            if (line.find(std::string("\"event\":\"") + event + "\"") != std::string::npos) steps.push_back(event);
    }
    EXPECT_THAT(steps, ElementsAre("play.pause", "play.resume", "play.pause", "play.restart", "play.resume",
                                   "play.pause"));
    std::vector<std::string> pauses = having(trace, "\"event\":\"play.pause\"");
    ASSERT_THAT(pauses, SizeIs(3));
    EXPECT_EQ(frame(pauses[2]), 700) << "the background pauses the run";
    EXPECT_LT(number(pauses[2], "distance"), number(pauses[1], "distance")) << "the restart began at 0";
}

TEST_F(RunScenariosTest, GarageFromThePauseMenuLeavesForTheBoatUpgrades) {
    std::vector<std::string> trace = run(0, 500, tap(300, 1, kPauseButton) + tap(360, 2, kGarageButton));
    EXPECT_THAT(having(trace, "play.garage"), ElementsAre(HasSubstr("\"coins\":0")));
    EXPECT_THAT(having(trace, "\"event\":\"navigate\""), Contains(HasSubstr("\"kind\":\"UpgradeBoat\"")));
}

} // namespace
