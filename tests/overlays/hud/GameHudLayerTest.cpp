/*
 * Checks the in-run display: gauges, counters, warnings, power-up timers and the shoot button with
 * its tutorial. Tests call the setters or send touches, then read the child nodes, the delegate's
 * shot count, the trace and the stored tutorial value. Animation moves only when frames are run,
 * so a check made right after a call sees the immediate effect alone. Settings and text answers
 * must be in place before the display is made. The tutorial spans several runs, so its tests
 * replace the scene and make a new display each time.
 */
#include "InRunOverlayTest.h"

#include "app/SettingsManager.h"
#include "overlays/GameHudLayer.h"

#include "engine/effects/ProgressTimer.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/sprites/Sprite.h"

#include <gmock/gmock.h>

namespace {

using ::testing::SizeIs;

struct ShotCounter : GameHudLayerDelegate {
    void shootItemPressed() override { ++shots; }
    int shots = 0;
};

class GameHudLayerTest : public InRunOverlayTest {
protected:
    GameHudLayer* makeHud() {
        hud = GameHudLayer::create();
        // A failed creation is passed on as null, which the tests assert on, instead of adding
        // null to the scene.
        if (hud) {
            scene->addChild(hud);
            hud->setDelegate(&counter);
        }
        return hud.get();
    }
    void restartAnotherRun() {
        // Drops the test's own reference first, so the old display is not kept alive beyond its
        // scene. The shot counter carries on across runs.
        hud = nullptr;
        restartOnNewScene();
    }
    // In these tests the value is 1 once the first run has armed the tutorial and 3 once a shot
    // has completed it.
    int storedTutorial() { return store()->getIntegerForKey(GameHudLayer::kShootTutorialKey); }
    // The centre of the shoot button on the screen.
    engine::Vec2 buttonCentre() const {
        // The middle of the bounding box is the centre whatever the anchor is. The box is in the
        // display's coordinates, so it is converted for the touch.
        const engine::Rect box = hud->getShootButton()->getBoundingBox();
        return hud->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // Sends only the start of a touch and returns whether the display took it.
    bool press(const engine::Vec2& at) { return hud->touchesBegan(one(touchAt(at.x, at.y)), nullptr); }

    engine::RefPtr<GameHudLayer> hud;
    ShotCounter counter;
};

TEST_F(GameHudLayerTest, AFreshHudShowsFullGaugesZeroCountsAndNothingElse) {
    ASSERT_NE(makeHud(), nullptr);
    const engine::Size visible = visibleSize();
    for (engine::ProgressTimer* gauge : {hud->getAirGauge(), hud->getBatteryGauge(), hud->getSpeedGauge()}) {
        EXPECT_EQ(gauge->getPercentage(), 100.0f);
        EXPECT_EQ(gauge->getRotation(), 125.0f);
        EXPECT_EQ(gauge->getPositionY(), visible.height - 75.0f);
    }
    EXPECT_EQ(hud->getAirGauge()->getPositionX(), 280.0f);
    EXPECT_EQ(hud->getSpeedNumber()->getString(), "0");
    EXPECT_EQ(hud->getDistanceNumber()->getString(), "0");
    EXPECT_EQ(hud->getCoinCount()->getString(), "0");
    // Unlike the other numbers, the bullet count does not start at zero.
    EXPECT_EQ(hud->getBulletCount()->getString(), "99");
    EXPECT_EQ(hud->getDistanceNumber()->getPosition(), engine::Vec2(visible.width - 80.0f, visible.height - 67.0f));
    // The coin icon sits left of the count, which grows to the right.
    EXPECT_LT(hud->getCoinIcon()->getPositionX(), hud->getCoinCount()->getPositionX());
    EXPECT_TRUE(hud->getDecimalPoint()->isVisible());
    EXPECT_FALSE(hud->getWarningBalloon()->isVisible());
    EXPECT_FALSE(hud->getAutomaticFireBackdrop()->isVisible());
    EXPECT_EQ(hud->getShootButton()->getPosition(), engine::Vec2(80.0f, 80.0f));
    // The kinds are reached by casting an index, so their values must run from 0 without gaps; a
    // kind added before the count is covered by itself.
    for (int kind = 0; kind < kPowerupKindCount; ++kind) {
        PowerupHint* hint = hud->getHint(static_cast<PowerupAssetType>(kind));
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->isVisible());
        ASSERT_NE(hint->getIcon(), nullptr) << "kind " << kind;
        EXPECT_EQ(hint->getIcon()->getParent()->getLocalZOrder(), 1) << "the icons share the batch above the timers";
    }
    EXPECT_TRUE(hud->getHintRow().empty());
}

TEST_F(GameHudLayerTest, TheShootButtonTakesTheChosenSide) {
    // Chosen before the display is made, since nothing after that asks for the side again here.
    SettingsManager::sharedSettingsManager()->setFireButtonPosition(kFireButtonRight);
    ASSERT_NE(makeHud(), nullptr);
    EXPECT_EQ(hud->getShootButton()->getPosition(), engine::Vec2(visibleSize().width - 80.0f, 80.0f));
}

TEST_F(GameHudLayerTest, NumbersArePlainDigitsAndTheSpeedPointGoesForGoodAtTwoDigits) {
    ASSERT_NE(makeHud(), nullptr);
    hud->setSpeed(150);
    EXPECT_EQ(hud->getSpeedNumber()->getString(), "150");
    EXPECT_TRUE(hud->getDecimalPoint()->isVisible());
    // Dropping to two digits hides the point. The 150 that follows is the same value that showed
    // it before, so the hiding is a latch and does not depend on the current speed.
    hud->setSpeed(99);
    EXPECT_FALSE(hud->getDecimalPoint()->isVisible());
    hud->setSpeed(150);
    EXPECT_FALSE(hud->getDecimalPoint()->isVisible()) << "nothing shows the point again";

    hud->setDistance(12345);
    hud->setBulletQuantity(7);
    EXPECT_EQ(hud->getDistanceNumber()->getString(), "12345");
    EXPECT_EQ(hud->getBulletCount()->getString(), "7");

    hud->addCoinsCount(12);
    // Amounts are added to the total, not set: 12 + 30 = 42.
    hud->addCoinsCount(30);
    EXPECT_EQ(hud->getCoins(), 42);
    EXPECT_EQ(hud->getCoinCount()->getString(), "42");
    EXPECT_THAT(traced({"overlay.hud.coins", "\"total\":42"}), SizeIs(1));
    hud->resetCoins();
    EXPECT_EQ(hud->getCoinCount()->getString(), "0");
}

TEST_F(GameHudLayerTest, TheShootTutorialArmsInTheFirstRunAndEndsAtTheFirstShot) {
    // First run ever: nothing shows, and the next run is armed at once, so
    // that a kill of the process keeps it armed.
    ASSERT_NE(makeHud(), nullptr);
    EXPECT_FALSE(hud->isShootTutorialShowing());
    EXPECT_EQ(hud->getShootTutorialBanner(), nullptr);
    restartAnotherRun();
    EXPECT_EQ(storedTutorial(), 1);

    // Second run: the tutorial shows until the first shot.
    ASSERT_NE(makeHud(), nullptr);
    EXPECT_TRUE(hud->isShootTutorialShowing());
    ASSERT_NE(hud->getShootTutorialBanner(), nullptr);
    EXPECT_TRUE(hud->getShootTutorialBanner()->isVisible());
    EXPECT_EQ(sentCalls("logEvent(Start_Shoot_Tutorial)"), 1);
    // One press does two things here: it fires, and it completes the tutorial.
    EXPECT_TRUE(press(buttonCentre()));
    EXPECT_FALSE(hud->isShootTutorialShowing());
    EXPECT_FALSE(hud->getShootTutorialBanner()->isVisible());
    EXPECT_EQ(sentCalls("logEvent(Completed_Shoot_Tutorial)"), 1);
    EXPECT_THAT(traced({"overlay.hud.shootTutorial", "completed"}), SizeIs(1));
    restartAnotherRun();

    ASSERT_NE(makeHud(), nullptr);
    EXPECT_FALSE(hud->isShootTutorialShowing()) << "the shot was flushed at once";
    EXPECT_EQ(storedTutorial(), 3);
}

TEST_F(GameHudLayerTest, AShotInTheFirstRunMeansTheTutorialNeverShows) {
    ASSERT_NE(makeHud(), nullptr);
    // No banner is showing yet, but the shot still moves the stored value on to 3, so the second
    // run finds nothing armed.
    EXPECT_TRUE(press(buttonCentre()));
    restartAnotherRun();
    ASSERT_NE(makeHud(), nullptr);
    EXPECT_FALSE(hud->isShootTutorialShowing());
    EXPECT_EQ(storedTutorial(), 3);
}

TEST_F(GameHudLayerTest, TheShootAreaReachesAHeightAboveAndHalfAWidthAside) {
    ASSERT_NE(makeHud(), nullptr);
    const engine::Rect box = hud->getShootButton()->getBoundingBox();
    const float w = box.size.width, h = box.size.height;
    struct Case {
        float dx, dy; // from the button's centre, in button sizes
        bool fires;
    };
    // The area reaches 1.5 heights above the centre (half the button plus one height), 1 height
    // below and 1 width to each side. Each edge is tested 0.05 inside and 0.05 outside, so
    // rounding at the edge itself does not matter.
    const Case cases[] = {
        {0.0f, 0.0f, true},   {0.0f, 1.45f, true},   {0.0f, 1.55f, false}, {0.95f, 0.0f, true},
        {-0.95f, 0.0f, true}, {1.05f, 0.0f, false},  {0.0f, -0.95f, true}, {0.0f, -1.05f, false},
        {-1.05f, 0.0f, false},
    };
    int expectedShots = 0;
    for (const Case& c : cases) {
        // No frame runs between the presses, so the bounce started by a shot has no time to change
        // the size measured above.
        const engine::Vec2 at = buttonCentre() + engine::Vec2(c.dx * w, c.dy * h);
        EXPECT_EQ(press(at), c.fires) << c.dx << ", " << c.dy;
        // A bool adds 0 or 1; five of the nine cases fire.
        expectedShots += c.fires;
    }
    EXPECT_EQ(counter.shots, expectedShots);
    // The closing quote ends the event name, which keeps the shootTutorial events out of the
    // count.
    EXPECT_THAT(traced({"overlay.hud.shoot\""}), SizeIs(expectedShots));
}

TEST_F(GameHudLayerTest, TheSecondOfTwoTouchesCanFireAndAReleaseBelongsWhereItsTouchBegan) {
    ASSERT_NE(makeHud(), nullptr);
    const engine::Vec2 far(visibleSize().width / 2.0f, visibleSize().height / 2.0f);
    // The touch that misses comes first, so looking at the first touch alone would lose the shot.
    EXPECT_TRUE(hud->touchesBegan({touchAt(far.x, far.y), touchAt(buttonCentre().x, buttonCentre().y)}, nullptr));
    EXPECT_EQ(counter.shots, 1);

    // A release is judged by where its touch started: from the button it is taken even though it
    // ends far away, and the reverse is not.
    EXPECT_TRUE(hud->touchesEnd(one(touchFromTo(buttonCentre(), far)), nullptr));
    EXPECT_FALSE(hud->touchesEnd(one(touchFromTo(far, buttonCentre())), nullptr));
}

TEST_F(GameHudLayerTest, AHiddenButtonOrAMissingDelegateTakesNoTouch) {
    ASSERT_NE(makeHud(), nullptr);
    hud->hideShootButtons();
    EXPECT_FALSE(press(buttonCentre()));
    // The release is refused as well, although it starts and ends on the button.
    EXPECT_FALSE(hud->touchesEnd(one(touchFromTo(buttonCentre(), buttonCentre())), nullptr));
    hud->showShootButtons();
    hud->setDelegate(nullptr);
    EXPECT_FALSE(press(buttonCentre()));
    EXPECT_EQ(counter.shots, 0);
    EXPECT_EQ(storedTutorial(), 1) << "a touch not taken completes nothing";
}

TEST_F(GameHudLayerTest, EachShotRerunsTheButtonsBounce) {
    ASSERT_NE(makeHud(), nullptr);
    engine::Sprite* button = hud->getShootButton();
    ASSERT_TRUE(press(buttonCentre()));
    float widest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        // Sampled in every frame, because the moment of the peak is not fixed here.
        widest = std::max(widest, button->getScale());
    }
    EXPECT_GT(widest, 1.05f) << "the button swells";
    ASSERT_TRUE(press(buttonCentre()));
    // Exactly one action: a new shot replaces the bounce and does not stack a second one on it.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    runFrames(180);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(GameHudLayerTest, OneWarningHoldsTheBalloonUntilItIsHidden) {
    ASSERT_NE(makeHud(), nullptr);
    // The flag says whether the warning shows; the percentage alone does not decide it.
    hud->progressBatteryToPercent(5.0f, true);
    hud->progressAirVolumeToPercent(8.0f, true);
    EXPECT_EQ(hud->getBatteryGauge()->getPercentage(), 5.0f);
    EXPECT_EQ(hud->getAirGauge()->getPercentage(), 8.0f);
    EXPECT_TRUE(hud->getWarningBalloon()->isVisible());
    EXPECT_TRUE(hud->getBatteryWarningIcon()->isVisible());
    EXPECT_FALSE(hud->getAirWarningIcon()->isVisible()) << "the battery warning came first";

