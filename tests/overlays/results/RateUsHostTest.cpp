#include "tests/host/HostGameTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The host as a user runs it, drawing, with a store of a player past the
// comics whose next launch is the one the rate-us prompt waits for.
class RateUsHostTest : public HostGameTest {
protected:
    std::vector<std::string> run(int frames, const std::string& script, const std::string& screenshot) {
        return runGame("--frames " + std::to_string(frames) + " --clock 1700000000" +
                       storeOption("<key>SHOW_COMICS_COUNTER</key><integer>5</integer>"
                                   "<key>AppRateusCount</key><integer>4</integer>") +
                       inputOption(script) + " --screenshot 40:'" + screenshot + "'");
    }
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
