#include "tests/host/HostGameTest.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The host as a user runs it, headless, from an initial store with a level
// opened at start; each run is a fresh install with a trace of its name.
class PlayHostTest : public HostGameTest {
protected:
    std::vector<std::string> run(int level, int frames, const std::string& name = "run", const std::string& options = "") {
        std::filesystem::remove_all(folder + "/writable");
        return runGame("--headless --frames " + std::to_string(frames) +
                           storeOption("<key>HelpDisable</key><integer>1</integer>"
                                       "<key>UPGRADE_INFO_LAYER</key><integer>0</integer>") +
                           " --play " + std::to_string(level) + " " + options,
                       name);
    }

    // The number after "key": in a trace line (NaN when absent).
    static double number(const std::string& line, const std::string& key) {
        std::smatch match;
        if (!std::regex_search(line, match, std::regex("\"" + key + "\":(-?[0-9.e+-]+)"))) return std::nan("");
        return std::stod(match[1]);
    }
};

// No touches: the car sinks onto the floor, its speed settles at 100 and the
// air runs down by its rate each second until the capacity is spent (an
// enemy in the lowest lane may take some on the way; such seconds are left
// out of the rate, and the speed gets five seconds to settle again).
TEST_F(PlayHostTest, WithoutTouchesTheCarSinksSlowsToAHundredAndRunsOutOfAir) {
    std::vector<std::string> first = run(2, 2);
    std::vector<std::string> cars = having(first, "\"event\":\"play.car\"");
    ASSERT_THAT(cars, Not(IsEmpty()));
    double capacity = number(cars[0], "air");
    double rate = number(cars[0], "airPerSecond");
    ASSERT_GT(rate, 0.0);
    int seconds = static_cast<int>(std::ceil(capacity / rate));

    std::vector<std::string> trace = run(2, (seconds + 3) * 60);
    double lastHitFrame = -1e9;
    double previousAir = capacity;
    double previousFrame = 0.0;
    double y = 1e9;
    int steadySeconds = 0;
    for (const std::string& line : trace) {
        if (line.find("\"event\":\"play.hit\"") != std::string::npos) lastHitFrame = number(line, "frame");
        if (line.find("\"event\":\"play.gauges\"") == std::string::npos) continue;
        double frame = number(line, "frame");
        double air = number(line, "air");
        if (lastHitFrame < previousFrame) {
            EXPECT_NEAR(previousAir - air, rate * (frame - previousFrame) / 60.0, rate / 30.0) << line;
            ++steadySeconds;
        }
        EXPECT_LE(number(line, "y"), y) << "sinking or resting: " << line;
        y = number(line, "y");
        if (number(line, "second") >= 10 && frame - lastHitFrame > 5 * 60) {
            EXPECT_DOUBLE_EQ(y, 50.0) << "on the floor: " << line;
            EXPECT_NEAR(number(line, "speed"), 100.0, 1e-3) << line;
        }
        previousAir = air;
        previousFrame = frame;
    }
    EXPECT_GT(steadySeconds, seconds / 2);
    std::vector<std::string> ends = having(trace, "\"event\":\"play.end\"");
    ASSERT_THAT(ends, Not(IsEmpty())) << "the run ends when the air is spent";
    EXPECT_LE(number(ends[0], "frame"), capacity / rate * 60.0 + 2.0);
    if (having(trace, "\"event\":\"play.hit\"").empty()) {
        EXPECT_NEAR(number(ends[0], "frame"), capacity / rate * 60.0, 2.0) << "untouched, exactly when the air is spent";
    }
    EXPECT_THAT(having(trace, "\"event\":\"play.endPanel\""), ElementsAre(HasSubstr("\"panel\":\"UpgradeInfo\"")))
        << "the first run out of air shows the one-time upgrade-info panel before the result";
}

// The endless run jumps between 50-unit blocks of its level until a lethal
// hit ends it.
TEST_F(PlayHostTest, AnEndlessRunJumpsFiftyUnitBlocksAndEndsOnALethalHit) {
    std::size_t mostBlocks = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> trace = run(8, 200 * 60, "run", "--seed " + std::to_string(seed));
        std::vector<std::string> blocks = having(trace, "\"event\":\"play.endless.block\"");
        ASSERT_THAT(blocks, Not(IsEmpty()));
        mostBlocks = std::max(mostBlocks, blocks.size());
        double travelled = -1.0;
        for (const std::string& line : blocks) {
            double block = number(line, "block");
            EXPECT_GE(block, 0.0);
            EXPECT_LE(block, 9.0) << "ten blocks in 500 units";
            EXPECT_DOUBLE_EQ(number(line, "timelineDistance"), block * 50.0) << line;
            EXPECT_GT(number(line, "travelledDistance"), travelled) << "the driven distance never jumps";
            travelled = number(line, "travelledDistance");
        }
        std::vector<std::string> ends = having(trace, "\"event\":\"play.end\"");
        if (!ends.empty()) {
            EXPECT_THAT(ends[0], HasSubstr("\"Endless\":true"));
            EXPECT_THAT(having(trace, "\"event\":\"play.hit\""), Not(IsEmpty())) << "only a hit ends it";
        }
    }
    EXPECT_GE(mostBlocks, 2u) << "a run that lasts jumps to a new block";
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

// A shortened soak: an endless run under touches every half second keeps
// its memory after the first minute (scripts/soak-play.sh runs the long one).
TEST_F(PlayHostTest, AnEndlessRunUnderTouchesKeepsItsMemoryFlat) {
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizerOptions ? sanitizerOptions : "") + ":quarantine_size_mb=0").c_str(), 1);
    std::ofstream script(folder + "/input.txt");
    for (int frame = 10; frame < 6 * 60 * 60; frame += 30) {
        script << frame << " touch " << (frame % 60 == 10 ? "began" : "ended") << " 1 640 360\n";
    }
    script.close();
    auto largestChildKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss;
    };
    std::string input = "--seed 3 --input '" + folder + "/input.txt'";
    std::vector<std::string> minute = run(8, 60 * 60, "minute", input);
    ASSERT_THAT(having(minute, "play.endless.block"), Not(IsEmpty()));
    long afterMinute = largestChildKilobytes();
    std::vector<std::string> longer = run(8, 6 * 60 * 60, "longer", input);
    EXPECT_THAT(having(longer, "play.gauges"), Not(IsEmpty()));
    EXPECT_LT(largestChildKilobytes() - afterMinute, 8 * 1024);
}

} // namespace