    hud->progressAirVolumeToPercent(7.0f, false);
    EXPECT_TRUE(hud->getBatteryWarningIcon()->isVisible()) << "hiding the air warning leaves the battery's";
    runFrames(20);
    EXPECT_LT(hud->getBatteryWarningIcon()->getOpacity(), 255) << "it blinks";
    EXPECT_LT(hud->getBatteryWarningText()->getOpacity(), 255);

    // Ending the warning also stops the blinking and restores full opacity, so the next showing
    // does not start half faded. The balloon is then free for the air warning.
    hud->progressBatteryToPercent(50.0f, false);
    EXPECT_FALSE(hud->getWarningBalloon()->isVisible());
    EXPECT_EQ(hud->getBatteryWarningIcon()->getOpacity(), 255);
    EXPECT_EQ(hud->getBatteryWarningIcon()->getNumberOfRunningActions(), 0u);
    hud->progressAirVolumeToPercent(6.0f, true);
    EXPECT_TRUE(hud->getAirWarningIcon()->isVisible());
    EXPECT_TRUE(hud->getAirWarningText()->isVisible());
    EXPECT_THAT(traced({"overlay.hud.warning", "\"kind\":\"battery\"", "\"shown\":true"}), SizeIs(1));
    // The air warning refused at 8 percent left no trace, so the later one is the only entry.
    EXPECT_THAT(traced({"overlay.hud.warning", "\"kind\":\"air\"", "\"shown\":true"}), SizeIs(1));
}

