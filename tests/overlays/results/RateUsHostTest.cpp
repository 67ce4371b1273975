#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The host as a user runs it, on the generated content, in a folder of the
// case's own, with a store of a player past the comics whose next launch is
// the one the rate-us prompt waits for.
class RateUsHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::absolute(std::string(test->test_suite_name()) + "." + test->name()).string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/store.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>SHOW_COMICS_COUNTER</key><integer>5</integer>"
               "<key>AppRateusCount</key><integer>4</integer></dict></plist>";
    }

    std::vector<std::string> run(int frames, const std::string& script, const std::string& screenshot) {
        const std::string trace = folder + "/trace.jsonl";
        std::ofstream(folder + "/input.txt") << script;
        const std::string command = std::string("'") + HOST_BINARY + "' --resources '" + GAME_CONTENT_DIR +
                                    "' --writable '" + folder + "/writable' --frames " + std::to_string(frames) +
                                    " --clock 1700000000 --store '" + folder + "/store.plist' --input '" + folder +
                                    "/input.txt' --trace '" + trace + "' --screenshot 40:'" + screenshot + "'";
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

    std::string folder;
};

TEST_F(RateUsHostTest, TheLaunchThePromptWaitsForShowsTheDialogOverTheMainMenu) {
    // The later button of the dialog on the 1280x720 screen, once it has slid in.
    const std::vector<std::string> trace =
        run(90, "60 touch began 1 626 515\n62 touch ended 1 626 515\n", folder + "/rate-us-over-menu.png");
    EXPECT_THAT(having(trace, "\"event\":\"scene\""), SizeIs(1));
    EXPECT_THAT(having(trace, "\"event\":\"overlay.rateus.shown\",\"coins\":0"), SizeIs(1));
    EXPECT_THAT(having(trace, "\"event\":\"overlay.rateus.press\",\"button\":2"), SizeIs(1));
    EXPECT_THAT(having(trace, "\"label\":\"Later\""), SizeIs(1));
    EXPECT_THAT(having(trace, "\"key\":\"UserSelectButton\",\"value\":3"), SizeIs(1));
    EXPECT_THAT(having(trace, "\"event\":\"overlay.rateus.closed\""), SizeIs(1));
    EXPECT_THAT(having(trace, "\"key\":\"RateusRated\""), IsEmpty()) << "the player never left";
    EXPECT_TRUE(std::filesystem::exists(folder + "/rate-us-over-menu.png"));
}

} // namespace
