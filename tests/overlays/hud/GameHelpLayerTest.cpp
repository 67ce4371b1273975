/*
 * Plays the tutorial overlay the way a player would, with simulated fingers and frames, from the
 * first step through the second to the closing panel. Time passes only when a test runs frames, so
 * the holds and pauses decide which step is reached. The limits are bracketed by times that are
 * just too short and times that suffice. Closing is checked through the delegate counter, the
 * trace and the logged events, and it finishes only after the panel's fade, so tests wait before
 * they count.
 */
#include "InRunOverlayTest.h"

#include "overlays/GameHelpLayer.h"

#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/MenuItem.h"
#include "engine/sprites/Sprite.h"

#include <gmock/gmock.h>

namespace {

using ::testing::SizeIs;

struct FinishCounter : GameHelpDelegate {
    void gameHelpDidFinished() override { ++finished; }
    int finished = 0;
};

class GameHelpLayerTest : public InRunOverlayTest {
protected:
    GameHelpLayer* makeHelp() {
        help = GameHelpLayer::create();
        scene->addChild(help);
        help->setDelegate(&counter);
        // Activation comes last, once the overlay is in the scene and has its delegate, since it
        // begins the first step.
        help->setActive(true);
        return help.get();
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 0.05 s gives 3 frames and 0.75 s gives 45.
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A finger down at (x, y) for the given time, then lifted; the play
    // scene hands both phases to the overlay.
    void hold(float seconds, const engine::Vec2& at = engine::Vec2(700, 300)) {
        // Both phases get the same touch, and the frames in between are what the overlay counts as
        // holding.
        const std::vector<engine::Touch*> finger = one(touchAt(at.x, at.y));
        help->onTouchesBegan(finger, nullptr);
        runSeconds(seconds);
        help->onTouchesEnded(finger, nullptr);
    }
    // The panel's position is relative to the overlay, while touches are given in screen
    // coordinates.
    engine::Vec2 panelCentre() const { return help->convertToWorldSpace(help->getPanel()->getPosition()); }
    int buttonSounds() const { return soundsPlayed("Sounds/Button_3.mp3"); }

    engine::RefPtr<GameHelpLayer> help;
    FinishCounter counter;
};

TEST_F(GameHelpLayerTest, ActivatingShowsTheFirstStepAndReportsTheStart) {
    ASSERT_NE(makeHelp(), nullptr);
    EXPECT_TRUE(help->isActive());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpGoUp);
    EXPECT_TRUE(help->getGoUpText()->isVisible());
    EXPECT_FALSE(help->getGoDownText()->isVisible());
    EXPECT_FALSE(help->getPanel()->isVisible());
    EXPECT_EQ(sentCalls("logEvent(Start_Tutorial)"), 1);
    // The hand presses after a second.
    runSeconds(1.6f);
    EXPECT_FLOAT_EQ(help->getHand()->getScale(), 0.7f);
    EXPECT_EQ(help->getHand()->getPosition(), engine::Vec2(visibleSize().width - 150.0f, 120.0f));
}

TEST_F(GameHelpLayerTest, OnlyAnUnbrokenHoldLeavesTheFirstStep) {
    ASSERT_NE(makeHelp(), nullptr);
    // Together these holds last 1 s, longer than the 0.75 s that is enough below, so a count that
    // ran on across the release would fail here.
    hold(0.5f);
    hold(0.5f);
    runFrames(1);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpGoUp) << "a release starts the count again";
    hold(0.75f);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpGoDown);
    EXPECT_TRUE(help->getGoDownText()->isVisible());
    EXPECT_FALSE(help->getGoUpText()->isVisible());
    EXPECT_THAT(traced({"overlay.help.step", "goDown"}), SizeIs(1));
}

TEST_F(GameHelpLayerTest, LettingGoForLongEnoughOpensThePanel) {
    ASSERT_NE(makeHelp(), nullptr);
    hold(0.75f);
    ASSERT_EQ(help->getGameHelpSteap(), kGameHelpGoDown);
    // Half a second without a finger is too short; the 0.3 s added below makes 0.8 s, which is
    // enough.
    runSeconds(0.5f);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpGoDown);
    runSeconds(0.3f);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpIntro);
    EXPECT_TRUE(help->getPanel()->isVisible());
    EXPECT_FALSE(help->getHand()->isVisible());
    runSeconds(0.6f);
    EXPECT_EQ(help->getPanel()->getOpacity(), 255) << "the panel has faded in";
}

TEST_F(GameHelpLayerTest, TappingOftenStaysInTheSecondStepUntilTheSeventhTouch) {
    ASSERT_NE(makeHelp(), nullptr);
    hold(0.75f); // touch 1
    for (int touch = 2; touch <= 6; ++touch) {
        hold(0.05f);
        // The pause stays under the 0.5 s shown above to be too short, so only the number of
        // touches can open the panel.
        runSeconds(0.45f);
        EXPECT_EQ(help->getGameHelpSteap(), kGameHelpGoDown) << "touch " << touch;
    }
    hold(0.05f);
    EXPECT_EQ(help->getTouchCount(), 7);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpIntro);
}