TEST_F(GameHudLayerTest, ALongWarningTextShrinksToTheBalloon) {
    // Given before the display is made, because the warning labels are fitted to the balloon then.
    java.answer("getLocalizedString", "Oxygen is running out very fast, find air bubbles now");
    ASSERT_NE(makeHud(), nullptr);
    const float limit = hud->getWarningBalloon()->getContentSize().width - 50.0f;
    EXPECT_LE(hud->getAirWarningText()->getContentSize().width, limit);
    EXPECT_LT(hud->getAirWarningText()->getTTFConfig().fontSize, 40.0f);
}

TEST_F(GameHudLayerTest, OnlyTheShieldAndBulletTimersWarnBelowTenPercent) {
    ASSERT_NE(makeHud(), nullptr);
    const std::string timer = "Sounds/Powerup-Timer.mp3";
    hud->progressMagnetPowerToPercent(10.0f);
    hud->progressMagnetPowerToPercent(9.9f);
    // The sound needs a step from 10 or more to below 10. The magnet has just made such a step in
    // silence, so the kind of timer matters too.
    hud->progressShieldPowerToPercent(9.9f); // from 0: no crossing
    EXPECT_EQ(soundsPlayed(timer), 0);
    EXPECT_EQ(hud->getHint(kPowerupMagnet)->getPercent(), 9.9f);

    hud->progressShieldPowerToPercent(10.0f);
    hud->progressShieldPowerToPercent(9.9f);
    // 9.9 to 5 stays below the limit, so the warning is not repeated.
    hud->progressShieldPowerToPercent(5.0f);
    EXPECT_EQ(soundsPlayed(timer), 1);
    runFrames(90); // the sound ends
    // Rising to 12 arms the warning again, and the fall to 9 is a new crossing.
    hud->progressShieldPowerToPercent(12.0f);
    hud->progressShieldPowerToPercent(9.0f);
    EXPECT_EQ(soundsPlayed(timer), 2) << "crossing again warns again";
    runFrames(90);
    hud->progressBulletPowerToPercent(10.0f);
    hud->progressBulletPowerToPercent(9.5f);
    EXPECT_EQ(soundsPlayed(timer), 3);
    // The six remaining timers are called through member pointers, each with the 10 to 9 step that
    // would sound for the shield.
    for (auto progress : {&GameHudLayer::progressTurboPowerToPercent, &GameHudLayer::progressDoubleCoinsPowerToPercent,
                          &GameHudLayer::progress4xCoinsPowerToPercent,
                          &GameHudLayer::progressPropellerCarPowerToPercent,
                          &GameHudLayer::progressElephantCarPowerToPercent,
                          &GameHudLayer::progressChickenCarPowerToPercent}) {
        // Waits 1.5 s as before, so a sound still playing cannot be the reason for the silence.
        runFrames(90);
        (hud.get()->*progress)(10.0f);
        (hud.get()->*progress)(9.0f);
    }
    EXPECT_EQ(soundsPlayed(timer), 3);
}

