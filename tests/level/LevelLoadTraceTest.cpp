#include "level/LevelScene.h"

#include "tests/level/support/LevelFixture.h"

#include "engine/base/Trace.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using level::testing::entry;
using level::testing::levelDocument;
using level::testing::LevelFixture;
using level::testing::nodeDict;

class LevelLoadTraceTest : public LevelFixture {
protected:
    // The "level" lines of the trace written while the level file loads.
    std::vector<std::string> tracedLoads(const std::string& document) {
        const std::string path = "level-trace.jsonl";
        EXPECT_TRUE(engine::trace::open(path));
        loadLevel("Levels/traced.lvplist", document);
        engine::trace::close();
        std::vector<std::string> loads;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"event\":\"level\"") != std::string::npos) loads.push_back(line);
        }
        return loads;
    }
};

// Every line the runtime gives while a level loads is on the load's line,
// on standard output or the log, marked or not; the blank lines around them
// in print are not.
TEST_F(LevelLoadTraceTest, EveryMessageOfALoadIsOnItsLine) {
    const std::string box = nodeDict(
        "LevelNode", entry("name", "box") + entry("size", "{0,32}") +
                         "<key>nodePhysics</key><dict>" + entry("type", "2") + entry("shape", "0") + "</dict>");
    const std::string animated = nodeDict(
        "LevelNode", entry("name", "spinner") + "<key>animations</key><array><dict>" + entry("name", "spin") +
                         entry("fps", "0") + "</dict></array>");
    const std::vector<std::string> loads = tracedLoads(levelDocument(
        nodeDict("LevelGameWorldNode", entry("name", "world"), nodeDict("NoSuchKind") + box + animated)));
    ASSERT_EQ(loads.size(), 1u);
    const std::string& line = loads[0];
    for (const char* message : {"\"UNKNOWN NODE TYPE NoSuchKind\"",
                                "\"WARNING - BODY SIZE {0, 1} OF box IS ",
                                "\"Level animation \\\"spin\\\" has 0 frames per second; it plays at"}) {
        EXPECT_THAT(line, ::testing::HasSubstr(message)) << printed << logged;
    }
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("\"\""))) << "no blank lines";
}

} // namespace
