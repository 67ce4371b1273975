/*
 * Runs the whole game headless as a separate process and judges its spawning from the trace it
 * writes. Each run gets its own directory with a prepared store, and the trace lines for spawn
 * events come back as plain text. The test compares two runs under one seed, then checks each
 * spawn's position by its kind.
 */
#include "tests/host/HostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A run of a level through the host as a user starts it: tutorial and info
// panel off, no touches, a fixed seed; its spawn events.
std::vector<std::string> spawnsOfRun(int level, long seed, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / name;
    // Clears what an earlier run left, so an old trace cannot be read as this run's result.
    // Different names keep the two runs apart.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    writeFile((dir / "store.plist").string(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
              "<key>HelpDisable</key><integer>1</integer><key>UPGRADE_INFO_LAYER</key><integer>1</integer>"
              "<key>SHOW_COMICS_COUNTER</key><integer>5</integer></dict></plist>");
    const std::string trace = (dir / "trace.jsonl").string();
    // 3000 frames of 0.0166667 s make about 50 seconds of play. GAME_CONTENT_DIR has to be a
    // string literal, as it is joined to its neighbours at compile time.
    const HostRun run = runHost("--headless --size 960x640 --resources '" GAME_CONTENT_DIR "' --writable '" +
                                (dir / "writable").string() + "' --frames 3000 --delta 0.0166667 --seed " +
                                std::to_string(seed) + " --store '" + (dir / "store.plist").string() + "' --play " +
                                std::to_string(level) + " --trace '" + trace + "'");
    // EXPECT and not ASSERT, since ASSERT can be used only in functions that return void.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> spawns;
    for (const std::string& line : readLines(trace))
        if (line.find("\"event\":\"play.spawn\"") != std::string::npos) spawns.push_back(line);
    return spawns;
}

// Reads one value from a flat JSON line by text search: from {"kind":"Bomb","x":1260} the key x
// gives 1260 and kind gives Bomb without quotes. A missing key gives an empty string. The value
// ends at the first comma or brace, so nested values and text with commas do not suit it.
std::string field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    std::size_t at = line.find(tag);
    if (at == std::string::npos) return {};
    at += tag.size();
    std::size_t end = line.find_first_of(",}", at);
    std::string value = line.substr(at, end - at);
    value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
    return value;
}

TEST(SpawnHostRun, AnEndlessRunsSpawnsEnterAtTheEntryPointInTheirLanesAndRepeatUnderOneSeed) {
    // Kept as text because field returns text, so the trace must write these numbers without
    // decimals.
    const std::set<std::string> lanes{"106", "213", "320", "426", "533"};
    const std::set<std::string> middleLanes{"213", "320", "426"};
    // Kinds that enter at 300 beyond the 960-point screen in a spawn lane.
    const std::set<std::string> laneKinds{"GreenFish",    "Bomb",           "MonsterFish", "CockFish",   "OctupusFish",
                                          "Bluebber",     "AmebaFish",      "EyeFish",     "Beetle",     "FlowerFish",
                                          "Coins",        "SegmentedCoins", "Pirania",     "Throne",     "ZombiFish",
                                          "MotherFish",   "TurtleFish",     "FrontalFish", "ManiacFish", "SamuraiFish",
                                          "ElectricFish", "HiddenFish"};
    const int endless = 8;
    const std::vector<std::string> spawns = spawnsOfRun(endless, 5, "first");
    // Whole lines are compared in order, so every field of every spawn must repeat, not just the
    // kinds.
    EXPECT_EQ(spawnsOfRun(endless, 5, "second"), spawns);
    int inLanes = 0;
    for (const std::string& spawn : spawns) {
        const std::string kind = field(spawn, "kind");
        if (laneKinds.count(kind)) {
            ++inLanes;
            EXPECT_FALSE(field(spawn, "distance").empty()) << spawn;
            // 1260 is 960 + 300; bonus coins enter 100 further out, at 1360.
            EXPECT_EQ(field(spawn, "x"), "1260") << spawn;
            EXPECT_TRUE(lanes.count(field(spawn, "y"))) << spawn;
        } else if (kind == "BonusCoins") {
            EXPECT_EQ(field(spawn, "x"), "1360") << spawn;
            EXPECT_TRUE(middleLanes.count(field(spawn, "y"))) << spawn;
        } else if (kind == "DangerSign") {
            EXPECT_EQ(field(spawn, "y"), "300") << spawn;
        }
    }
    // Also keeps the test from passing on nothing: two runs without spawns would be equal and the
    // loop would check no line.
    EXPECT_GE(inLanes, 5) << "the run's first seconds bring several kinds in";
}

} // namespace
