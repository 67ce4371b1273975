#include "tests/host/HostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The whole game's first launch on a copy of the content with one file cut
// in half: the damage is named in an "ERROR:" line (on the log and in the
// trace) and the game goes on from a screen the player can act on, or the
// host stops with an error when no screen is left.
class DamagedContentHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::absolute(std::string(test->test_suite_name()) + "." + test->name()).string();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // A copy of the content whose file holds only its first half. The copy
    // links the content's files; the damaged one is a file of its own.
    std::string contentWithCut(const std::string& file) {
        const std::string content = folder + "/content";
        fs::remove_all(content);
        fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        const fs::path damaged = content + "/" + file;
        const auto size = fs::file_size(damaged);
        std::string bytes(size / 2, '\0');
        std::ifstream(damaged, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        fs::remove(damaged);
        std::ofstream(damaged, std::ios::binary) << bytes;
        return content;
    }

    HostRun play(const std::string& content, int frames, const std::string& options = "") {
        fs::remove_all(folder + "/writable");
        fs::remove(tracePath());
        return runHost("--headless --resources '" + content + "' --writable '" + folder + "/writable' --clock 1700000000"
                       " --seed 1 --frames " + std::to_string(frames) + " --input '" + WHOLE_GAME_INPUT +
                       "' --trace '" + tracePath() + "' " + options);
    }

    std::string tracePath() const { return folder + "/trace.jsonl"; }

    std::vector<std::string> traced(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : readLines(tracePath())) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    std::string folder;
};

TEST_F(DamagedContentHostTest, EachDamagedFileIsNamedAndTheGameGoesOnWhereThePlayerCanAct) {
    struct Case {
        const char* file;
        // Frames of the script: through the map's level button (600) or
        // through the run's result and its Continue (2560).
        int frames;
        const char* failed; // the screen that cannot be built; null: none
        const char* back;   // where the game went on
    };
    const Case cases[] = {
        {"Files/BoatItems.plist", 600, "Gameplay", "Map"},
        {"Files/CarItems.plist", 600, "Gameplay", "Map"},
        {"Levels/YellowCarAsset.lvasset.plist", 600, "Gameplay", "Map"},
        {"Files/Levels.plist", 600, "Gameplay", "Map"},
        {"Levels/UpgradeBoatScene.lvplist", 2560, "UpgradeBoat", "Map"},
        {"Files/slideMap1Points.plist", 400, nullptr, "Map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const HostRun run = play(contentWithCut(c.file), c.frames);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string named = fs::path(c.file).stem().stem().string();
        EXPECT_THAT(traced("\"event\":\"error\""), Contains(HasSubstr(named)));
        EXPECT_THAT(run.output, HasSubstr("ERROR:"));
        const std::vector<std::string> navigation = traced("\"event\":\"navigate");
        if (c.failed) {
            const std::string failed = std::string("\"event\":\"navigate.failed\",\"kind\":\"") + c.failed + "\"";
            auto at = std::find_if(navigation.begin(), navigation.end(),
                                   [&](const std::string& line) { return line.find(failed) != std::string::npos; });
            ASSERT_NE(at, navigation.end());
            ASSERT_NE(at + 1, navigation.end()) << "nothing opened after the failure";
            EXPECT_THAT(*(at + 1), HasSubstr(std::string("\"kind\":\"") + c.back + "\""));
            EXPECT_EQ(at + 2, navigation.end()) << *(at + 2);
        } else {
            EXPECT_THAT(traced("map.board.failed"), Not(IsEmpty()));
            EXPECT_THAT(traced("map.board.show"), IsEmpty());
            EXPECT_THAT(navigation.back(), HasSubstr(std::string("\"kind\":\"") + c.back + "\""));
        }
    }
}

TEST_F(DamagedContentHostTest, WithoutAMainMenuTheHostStopsWithAnError) {
    const std::string content = contentWithCut("Levels/MainMenuScene.lvplist");
    const std::string store = folder + "/store.plist";
    writeFile(store, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                     "<key>SHOW_COMICS_COUNTER</key><integer>5</integer></dict></plist>\n");
    const struct {
        std::string options;
        const char* said;
    } cases[] = {
        // After the comics: no screen is left to go back to.
        {"", "host: the game has no screen left to show at frame"},
        // As the first screen of a later start.
        {"--store '" + store + "'", "host: the game's first screen cannot be built"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const HostRun run = play(content, 600, c.options);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.said));
        EXPECT_THAT(traced("\"event\":\"error\""), Contains(HasSubstr("Levels/MainMenuScene.lvplist")));
        EXPECT_THAT(traced("navigate.stranded"), Not(IsEmpty()));
    }
}

} // namespace
