#include "tests/host/HostGameTest.h"

#include "engine/files/FileUtils.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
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

    std::vector<std::string> run(int level, int frames, const std::string& script, int seed = 1,
                                 const std::string& resources = "") {
        return runGame("--headless" + (resources.empty() ? std::string() : " --resources '" + resources + "'") +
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

    // The content pack with a level table of its own: every file is the
    // pack's (linked), but "Files/Levels.plist" is the pack's table changed
    // by edit. The folder of resources comes back.
    template <class Edit>
    std::string contentWithLevels(const Edit& edit) const {
        namespace fs = std::filesystem;
        const fs::path content(GAME_CONTENT_DIR);
        const fs::path root = fs::path(folder) / "resources";
        fs::remove_all(root);
        fs::create_directories(root / "Files");
        for (const fs::directory_entry& entry : fs::directory_iterator(content)) {
            if (entry.path().filename() != "Files") fs::create_symlink(entry.path(), root / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(content / "Files")) {
            if (entry.path().filename() != "Levels.plist")
                fs::create_symlink(entry.path(), root / "Files" / entry.path().filename());
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        engine::ValueVector levels = files->getValueVectorFromFile((content / "Files" / "Levels.plist").string());
        edit(levels);
        EXPECT_TRUE(files->writeValueVectorToFile(levels, (root / "Files" / "Levels.plist").string()));
        return root.string();
    }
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

TEST_F(RunScenariosTest, ALethalEyeFishKillsTheCarElectricallyAndTellsWhere) {
    // The crashed ship's eye fish made lethal and fast, one of its eyes at the held car's height.
    const std::string resources = contentWithLevels([](engine::ValueVector& levels) {
        engine::ValueMap& eyes = levels.at(4).asValueMap()["EyeFish"].asValueMap();
        eyes["Kill"].asValueMap()["Character"] = engine::Value(true);
        eyes["Speed"] = engine::Value(600.0f);
        eyes["Times"] = engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
            {"Time", engine::Value(5.0f)}, {"Length", engine::Value(225.0f)},
            {"Orientation", engine::Value(1)}, {"SegmentIndex", engine::Value(2)}})});
    });
    std::vector<std::string> trace = run(4, 600, "10 touch began 1 640 360\n", 1, resources);
    std::vector<std::string> hit = having(trace, "\"event\":\"play.hit\"");
    ASSERT_THAT(hit, ElementsAre(HasSubstr("\"kind\":\"EyeAsset\"")));
    std::vector<std::string> end = having(trace, "\"event\":\"play.end\"");
    ASSERT_THAT(end, SizeIs(1));
    EXPECT_EQ(frame(end[0]), frame(hit[0]));
    std::vector<std::string> killed = having(trace, "\"action\":\"Killed\"");
    // Stage 2, level 1, spawned at 5 units.
    ASSERT_THAT(killed, ElementsAre(HasSubstr("\"label\":\"ST2-LV1-5\"")));
    EXPECT_EQ(frame(killed[0]), frame(hit[0]));
    EXPECT_THAT(having(trace, "Barierze_Afetqeba"), Not(IsEmpty())) << "the electric explosion's sound";
}

TEST_F(RunScenariosTest, OnePassOfAMonsterFishCostsTheCarOneHit) {
    // Seed 8 brings one of the crashed ship's monster fish along the held car's lane.
    std::vector<std::string> trace = run(4, 1300, "10 touch began 1 640 360\n", 8);
    std::vector<std::string> hits = having(trace, "\"event\":\"play.hit\"");
    ASSERT_THAT(hits, ElementsAre(HasSubstr("\"kind\":\"MonsterFish\"")));
    // The fish takes 2000 air; the drain is one unit a second.
    std::vector<std::string> gauges = having(trace, "\"event\":\"play.gauges\"");
    double before = -1, after = -1;
    for (const std::string& line : gauges) {
        if (frame(line) < frame(hits[0])) before = number(line, "air");
        else if (after < 0) after = number(line, "air");
    }
    ASSERT_GT(after, 0.0);
    EXPECT_NEAR(before - after, 2001.0, 1.5);
}

// The powerup timeline of a level replaced by one bubble of the code, early
// and in the top lane, where the held car rides.
std::function<void(engine::ValueVector&)> oneBubble(int level, int code) {
    return [level, code](engine::ValueVector& levels) {
        levels.at(static_cast<std::size_t>(level)).asValueMap()["Powerups"].asValueMap()["Times"] =
            engine::Value(engine::ValueVector{engine::Value(engine::ValueMap{
                {"Time", engine::Value(5.0f)}, {"Type", engine::Value(code)}, {"SegmentIndex", engine::Value(4)}})});
    };
}

// The car's speed in the trace from the pickup to two seconds after the end:
// a turbo's bonus (at most 4000) or a vehicle's own speed never stays with the car.
TEST_F(RunScenariosTest, ATurboOrAVehiclePickedUpInARunLeavesTheCarAtItsTopSpeedAfterwards) {
    struct Case {
        int level, code;
        const char* on;  // the powerup's line
        double highest;  // 0: the car's top speed + 4000
    };
    for (const Case& c : {Case{2, 3, "\"type\":2", 0.0}, Case{3, 7, "\"type\":6", 650.0}}) {
        std::vector<std::string> trace =
            run(c.level, 1100, "10 touch began 1 640 360\n", 1, contentWithLevels(oneBubble(c.level, c.code)));
        std::vector<std::string> car = having(trace, "\"event\":\"play.car\"");
        ASSERT_THAT(car, SizeIs(1)) << c.level;
        const double top = number(car[0], "speed");
        const double highest = c.highest > 0 ? c.highest : top + 4000.0;
        std::vector<std::string> on = having(having(trace, "\"event\":\"play.powerup.on\""), c.on);
        std::vector<std::string> off = having(having(trace, "\"event\":\"play.powerup.off\""), c.on);
        ASSERT_THAT(on, SizeIs(1)) << c.level;
        ASSERT_THAT(off, SizeIs(1)) << c.level;
        std::vector<std::string> falls = having(trace, "\"event\":\"play.turbo.fall\"");
        if (c.highest == 0.0) {
            // The level's turbo is 30 units long: its fall begins before the climb ends.
            ASSERT_THAT(falls, SizeIs(1));
            EXPECT_GT(number(falls[0], "speed"), number(on[0], "speed") + 1000.0) << "the bonus at its height";
            EXPECT_LE(number(falls[0], "speed"), number(on[0], "speed") + 4000.0);
        }
        int after = 0;
        for (const std::string& line : having(trace, "\"event\":\"play.gauges\"")) {
            if (frame(line) <= frame(on[0])) continue;
            if (frame(line) < frame(off[0])) {
                EXPECT_LE(number(line, "speed"), highest + 0.01) << line;
            } else if (after < 2) {
                ++after;
                EXPECT_LE(number(line, "speed"), top) << "after the end: " << line;
            }
        }
        EXPECT_EQ(after, 2) << "two seconds after the end are traced";
        EXPECT_LE(number(off[0], "speed"), c.highest > 0 ? c.highest : top) << c.level;
    }
}

} // namespace
