/*
 * Checks the dialog that asks for a rating, first on its own and then as the result screen and the
 * launch prompt open it. A press is reported to a delegate, and the time that passes before frames
 * run again decides whether the game counts as rated and a reward is paid. Cases with a result
 * screen set their rules through useDetails before showing it, because the offer is made when the
 * slide-in ends. Short runs already counted and the rated mark carry over from one screen to the
 * next within a test.
 */
#include "ResultScreenTest.h"

#include "app/flow/RateUsPrompt.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "overlays/RateUsMenu.h"
#include "platform/RateusManager.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Writes each callback as text with its numbers, so one list comparison covers button, coins and
// order: "action 1 40" is button 1 with 40 coins on offer, "reward 40" the payment.
struct RecordingRateUsDelegate : RateUsMenuDelegate {
    void rateUsMenuAction(int button, int coins) override {
        notices.push_back("action " + std::to_string(button) + " " + std::to_string(coins));
    }
    void rateusMenuShouldReward(int coins) override { notices.push_back("reward " + std::to_string(coins)); }
    std::vector<std::string> notices;
};

// Searches direct children only and returns null when there is no dialog. Callers must pass the
// node that holds it: the scene, or the result screen that opened it.
RateUsMenu* dialogOn(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* dialog = dynamic_cast<RateUsMenu*>(child)) return dialog;
    }
    return nullptr;
}

// The texts and coin pictures of the rate button's normal image.
struct RateImage {
    // The pointers own nothing and stay null for a part that was not found, so they are good only
    // while the dialog lives.
    engine::Sprite* image = nullptr;
    engine::Label* text = nullptr;
    engine::Sprite* coin = nullptr;
    engine::LabelAtlas* count = nullptr;
};

// Finds the rate item by its tag and sorts the children of its image by type. A later child
// replaces an earlier one of the same type, so the result is exact only with one of each.
RateImage rateImageOf(RateUsMenu* dialog) {
    RateImage found;
    auto* item = dynamic_cast<engine::MenuItemSprite*>(OverlayTest::itemWithTag(dialog, RateUsMenu::kRateTag));
    found.image = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
    if (found.image == nullptr) return found;
    for (engine::Node* child : found.image->getChildren()) {
        if (auto* text = dynamic_cast<engine::Label*>(child)) found.text = text;
        if (auto* coin = dynamic_cast<engine::Sprite*>(child)) found.coin = coin;
        if (auto* count = dynamic_cast<engine::LabelAtlas*>(child)) found.count = count;
    }
    return found;
}

class RateUsTest : public ResultScreenTest {
protected:
    RateUsMenu* shownDialog(RateUsMenuDelegate* receiver, int coins) {
        RateUsMenu* dialog = RateUsMenu::createWithDelegate(receiver);
        EXPECT_NE(dialog, nullptr);
        scene->addChild(dialog);
        dialog->setLocalZOrder(100);
        // A reward of 0 is left unset, which gives the dialog without an offer. Otherwise it is
        // set before show.
        if (coins != 0) dialog->setRewardCoins(coins);
        dialog->show();
        runSeconds(0.35f);
        return dialog;
    }

    // A press, the time away, and the end of the slide-out.
    void pressAndReturn(RateUsMenu* dialog, int tag, double secondsAway) {
        tap(itemWithTag(dialog, tag));
        // The clock jumps while no frame runs, as when another app covers the game. The frames
        // have to come afterwards, since the dialog judges the absence and slides out in them.
        clock.advance(secondsAway);
        runSeconds(0.35f);
    }

    static ValueMap rateusRules(int completedFrom, int gameOverFrom, int gameOverCount) {
        // The level number picks the entry, counted from 0: level 1 pays 20 and level 3 pays 40.
        const ValueVector coins{Value(10), Value(20), Value(30), Value(40)};
        return ValueMap{{"Rateus", Value(ValueMap{
                                       {"LevelComplete", Value(ValueMap{{"BeginFromLevel", Value(completedFrom)},
                                                                        {"Coins", Value(coins)}})},
                                       {"GameOver", Value(ValueMap{{"BeginFromLevel", Value(gameOverFrom)},
                                                                   {"GameOverCount", Value(gameOverCount)},
                                                                   {"Coins", Value(coins)}})}})}};
    }