TEST_F(GameHelpLayerTest, ATapOnThePanelClosesItLikeOkAndATapBesideItDoesNot) {
    ASSERT_NE(makeHelp(), nullptr);
    // Jumps straight to the panel, so no earlier touch has been counted.
    help->setGameHelpSteap(kGameHelpIntro);
    runSeconds(0.6f);
    hold(0.05f, engine::Vec2(5, 5));
    runSeconds(0.6f);
    EXPECT_TRUE(help->isActive());
    EXPECT_EQ(counter.finished, 0);

    hold(0.05f, panelCentre());
    // The close is checked in the middle of the fade and again after 0.6 s, so a report sent too
    // early is caught as well as a missing one.
    runSeconds(0.3f);
    EXPECT_EQ(counter.finished, 0) << "the panel fades out first";
    runSeconds(0.3f);
    EXPECT_EQ(counter.finished, 1);
    EXPECT_FALSE(help->isActive());
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(sentCalls("logEvent(Completed_Tutorial)"), 1);
    EXPECT_THAT(traced({"overlay.help.ok", "\"source\":\"panel\""}), SizeIs(1));
}

TEST_F(GameHelpLayerTest, ATapOnOkClosesTheTutorialOnce) {
    // The OK button lies on the panel: the one tap reaches the overlay as a
    // touch and the button as a press.
    ASSERT_NE(makeHelp(), nullptr);
    help->setGameHelpSteap(kGameHelpIntro);
    runSeconds(0.6f);
    // The item's position is relative to its parent, so the parent has to convert it.
    const engine::Vec2 ok = help->getOkItem()->getParent()->convertToWorldSpace(help->getOkItem()->getPosition());
    hold(0.05f, ok);
    help->getOkItem()->activate();
    // A third request arrives while the close is already under way; it must add neither a sound
    // nor a report.
    help->introOkItemPressed(help->getOkItem());
    // Twice the time a close takes, so a second report would have arrived by now.
    runSeconds(1.2f);
    EXPECT_EQ(counter.finished, 1);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(sentCalls("logEvent(Completed_Tutorial)"), 1);
    EXPECT_THAT(traced({"overlay.help.finished"}), SizeIs(1));
}

TEST_F(GameHelpLayerTest, ReactivatingStartsOverButKeepsTheTouchCount) {
    ASSERT_NE(makeHelp(), nullptr);
    // Each hold lasts a single frame (0.02 x 60 + 0.5 = 1.7, cut to 1), far too short to pass the
    // first step by holding. The seven touches alone lead to the panel.
    for (int touch = 0; touch < 7; ++touch) hold(0.02f);
    runFrames(1);
    ASSERT_EQ(help->getGameHelpSteap(), kGameHelpIntro);
    help->getOkItem()->activate();
    runSeconds(0.6f);
    ASSERT_EQ(counter.finished, 1);

    help->setActive(true);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpGoUp);
    EXPECT_TRUE(help->getOkItem()->isEnabled()) << "a new showing takes a new press";
    // The step was reset but the count still stands at seven, so one update is enough to skip
    // ahead.
    runFrames(1);
    EXPECT_EQ(help->getGameHelpSteap(), kGameHelpIntro) << "seven touches were seen before";
    help->getOkItem()->activate();
    runSeconds(0.6f);
    EXPECT_EQ(counter.finished, 2);
}

TEST_F(GameHelpLayerTest, WithoutADelegateTheCloseOnlyDeactivates) {
    ASSERT_NE(makeHelp(), nullptr);
    help->setDelegate(nullptr);
    help->setGameHelpSteap(kGameHelpIntro);
    // The close must run to its end with a null delegate; the counter stays at 0 because it is no
    // longer attached.
    help->getOkItem()->activate();
    runSeconds(0.6f);
    EXPECT_FALSE(help->isActive());
    EXPECT_EQ(counter.finished, 0);
}

TEST_F(GameHelpLayerTest, LongInstructionsShrinkToTheirWidths) {
    // The answer has to be in place before the overlay is made, because its labels get their texts
    // then.
    java.answer("getLocalizedString", "Tap the screen and hold your finger down to make the car go up");
    ASSERT_NE(makeHelp(), nullptr);
    EXPECT_LE(help->getGoUpText()->getContentSize().width, 450.0f);
    EXPECT_LE(help->getGoDownText()->getContentSize().width, 580.0f);
}

TEST_F(GameHelpLayerTest, ATextThatCanNeverFitStopsAtTheSmallestSize) {
    // Even at the smallest size this text is wider than 450, so the shrinking has to end at the
    // minimum size rather than at a fitting width.
    java.answer("getLocalizedString", std::string(400, 'W'));
    ASSERT_NE(makeHelp(), nullptr);
    EXPECT_EQ(help->getGoUpText()->getTTFConfig().fontSize, engine::MIN_FITTED_FONT_SIZE);
    EXPECT_GT(help->getGoUpText()->getContentSize().width, 450.0f);
}

} // namespace
