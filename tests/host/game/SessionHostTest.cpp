#include "tests/host/HostRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

std::vector<std::string> having(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

long number(const std::string& line, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(line, match, std::regex("\"" + key + "\":([0-9]+)"))) return -1;
    return std::stol(match[1]);
}

// The session soak, shortened: endless runs chained in one process by the
// committed session script (result, upgrades, main menu, the map's endless
// TV, loading, a new run), memory flat once the first runs have warmed up.
// scripts/soak-play.sh plays the long one, drawn.
TEST(SessionHostTest, ChainedRunsGoRoundEveryScreenAndKeepMemoryFlat) {
    // AddressSanitizer holds freed memory back (its quarantine), which would read as growth.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizerOptions ? sanitizerOptions : "") + ":quarantine_size_mb=0").c_str(), 1);
    const std::string folder = std::filesystem::absolute("SessionHostTest").string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const HostRun run = runHost("--headless --resources '" + std::string(GAME_CONTENT_DIR) + "' --writable '" +
                                folder + "/writable' --store '" + SESSION_STORE + "' --input '" + SESSION_INPUT +
                                "' --play 8 --seed 1 --clock 1700000000 --frames 15000 --trace '" + folder +
                                "/trace.jsonl' --frame-stats '" + folder + "/frames.jsonl'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> trace = readLines(folder + "/trace.jsonl");

    const std::vector<std::string> ends = having(trace, "\"event\":\"play.end\"");
    ASSERT_GE(ends.size(), 5u) << "five runs at least";
    EXPECT_EQ(having(trace, "\"event\":\"play.setup\"").size(), ends.size() + 1) << "each end leads to a new run";
    std::vector<std::string> scenes;
    for (const std::string& line : having(trace, "\"event\":\"scene\"")) scenes.push_back(line.substr(line.find("\"name\"")));
    for (const char* screen : {"UpgradeBoatMenu", "MainMenu", "MapMenu", "LoadingScene"}) {
        EXPECT_THAT(scenes, Contains(HasSubstr(screen)));
    }
    EXPECT_THAT(having(trace, "\"event\":\"play.shot\""), testing::Not(testing::IsEmpty())) << "the runs fire";

    const std::vector<std::string> stats = readLines(folder + "/frames.jsonl");
    ASSERT_EQ(stats.size(), 15000u / 60u);
    // The first rounds through the screens load their pictures for good, and
    // the heap, which the host never trims, reaches its working size.
    const long fourthRun = number(having(trace, "\"event\":\"play.setup\"")[3], "frame");
    long seenEverything = -1;
    for (const std::string& line : stats) {
        if (number(line, "frame") >= fourthRun && seenEverything < 0) seenEverything = number(line, "rssKb");
    }
    ASSERT_GT(seenEverything, 0);
    // AddressSanitizer's allocator keeps growing its caches by about a MB a
    // run even so; a build without it stays flat to the KB (the long soak).
    EXPECT_LT(number(stats.back(), "rssKb") - seenEverything, 8 * 1024) << stats.back();
}

} // namespace