    RecordingRateUsDelegate receiver;
};

TEST_F(RateUsTest, WithoutARewardTheRateTextIsCentredAndNoCoinShows) {
    RateImage image = rateImageOf(shownDialog(&receiver, 0));
    ASSERT_NE(image.text, nullptr);
    ASSERT_NE(image.count, nullptr);
    const engine::Size size = image.image->getContentSize();
    EXPECT_FALSE(image.coin->isVisible());
    EXPECT_FALSE(image.count->isVisible());
    EXPECT_FLOAT_EQ(image.text->getPositionX(), size.width / 2);
    EXPECT_FLOAT_EQ(image.text->getPositionY(), size.height / 2 + 5);
}

TEST_F(RateUsTest, WithoutLocalisedTextsTheDialogShowsTheGamesEnglish) {
    RateUsMenu* dialog = shownDialog(&receiver, 0);
    std::vector<std::string> texts;
    for (engine::Node* child : dialog->getPanel()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    }
    // The labels come in the order of the panel's children, so adding or moving one changes this
    // list.
    EXPECT_THAT(texts, ElementsAre("Rate us!", "Enjoying the dive? Tell us in the store."));
    EXPECT_EQ(rateImageOf(dialog).text->getString(), "Rate now");
}

TEST_F(RateUsTest, ARewardShowsItsCountAndMovesTheTextAside) {
    // The answer has to be in place before the dialog looks up its texts. It is much longer than
    // "Rate now", which puts the width limit of 180 to use.
    java.answer("getLocalizedString", "Rate the game now and be rewarded");
    RateImage image = rateImageOf(shownDialog(&receiver, 250));
    ASSERT_NE(image.count, nullptr);
    EXPECT_TRUE(image.coin->isVisible());
    EXPECT_EQ(image.count->getString(), "250");
    const float countWidth = image.count->getBoundingBox().size.width;
    // The text moves left by half the width of the count: on an image 300 wide with a count of 60
    // it would stand at 150 - 30 = 120.
    EXPECT_FLOAT_EQ(image.text->getPositionX(), image.image->getContentSize().width / 2 - countWidth / 2);
    EXPECT_LE(image.text->getContentSize().width, 180.0f);
}

// A press, the seconds until the game runs again, and the two results. They are separate because
// Later can mark the game as rated without paying.
struct ReturnCase {
    int tag;
    double away;
    bool rated;
    bool rewarded;
};

class RateUsReturn : public RateUsTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(RateUsReturn, MarksTheGameRatedAfterTenSecondsAwayAndPaysOnlyForRating) {
    const ReturnCase& c = GetParam();
    RateUsMenu* dialog = shownDialog(&receiver, 40);
    pressAndReturn(dialog, c.tag, c.away);
    // The action notice carries the item's tag and the coins on offer for both buttons, paid or
    // not. The payment itself is a second notice.
    std::vector<std::string> expected{"action " + std::to_string(c.tag) + " 40"};
    if (c.rewarded) expected.push_back("reward 40");
    EXPECT_EQ(receiver.notices, expected);
    EXPECT_EQ(store()->getIntegerForKey("RateusRated", 0), c.rated ? 1 : 0);
    EXPECT_EQ(dialogOn(scene), nullptr) << "the dialog leaves whatever the outcome";
}

INSTANTIATE_TEST_SUITE_P(Table, RateUsReturn,
                         ::testing::Values(ReturnCase{RateUsMenu::kRateTag, 11, true, true},
                                           ReturnCase{RateUsMenu::kRateTag, 10, false, false},
                                           ReturnCase{RateUsMenu::kRateTag, 0, false, false},
                                           // Later never pays, however long the player was away.
                                           ReturnCase{RateUsMenu::kLaterTag, 11, true, false},
                                           ReturnCase{RateUsMenu::kLaterTag, 3, false, false}));

TEST_F(RateUsTest, OnlyTheFirstPressActs) {
    RateUsMenu* dialog = shownDialog(&receiver, 40);
    // No frame runs between the three presses, so the dialog is still there for the last two.
    // Being away for 20 seconds is enough for a reward, so a press accepted twice would show in
    // the list.
    tap(itemWithTag(dialog, RateUsMenu::kRateTag));
    tap(itemWithTag(dialog, RateUsMenu::kRateTag));
    tap(itemWithTag(dialog, RateUsMenu::kLaterTag));
    clock.advance(20);
    runSeconds(0.7f);
    EXPECT_THAT(receiver.notices, ElementsAre("action 1 40", "reward 40"));
}

