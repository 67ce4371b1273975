#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The host as a user runs it, with an initial store and a level opened at
// start, in a folder of the case's own; the trace lines come back.
class PlayHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::absolute(std::string(test->test_suite_name()) + "." + test->name()).string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/store.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>HelpDisable</key><integer>1</integer><key>UPGRADE_INFO_LAYER</key><integer>0</integer>"
               "</dict></plist>\n";
    }

    std::vector<std::string> run(int level, int frames, const std::string& name = "run", const std::string& options = "") {
        std::string trace = folder + "/" + name + ".jsonl";
        std::filesystem::remove_all(folder + "/writable");
        std::string command = std::string("'") + HOST_BINARY + "' --headless --resources '" + GAME_CONTENT_DIR +
                              "' --writable '" + folder + "/writable' --frames " + std::to_string(frames) +
                              " --trace '" + trace + "' --store '" + folder + "/store.plist' --play " +
                              std::to_string(level) + " " + options;
        EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
        std::ifstream in(trace);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static std::vector<std::string> having(const std::vector<std::string>& lines, const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    // The number after "key": in a trace line (NaN when absent).
    static double number(const std::string& line, const std::string& key) {
        std::smatch match;
        if (!std::regex_search(line, match, std::regex("\"" + key + "\":(-?[0-9.e+-]+)"))) return std::nan("");
        return std::stod(match[1]);
    }

    std::string folder;
};

// No touches: the car sinks onto the floor, its speed settles at 100 and the
// air runs down by its rate each second until the capacity is spent.
TEST_F(PlayHostTest, WithoutTouchesTheCarSinksSlowsToAHundredAndRunsOutOfAir) {
    std::vector<std::string> first = run(2, 2);
    std::vector<std::string> cars = having(first, "\"event\":\"play.car\"");
    ASSERT_THAT(cars, Not(IsEmpty()));
    double capacity = number(cars[0], "air");
    double rate = number(cars[0], "airPerSecond");
    ASSERT_GT(rate, 0.0);
    int seconds = static_cast<int>(std::ceil(capacity / rate));

    std::vector<std::string> trace = run(2, (seconds + 3) * 60);
    std::vector<std::string> gauges = having(trace, "\"event\":\"play.gauges\"");
    ASSERT_THAT(gauges, Not(IsEmpty()));
    double y = 1e9;
    for (const std::string& line : gauges) {
        double second = number(line, "second");
        EXPECT_NEAR(number(line, "air"), capacity - rate * second, rate / 30.0) << line;
        EXPECT_LE(number(line, "y"), y) << "sinking or resting: " << line;
        y = number(line, "y");
        if (second >= 10) {
            EXPECT_DOUBLE_EQ(number(line, "y"), 50.0) << "on the floor: " << line;
            EXPECT_NEAR(number(line, "speed"), 100.0, 1e-3) << line;
        }
    }
    EXPECT_LE(number(gauges.back(), "air"), 0.0) << "the air is spent by second " << seconds;
    std::vector<std::string> ends = having(trace, "\"event\":\"play.end\"");
    if (!ends.empty()) {
        EXPECT_NEAR(number(ends[0], "frame"), capacity / rate * 60.0, 2.0);
    }
}

// The endless run jumps between 50-unit blocks of its level.
TEST_F(PlayHostTest, AnEndlessRunJumpsFiftyUnitBlocks) {
    std::vector<std::string> trace = run(8, 200 * 60);
    std::vector<std::string> blocks = having(trace, "\"event\":\"play.endless.block\"");
    ASSERT_GE(blocks.size(), 3u) << "the first block and at least two jumps";
    double travelled = -1.0;
    for (const std::string& line : blocks) {
        double block = number(line, "block");
        EXPECT_GE(block, 0.0);
        EXPECT_LE(block, 9.0) << "ten blocks in 500 units";
        EXPECT_DOUBLE_EQ(number(line, "timelineDistance"), block * 50.0) << line;
        EXPECT_GT(number(line, "travelledDistance"), travelled) << "the driven distance never jumps";
        travelled = number(line, "travelledDistance");
    }
}

// The same seed, store, delta and input give the same trace.
TEST_F(PlayHostTest, RunsWithTheSameInputsTraceTheSame) {
    std::ofstream(folder + "/input.txt") << "30 touch began 1 640 360\n90 touch ended 1 640 360\n"
                                            "150 touch began 1 640 360\n200 touch ended 1 640 360\n";
    std::string options = "--seed 9 --clock 1800000000 --input '" + folder + "/input.txt'";
    std::vector<std::string> first = run(8, 600, "first", options);
    std::vector<std::string> second = run(8, 600, "second", options);
    EXPECT_THAT(having(first, "play.endless.block"), Not(IsEmpty()));
    EXPECT_EQ(first, second);
}

} // namespace