TEST_F(GameHudLayerTest, TheAutomaticFireLookReplacesTheCountAndGoesAgain) {
    ASSERT_NE(makeHud(), nullptr);
    engine::Sprite* backdrop = hud->getAutomaticFireBackdrop();
    hud->startBulletPowerUp();
    // The button is made transparent, while the count is switched off through its visibility.
    EXPECT_EQ(hud->getShootButton()->getOpacity(), 0);
    EXPECT_FALSE(hud->getBulletCount()->isVisible());
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_FLOAT_EQ(backdrop->getScale(), 1.05f);
    EXPECT_EQ(backdrop->getNumberOfRunningActions(), 1u);
    runFrames(30);
    // The displayed opacity includes what a node inherits. It stays at 255 with the button at 0,
    // so the backdrop takes no opacity from it.
    EXPECT_EQ(backdrop->getDisplayedOpacity(), 255) << "the button's own fade does not reach its look";

    hud->stopBulletPowerUp();
    EXPECT_EQ(hud->getShootButton()->getOpacity(), 255);
    EXPECT_TRUE(hud->getBulletCount()->isVisible());
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(backdrop->getNumberOfRunningActions(), 0u);
    // The children are checked one by one, because each node counts only its own actions.
    for (engine::Node* child : backdrop->getChildren()) EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

} // namespace