TEST_F(RateUsTest, WithoutADelegateTheDialogStillClosesAndRecords) {
    RateUsMenu* dialog = shownDialog(nullptr, 0);
    pressAndReturn(dialog, RateUsMenu::kLaterTag, 12);
    EXPECT_EQ(store()->getIntegerForKey("RateusRated", 0), 1);
    EXPECT_EQ(dialogOn(scene), nullptr);
}

TEST_F(RateUsTest, TheResultScreenOffersItAfterACompletedLevelFromTheFirstLevelConfigured) {
    useDetails(rateusRules(3, 0, 3));
    for (const auto& [level, offered] : {std::pair<int, bool>{2, false}, {3, true}}) {
        RunEnd run;
        run.level = level;
        // Covering the whole distance makes this a completed level, so the LevelComplete rules
        // apply, which start at level 3 here, and not those for short runs.
        run.distance = run.levelDistance;
        GameOverMenu* screen = shownScreen(run);
        RateUsMenu* dialog = dialogOn(screen);
        EXPECT_EQ(dialog != nullptr, offered) << level;
        if (dialog) {
            EXPECT_EQ(dialog->getRewardCoins(), 40);
            // The screen's own menu is off while the dialog is open, so Continue cannot be used
            // underneath it.
            EXPECT_FALSE(screen->getMenu()->isEnabled());
        }
        screen->removeFromParent();
    }
}

TEST_F(RateUsTest, ShortRunsOpenItEveryThirdTime) {
    useDetails(rateusRules(0, 1, 3));
    std::vector<bool> opened;
    for (int run = 0; run < 6; ++run) {
        GameOverMenu* screen = shownScreen();
        // The count goes on from screen to screen and starts anew once the dialog has opened,
        // which gives runs 3 and 6. No button is pressed, so the game is never marked as rated,
        // which would end the series.
        opened.push_back(dialogOn(screen) != nullptr);
        screen->removeFromParent();
    }
    EXPECT_THAT(opened, ElementsAre(false, false, true, false, false, true));
}

TEST_F(RateUsTest, ContinuePressedWhileTheScreenSlidesInKeepsThePromptForALaterScreen) {
    // With a count of 2 the first screen is turn one. If the screen that leaves early counted too,
    // it would use up turn two, and the last screen would show no dialog.
    useDetails(rateusRules(0, 1, 2));
    GameOverMenu* first = shownScreen();
    ASSERT_EQ(dialogOn(first), nullptr);
    first->removeFromParent();

    // Continue opens the boat upgrades in place of this scene: both are kept for the checks.
    engine::RefPtr<engine::Scene> results(scene);
    engine::RefPtr<GameOverMenu> leaving(builtScreen());
    RunEnd further;
    // 500 is farther than the 400 of the first screen, so this run sets a record that its distance
    // identifies in the trace.
    further.distance = 500.0f;
    leaving->setStats(further.stats());
    leaving->setVisible(true);
    leaving->showWithAnimation();
    runSeconds(0.05f);
    leaving->menuItemPressed(itemWithTag(leaving, GameOverMenu::kContinueTag));
    runSeconds(0.5f);
    EXPECT_EQ(dialogOn(leaving), nullptr) << "no prompt on a screen that is leaving";
    // The recorder holds the notices of both screens: "appear" is from the first and "disappear"
    // from this one.
    EXPECT_THAT(delegate.notices, ElementsAre("appear", "disappear")) << "nothing of its slide-in's end";
    EXPECT_THAT(traced({"overlay.results.shown"}), SizeIs(1));
    EXPECT_THAT(traced({"overlay.results.record", "\"distance\":500"}), SizeIs(1))
        << "the record is the player's, also from a slide-in cut short";
    leaving->removeFromParent();

    // The member scene still points to the scene that Continue replaced. It must run again before
    // the next screen joins it, and the frames let the change take effect.
    engine::Director::getInstance()->replaceScene(results);
    runFrames(2);
    GameOverMenu* next = shownScreen();
    EXPECT_NE(dialogOn(next), nullptr) << "the second result screen seen to its end";
}

