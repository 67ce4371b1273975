/*
 * Checks which offer the result screen makes and what it pays once the Java side has answered. A
 * table drives chooseResultOffer on its own, while the other cases build a GameOverMenu through
 * the fixture, usually tap the offer's item and then send the result in with answerFromJava. The
 * outcome is read from the coin balance, the stored PREV_ times, the recorded Java calls and the
 * traced events. What is due depends on state set before the screen is made, so each case changes
 * the store and the Java answers first.
 */
#include "ResultScreenTest.h"

#include "app/GameRandom.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItem.h"
#include "overlays/ResultOfferChoice.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using Offer = GameOverMenu::Offer;

// --- which offer ---------------------------------------------------------------

struct ChoiceCase {
    bool shareTurn, video, share, invite;
    ResultOfferChoice choice;
};

class OfferChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(OfferChoice, PutsTheSocialOffersFirstOnAShareTurnAndTheVideoFirstOtherwise) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseResultOffer(c.shareTurn, c.video, c.share, c.invite), c.choice);
}

// The share turn sets only a preference. With all three open it turns Video into ShareOrInvite,
// but a share turn with nothing except the video still gives Video, and an ordinary turn without a
// video falls through to the social offers.
INSTANTIATE_TEST_SUITE_P(
    Table, OfferChoice,
    ::testing::Values(ChoiceCase{true, true, true, true, ResultOfferChoice::ShareOrInvite},
                      ChoiceCase{true, true, false, true, ResultOfferChoice::Invite},
                      ChoiceCase{true, true, true, false, ResultOfferChoice::Share},
                      ChoiceCase{true, true, false, false, ResultOfferChoice::Video},
                      ChoiceCase{false, true, true, true, ResultOfferChoice::Video},
                      ChoiceCase{false, false, true, true, ResultOfferChoice::ShareOrInvite},
                      ChoiceCase{false, false, false, true, ResultOfferChoice::Invite},
                      ChoiceCase{false, false, true, false, ResultOfferChoice::Share},
                      ChoiceCase{false, false, false, false, ResultOfferChoice::None},
                      ChoiceCase{true, false, false, false, ResultOfferChoice::None}));

// --- the offers through the Java side ---------------------------------------------

class ResultOffersTest : public ResultScreenTest {
protected:
    void SetUp() override {
        // Must run first: it installs the manual clock standing at kNow, so the times stored below
        // are zero seconds old to the screens.
        ResultScreenTest::SetUp();
        // Seen since the offers' last completion, so only the video is due.
        store()->setIntegerForKey("PREV_SHARE", static_cast<int>(kNow));
        store()->setIntegerForKey("PREV_INVITE", static_cast<int>(kNow));
        // Cases about share or invite replace this answer with "false" before making their screen,
        // since the video would otherwise be preferred.
        java.answer("isRewardVideoAdsAvailable", "true");
    }

    // What the Java side answers for a video, a share or an invite, and one frame.
    void answerFromJava(const char* native, int result) {
        // Only the video result goes through the video class. Every other name is sent to the
        // Facebook class, so a misspelt name ends up there too.
        const std::string className = std::string(native) == "setRewardVideoNative" ? "com/video/ads/RewardedVideoNative"
                                                                                    : "com/facebook/FaceBookNative";
        java.callNative(className, native, {result});
        runFrames(1);
    }

