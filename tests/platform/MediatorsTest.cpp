/*
 * Checks that the advertising, social, notification and more-apps mediators turn their operations
 * into the right Java calls. Most of the work is one table of operations and recorded calls; the
 * other tests cover answers that come back and the delegate that can refuse. The mediators are
 * shared objects that outlive a test, so a delegate set here has to be removed again.
 */
#include "JavaTest.h"

#include "platform/FacebookMediator.h"
#include "platform/FirebaseMediator.h"
#include "platform/GameAdsManager.h"
#include "platform/MoreAppsMediator.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using MediatorsTest = JavaTest;

GameAdsManager& ads() { return *GameAdsManager::getInstace(); }
FacebookMediator& social() { return *FacebookMediator::getInstance(); }

// The first argument of the banner call says whether it is visible, the second passes on the
// caller's flag. Level events put the numbers in unchanged, with no shift from zero: tryLevel(0,
// 1) gives "Level0_tries_1_times" and levelComplete(3) gives "Completed_Level_3". The notification
// row expects no call at all, so a new Java call there would fail it.
TEST_F(MediatorsTest, EachOperationMakesItsJavaCall) {
    const struct {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> expected;
    } cases[] = {
        {"banner shown", [] { ads().showBanerView(false); }, {"setVisibleAdmobJNI(true, false)"}},
        {"banner hidden", [] { ads().hideBanerView(); }, {"setVisibleAdmobJNI(false, false)"}},
        {"interstitials", [] { ads().showInterstitial(); ads().showSecondaryInterstitial(); },
         {"showIntertitialJNI()", "showIntertitialSecondaryJNI()"}},
        {"rewarded video", [] { ads().loadRewardVideoAds(); ads().playRewardVideoAds(); },
         {"loadRewardedVideoAd()", "playRewardVideoAds()"}},
        {"share", [] { social().shareOnFacebookWithHashtag("#dive"); }, {"shareOnFacebookWithHashtag(#dive)"}},
        {"invite", [] { social().inviteFromFacebook(); }, {"faceBookInvate()"}},
        {"fixed events",
         [] {
             social().completedIntro();
             social().startTutorial();
             social().completedTutorial();
             social().openMap();
             social().openCharacterShop();
             social().openUpgradeShop();
             social().startGame();
             social().shootTutorialStart();
             social().shootTutorialComplete();
         },
         {"logEvent(Completed_Intro)", "logEvent(Start_Tutorial)", "logEvent(Completed_Tutorial)",
          "logEvent(Open_Map)", "logEvent(Open_Character_Shop)", "logEvent(Open_Upgrade_Shop)",
          "logEvent(Start_Game)", "logEvent(Start_Shoot_Tutorial)", "logEvent(Completed_Shoot_Tutorial)"}},
        {"level complete", [] { social().levelComplete(3); }, {"logEvent(Completed_Level_3)"}},
        {"tries", [] { social().tryLevel(0, 1); social().tryLevel(2, 5); },
         {"logEvent(Level0_tries_1_times)", "logEvent(Level2_tries_5_times)"}},
        {"unlocked item", [] { social().unlockItem("Upgrade_Engine_2"); }, {"logEvent(Upgrade_Engine_2)"}},
        {"notifications stay quiet",
         [] {
             FirebaseMediator::getInstance()->configure();
             FirebaseMediator::getInstance()->registerRemoteNotification();
         },
         {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.call();
        // Several operations in one row must appear in the order they were made; taking them
        // leaves the next row an empty record.
        EXPECT_EQ(java.takeCalls(), test.expected);
    }
}

// Banner and rewarded video ask Java, and "true" is set for both. Interstitial readiness is true
// without a question to Java, which the list of two calls confirms.
TEST_F(MediatorsTest, AnswersComeFromJavaExceptTheInterstitialsReadiness) {
    java.answer("isBanerViewShowed", "true");
    java.answer("isRewardVideoAdsAvailable", "true");
    EXPECT_TRUE(ads().isBanerViewShowed());
    EXPECT_TRUE(ads().isRewardVideoAdsAvailable());
    EXPECT_TRUE(ads().isInterstatialReady());
    EXPECT_THAT(java.takeCalls(), ElementsAre("isBanerViewShowed()", "isRewardVideoAdsAvailable()"));
}

// Plays the screen that decides: one flag is the permission it gives, the counter records how
// often it was told that the page was shown.
struct MoreAppsScreen : MoreAppsDelegate {
    bool allow = false;
    int shown = 0;
    bool moreAppsShouldShow() override { return allow; }
    void moreAppsDidShow() override { ++shown; }
};

TEST_F(MediatorsTest, MoreAppsOpensTheDeveloperPageOnlyWhenItsDelegateAgrees) {
    MoreAppsMediator& moreApps = *MoreAppsMediator::sharedMediator();
    MoreAppsScreen screen;
    // The first attempt has no delegate set by this test and the second has one that refuses.
    // Neither may open a page or report it as shown.
    moreApps.showMoreApps();
    moreApps.setDelegate(&screen);
    moreApps.showMoreApps();
    EXPECT_EQ(screen.shown, 0);
    EXPECT_THAT(java.takeCalls(), IsEmpty());

    screen.allow = true;
    moreApps.showMoreApps();
    // The screen lives on this test's stack while the mediator lives on, so the pointer is taken
    // back before the checks.
    moreApps.setDelegate(nullptr);
    EXPECT_EQ(screen.shown, 1);
    EXPECT_THAT(java.takeCalls(), ElementsAre("openUrl(https://store.example.com/store/apps/developer?id=Morvantis)"));
}

} // namespace