TEST_F(RateUsTest, RatingFromTheResultScreenRecordsTheChoiceAndPaysOnReturn) {
    // A count of 1 from level 0 makes each short run due, so the first screen already opens the
    // dialog.
    useDetails(rateusRules(0, 0, 1));
    GameOverMenu* screen = shownScreen();
    RateUsMenu* dialog = dialogOn(screen);
    ASSERT_NE(dialog, nullptr);
    // Drops the earlier calls, so that the openUrl found below comes from the press.
    java.takeCalls();
    pressAndReturn(dialog, RateUsMenu::kRateTag, 30);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
    EXPECT_EQ(store()->getIntegerForKey("UserSelectButton", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("AppRateusCount", -1), 0);
    EXPECT_THAT(java.takeCalls(), Contains(HasSubstr("openUrl(")));
    EXPECT_EQ(balance(), 20) << "the reward of level 1";
    // The 20 are already in the balance while the run's 339 still wait for Continue. The counter
    // shows both together, 359.
    EXPECT_EQ(screen->getCoinCounter()->getString(), std::to_string(20 + 339));
    EXPECT_THAT(traced({"overlay.results.reward", "rateus"}), ::testing::SizeIs(1));

    // This run would be due again under a count of 1, so it is the rated mark that keeps the
    // dialog away.
    GameOverMenu* next = shownScreen();
    EXPECT_EQ(dialogOn(next), nullptr) << "never again once rated";
}

TEST_F(RateUsTest, BadRateUsRulesOpenNothing) {
    // The rules are an empty map, a text in place of a map, an empty coin list, and a branch with
    // no first level whose single coin value has no entry for level 1. The last two ask for one
    // run only, so accepting them would open the dialog at once.
    for (const ValueMap& details :
         {ValueMap{{"Rateus", Value(ValueMap{})}}, ValueMap{{"Rateus", Value("yes")}},
          ValueMap{{"Rateus", Value(ValueMap{{"GameOver", Value(ValueMap{{"BeginFromLevel", Value(0)},
                                                                          {"GameOverCount", Value(1)},
                                                                          {"Coins", Value(ValueVector{})}})}})}},
          ValueMap{{"Rateus", Value(ValueMap{{"GameOver", Value(ValueMap{{"GameOverCount", Value(1)},
                                                                          {"Coins", Value(ValueVector{Value(5)})}})}})}}}) {
        useDetails(details);
        GameOverMenu* screen = shownScreen();
        EXPECT_EQ(dialogOn(screen), nullptr);
        screen->removeFromParent();
    }
}

TEST_F(RateUsTest, ThePromptShowsTheDialogOverTheMainMenuWithoutAReward) {
    installRateUsPrompt();
    GameManager::getInstance()->openMainMenu();
    runSeconds(0.4f);  // past the fade
    RateusManager::sharedManager()->showRateus();
    // The dialog is on the running scene as soon as the call returns. The frames that follow only
    // let it slide in before the press.
    RateUsMenu* dialog = dialogOn(runningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRewardCoins(), 0);
    runSeconds(0.35f);
    pressAndReturn(dialog, RateUsMenu::kLaterTag, 1);
    // Later is stored as 3 and rating as 1.
    EXPECT_EQ(store()->getIntegerForKey("UserSelectButton", -1), 3);
    EXPECT_EQ(dialogOn(runningScene()), nullptr);
    EXPECT_THAT(traced({"overlay.rateus.shown"}), ::testing::SizeIs(1));
}

TEST_F(RateUsTest, APromptDueAtLaunchJoinsTheFirstMainMenu) {
    restart();  // nothing runs yet
    installRateUsPrompt();
    GameManager::getInstance()->openMainMenu();
    // The prompt is asked for before the first frame, when the main menu has been requested but is
    // not running yet. It has to wait for that menu and join it within the two frames, not get
    // lost.
    RateusManager::sharedManager()->showRateus();
    runFrames(2);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningSceneName(), "MainMenu");
    EXPECT_NE(dialogOn(runningScene()), nullptr);
}

} // namespace