    bool javaWasAsked(const std::string& call) {
        // Taking the calls empties the record, so a second question about the same step finds
        // nothing. The match is on the whole text, arguments included.
        const std::vector<std::string> calls = java.takeCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(ResultOffersTest, AWatchedVideoPaysItsRewardOnce) {
    GameOverMenu* screen = shownScreen();
    ASSERT_EQ(screen->getShownOffer(), Offer::Video);
    const int reward = screen->getOfferRewards().video;
    // The run made by RunEnd earns 96 + 240 + 1 + 2 = 339 coins, and the video pays 100 % of that.
    EXPECT_EQ(reward, 339) << "100 % of the earned coins, above the level's own coins";
    java.takeCalls();
    tap(itemWithTag(screen, GameOverMenu::kVideoTag));
    EXPECT_TRUE(javaWasAsked("playRewardVideoAds()"));
    EXPECT_FALSE(itemWithTag(screen, GameOverMenu::kVideoTag)->isEnabled());

    answerFromJava("setRewardVideoNative", 1);
    EXPECT_EQ(balance(), reward);
    // The counter adds the reward to the run's own coins, 339 + 339 = 678, while the balance at
    // this point holds the reward alone.
    EXPECT_EQ(screen->getCoinCounter()->getString(), std::to_string(reward + 339));
    EXPECT_THAT(takeEvents("GameOverMenu"), Contains("Action/Video Ads Completed/1"));
    EXPECT_NE(screen->getShownOffer(), Offer::Video) << "not offered again on this screen";

    answerFromJava("setRewardVideoNative", 1);
    EXPECT_EQ(balance(), reward) << "a repeated answer pays nothing";
    EXPECT_THAT(traced({"overlay.results.reward", "\"kind\":\"video\""}), SizeIs(1));
}

TEST_F(ResultOffersTest, AFailedVideoIsLostAndNotOfferedAgainWithoutANewLoad) {
    GameOverMenu* screen = shownScreen();
    tap(itemWithTag(screen, GameOverMenu::kVideoTag));
    // Drops the calls made by the screen and the tap, so the last check sees only what the failed
    // answer caused.
    java.takeCalls();
    answerFromJava("setRewardVideoNative", 0);
    EXPECT_EQ(balance(), 0);
    // Share and invite were stored as just completed, so losing the video leaves nothing to offer.
    EXPECT_EQ(screen->getShownOffer(), Offer::None);
    EXPECT_FALSE(javaWasAsked("loadRewardedVideoAd()"));
}

TEST_F(ResultOffersTest, ResultsThatNoOfferAskedForPayNothing) {
    GameOverMenu* screen = shownScreen();
    answerFromJava("setRewardVideoNative", 1);
    answerFromJava("facebookShareDidComplete", 1);
    answerFromJava("facebookInviteDidComplete", 1);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(screen->getShownOffer(), Offer::Video);
    EXPECT_THAT(traced({"overlay.results.reward.ignored"}), SizeIs(3));
    // The closing quote in the pattern keeps the ".ignored" events from matching, so this counts
    // paid rewards only.
    EXPECT_THAT(traced({"overlay.results.reward\""}), IsEmpty());
}

TEST_F(ResultOffersTest, ACompletedShareIsPaidOnceAndWaitsAnHour) {
    // A completion time of 0 lies far more than an hour before kNow, which makes the share due.
    store()->setIntegerForKey("PREV_SHARE", 0);
    java.answer("isRewardVideoAdsAvailable", "false");
    GameOverMenu* screen = shownScreen();
    ASSERT_EQ(screen->getShownOffer(), Offer::Share);
    java.takeCalls();
    tap(itemWithTag(screen, GameOverMenu::kShareTag));
    EXPECT_TRUE(javaWasAsked("shareOnFacebookWithHashtag(#submarinecar)"));
    EXPECT_FALSE(itemWithTag(screen, GameOverMenu::kShareTag)->isEnabled()) << "no second request while one runs";

    answerFromJava("facebookShareDidComplete", 1);
    answerFromJava("facebookShareDidComplete", 1);
    EXPECT_EQ(balance(), 50);
    EXPECT_EQ(store()->getIntegerForKey("PREV_SHARE", 0), static_cast<int>(kNow));
    EXPECT_FALSE(GameOverMenu::canShare());
    EXPECT_EQ(screen->getShownOffer(), Offer::None);
    // One second past the hour, so the case does not settle what happens at exactly 3600 seconds.
    clock.advance(3601);
    EXPECT_TRUE(GameOverMenu::canShare());
}

TEST_F(ResultOffersTest, AFailedInviteChangesNothingAndMayBeTriedAgain) {
    store()->setIntegerForKey("PREV_INVITE", 0);
    java.answer("isRewardVideoAdsAvailable", "false");
    GameOverMenu* screen = shownScreen();
    ASSERT_EQ(screen->getShownOffer(), Offer::Invite);
    tap(itemWithTag(screen, GameOverMenu::kInviteTag));
    answerFromJava("facebookInviteDidComplete", 0);
    EXPECT_EQ(balance(), 0);
    // A failure must not store a completion time, or the invite would be blocked for the next hour
    // and the second tap could not pay.
    EXPECT_EQ(store()->getIntegerForKey("PREV_INVITE", 0), 0);
    EXPECT_TRUE(itemWithTag(screen, GameOverMenu::kInviteTag)->isEnabled());
    tap(itemWithTag(screen, GameOverMenu::kInviteTag));
    answerFromJava("facebookInviteDidComplete", 1);
    EXPECT_EQ(balance(), 50);
}

TEST_F(ResultOffersTest, OnFirstLaunchShareAndInviteAreBothAllowed) {
    // SetUp has stored both times, so they are removed to get the state of a first launch.
    store()->deleteValueForKey("PREV_SHARE");
    store()->deleteValueForKey("PREV_INVITE");
    EXPECT_TRUE(GameOverMenu::canShare());
    EXPECT_TRUE(GameOverMenu::canInvite());
}

TEST_F(ResultOffersTest, ChoosingBetweenShareAndInviteTakesNoDrawOfTheGamesStream) {
    store()->setIntegerForKey("PREV_SHARE", 0);
    store()->setIntegerForKey("PREV_INVITE", 0);
    java.answer("isRewardVideoAdsAvailable", "false");
    GameRandom::seed(11);
    // The reference is the first number after seed 11. Seeding again rewinds the stream, so if
    // showing the screen drew even once, the comparison below would meet the second number
    // instead.
    const std::uint32_t first = GameRandom::next();
    GameRandom::seed(11);
    GameOverMenu* screen = shownScreen();
    ASSERT_THAT(screen->getShownOffer(), ::testing::AnyOf(Offer::Share, Offer::Invite));
    EXPECT_EQ(GameRandom::next(), first) << "the next run draws as if no result screen had been shown";
}

TEST_F(ResultOffersTest, The41stResultScreenAllowsTheShareAgain) {
    // The clock stands still and the share was stored as completed at kNow, so only the number of
    // screens can open it: 1 to 40 refuse, 41 allows.
    for (int screen = 1; screen <= 41; ++screen) {
        builtScreen()->setStats(RunEnd().stats());
        EXPECT_EQ(GameOverMenu::canShare(), screen > 40) << screen;
    }
}

TEST_F(ResultOffersTest, EveryThirdScreenPrefersTheSocialOffers) {
    store()->setIntegerForKey("PREV_SHARE", 0);
    std::vector<Offer> shown;
    for (int screen = 1; screen <= 6; ++screen) {
        GameOverMenu* result = builtScreen();
        result->setStats(RunEnd().stats());
        shown.push_back(result->getShownOffer());
    }
    // Share is due on all six screens and invite on none, so screens 3 and 6 show the changed
    // preference and not a missing video.
    EXPECT_THAT(shown, ::testing::ElementsAre(Offer::Video, Offer::Video, Offer::Share, Offer::Video, Offer::Video,
                                              Offer::Share));
}

TEST_F(ResultOffersTest, WithoutAnyOfferAVideoIsRequestedForALaterScreen) {
    java.answer("isRewardVideoAdsAvailable", "false");
    // Cleared before the screen is made, because the request is expected while it is being shown.
    java.takeCalls();
    GameOverMenu* screen = shownScreen();
    EXPECT_EQ(screen->getShownOffer(), Offer::None);
    EXPECT_TRUE(javaWasAsked("loadRewardedVideoAd()"));
}

TEST_F(ResultOffersTest, TheAmountsShowTheConfiguredRewards) {
    GameOverMenu* screen = shownScreen();
    EXPECT_EQ(screen->getOfferRewards().share, 50);
    EXPECT_EQ(screen->getOfferRewards().invite, 50);
}

TEST_F(ResultOffersTest, AScreenThatGoesLeavesTheBridgesToItsSuccessor) {
    GameOverMenu* old = builtScreen();
    old->setStats(RunEnd().stats());
    GameOverMenu* current = shownScreen();
    // The older screen goes while the newer one waits for answers. If its end cleared the bridges
    // regardless of who holds them, the video below would pay nothing.
    old->removeFromParent();
    engine::AutoreleasePool::current().drain();

    tap(itemWithTag(current, GameOverMenu::kVideoTag));
    answerFromJava("setRewardVideoNative", 1);
    EXPECT_EQ(balance(), current->getOfferRewards().video);

    // Gone with a video pending: the late answer reaches nobody.
    GameOverMenu* last = shownScreen();
    tap(itemWithTag(last, GameOverMenu::kVideoTag));
    last->removeFromParent();
    current->removeFromParent();
    engine::AutoreleasePool::current().drain();
    // The balance already holds the first video's reward, so the late answer is measured against
    // this value and not against 0.
    const int before = balance();
    answerFromJava("setRewardVideoNative", 1);
    EXPECT_EQ(balance(), before);
}

} // namespace
