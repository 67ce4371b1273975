#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// The main command's game: a first launch played by the committed input
// script, with the clock, seed and frames the command passes.
class WholeGameHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::absolute(std::string(test->test_suite_name()) + "." + test->name()).string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    // The trace of one run from a fresh writable folder (one path for every
    // run: the trace names it), as text.
    std::string play(const std::string& name) {
        const std::string writable = folder + "/writable", trace = folder + "/" + name + ".jsonl";
        std::filesystem::remove_all(writable);
        const std::string command = std::string("'") + HOST_BINARY + "' --headless --resources '" + GAME_CONTENT_DIR +
                                    "' --writable '" + writable + "' --clock 1700000000 --seed 1 --frames 2560" +
                                    " --input '" + WHOLE_GAME_INPUT + "' --trace '" + trace + "' >/dev/null 2>'" +
                                    folder + "/" + name + ".log'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(trace);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static std::vector<std::string> having(const std::string& trace, const std::string& part) {
        std::vector<std::string> found;
        std::size_t start = 0;
        for (std::size_t end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = trace.substr(start, end - start);
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    static int number(const std::string& line, const std::string& key) {
        std::size_t at = line.find("\"" + key + "\":");
        return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 3);
    }

    std::string folder;
};

TEST_F(WholeGameHostTest, TheScriptPlaysFromTheComicsThroughARunToTheUpgrades) {
    const std::string trace = play("game");
    EXPECT_THAT(having(trace, "\"event\":\"navigate\""),
                ElementsAre(HasSubstr("\"kind\":\"Comics\""), HasSubstr("\"kind\":\"MainMenu\""),
                            HasSubstr("\"kind\":\"Map\""), HasSubstr("\"kind\":\"Loading\""),
                            HasSubstr("\"kind\":\"Gameplay\""), HasSubstr("\"kind\":\"UpgradeBoat\"")));

    EXPECT_THAT(having(trace, "comics.leave"), ElementsAre(HasSubstr("\"reason\":\"skip\"")));
    EXPECT_THAT(having(trace, "map.board.show"), ElementsAre(HasSubstr("\"stage\":0")));
    const std::vector<std::string> loading = having(trace, "loading.start");
    ASSERT_THAT(loading, ElementsAre(HasSubstr("\"level\":0")));
    EXPECT_THAT(having(trace, "loading.image"), SizeIs(number(loading[0], "images")));

    // The run: the first launch's tutorial closed by its OK, shots fired, and
    // an end by the rules (the spent battery), not by the script's last frame.
    EXPECT_THAT(having(trace, "play.setup"), ElementsAre(HasSubstr("\"level\":0")));
    EXPECT_THAT(having(trace, "overlay.help.ok"), SizeIs(1));
    EXPECT_THAT(having(trace, "play.tutorial.done"), SizeIs(1));
    EXPECT_THAT(having(trace, "play.shot"), Not(IsEmpty()));
    const std::vector<std::string> end = having(trace, "\"event\":\"play.end\"");
    ASSERT_THAT(end, ElementsAre(AllOf(HasSubstr("\"Level\":0"), HasSubstr("\"Endless\":false"))));

    EXPECT_THAT(having(trace, "play.endPanel"), ElementsAre(HasSubstr("\"panel\":\"Result\"")));
    const std::vector<std::string> shown = having(trace, "overlay.results.shown");
    const std::vector<std::string> continued = having(trace, "overlay.results.continue");
    ASSERT_THAT(shown, SizeIs(1));
    ASSERT_THAT(continued, ElementsAre(HasSubstr("\"opens\":\"UpgradeBoat\"")));
    EXPECT_GT(number(shown[0], "earned"), 0);
    EXPECT_EQ(number(continued[0], "banked"), number(shown[0], "earned")) << "what the result showed is what is kept";
    EXPECT_THAT(having(trace, "\"scene\",\"name\":\"UpgradeBoatMenu\""), SizeIs(1));

    // Standard error holds only what a user should read: the one line that
    // says there is no Java side; every image the loading screen asks for is there.
    std::ifstream log(folder + "/game.log");
    const std::string errors((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_THAT(having(errors, "host:"), ElementsAre(HasSubstr("no Java side"))) << errors;
    EXPECT_THAT(having(errors, "failed"), IsEmpty()) << errors;
    EXPECT_THAT(having(errors, "Failed"), IsEmpty()) << errors;
}

TEST_F(WholeGameHostTest, TheSameScriptWritesTheSameTrace) {
    const std::string first = play("first");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, play("second"));
}

} // namespace
