/*
 * Checks how three overlays look by drawing a frame and sampling single pixels. Each case adds its
 * overlay to a plain blue scene, runs frames until the slide-in is over, calls drawAndSave and
 * then reads colours with at(), which sees the picture last read back. Sample points are written
 * in the panel picture's own coordinates and converted by onPanel, so the same numbers serve both
 * screen shapes. Colours are compared by channel with wide margins, and two cases compare node
 * boxes to show that texts do not overlap their neighbours.
 */
#include "tests/app/flow/FlowTest.h"
#include "tests/app/support/DesignScreen.h"

#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/time/Clock.h"
#include "overlays/GameOverMenu.h"
#include "overlays/PauseMenu.h"
#include "overlays/RateUsMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The pause menu, the result screen and the rate-us dialog drawn by the
// director over a sea-blue play field into a headless screen of the given
// shape, and read back; every frame is saved in the case's folder.
class ResultsDrawingTest : public FlowTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // The expected values in isDimmedSea and in the rate-us corner check are worked out from this
    // colour, so they have to change with it.
    static constexpr engine::Color4B kSea{40, 120, 200, 255};

    void SetUp() override {
        FlowTest::SetUp();
        // GTEST_SKIP returns from SetUp, and the case's body is then not run, so scene may stay
        // null here. TearDown still runs.
        if (!display.open(GetParam())) GTEST_SKIP() << "no headless GL context on this machine";
        java.answer("getLocalizedString", "Distance");
        scene = engine::Scene::create();
        const engine::Size size = visible();
        scene->addChild(engine::LayerColor::create(kSea, size.width, size.height));
        engine::Director::getInstance()->runWithScene(scene);
        clock.install();
    }

    void TearDown() override {
        // The manual clock is a member of the fixture and dies with it, so the engine is put back
        // on the system clocks before that.
        engine::Clock::useSystemClocks();
        FlowTest::TearDown();
        display.close();
    }

    void drawAndSave(const std::string& name) {
        // Draws the current state and moves the scene on by one frame. Samples taken without this
        // call would come from an older picture.
        runFrames(1);
        display.readBack(folder + name);
    }
    Rgba at(float x, float y) const { return display.at(x, y); }

    // The design point of a point of the panel picture (its bottom-left origin).
    static engine::Vec2 onPanel(const engine::Sprite* panel, float x, float y) {
        // Half the size is taken off the position to reach the bottom-left corner, which holds for
        // an unscaled panel anchored at its middle. With a width of 620 and a centre at x = 480
        // the left edge is 170, so panel x 313 becomes 483.
        const engine::Size& size = panel->getContentSize();
        return engine::Vec2(panel->getPositionX() - size.width / 2 + x, panel->getPositionY() - size.height / 2 + y);
    }

    // Black at 153/255 leaves 102/255 = 0.4 of each channel: 40, 120, 200 become 16, 48, 80. The 4
    // either way allows for rounding in blending.
    static bool isDimmedSea(const Rgba& c) {
        // 153/255 black over the sea.
        return std::abs(c.r - 16) <= 4 && std::abs(c.g - 48) <= 4 && std::abs(c.b - 80) <= 4;
    }

    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }

    // Rounds to the nearest frame at 60 per second, so 3.5 s is 210 frames. Without the added
    // half, a product just below a whole number would lose a frame.
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // The node's box in world space (its parent's box of it, carried over).
    static engine::Rect worldBox(const engine::Node* node) {
        // Both corners are converted, so scaling by the ancestors is included. With a rotated or
        // mirrored ancestor the two points would no longer be the low and high corners.
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high = node->getParent()->convertToWorldSpace(
            box.origin + engine::Vec2(box.size.width, box.size.height));
        return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
    }

    // The worked run's result screen, short of air, slid in and past its progress animation.
    GameOverMenu* shownResultScreen(float distance = 640.0f) {
        // Answered before the screen is made, so that it finds a video to offer.
        java.answer("isRewardVideoAdsAvailable", "true");
        GameOverMenu* screen = GameOverMenu::create();
        if (screen == nullptr) return nullptr;
        scene->addChild(screen, 10);
        screen->setEnemyKilledByRocketBonus(0.5f);
        screen->setEnemyKilledByShieldBonus(1.0f);
        screen->setEnemyKilledByPowerUpsBonus(0.5f);
        screen->showAirBallonWaring();
        using engine::Value;
        // Only the distance differs between cases: 640 of 1000 fills 64 % of the bar, 1000
        // completes the level. The distance reward is an entry of its own and does not follow it.
        screen->setStats(engine::ValueMap{{"Stage", Value(0)},
                                          {"Level", Value(1)},
                                          {"Distance", Value(distance)},
                                          {"LevelDistance", Value(1000.0f)},
                                          {"Time", Value(40.0f)},
                                          {"Endless", Value(false)},
                                          {"CollectedCoins", Value(12)},
                                          {"DistanceReward", Value(30.9f)},
                                          {"EnemyKilledByRocket", Value(3)},
                                          {"EnemyKilledByShield", Value(2)},
                                          {"EnemyKilledByPowerUps", Value(0)}});
        screen->showWithAnimation();
        runSeconds(3.5f);
        return screen;
    }

    DesignScreen display;
    engine::Scene* scene = nullptr;
    engine::ManualClock clock{1700000000.0};
};

TEST_P(ResultsDrawingTest, ThePauseMenuDimsTheRunAndShowsItsButtons) {
    PauseMenu* menu = PauseMenu::create();
    ASSERT_NE(menu, nullptr);
    scene->addChild(menu, 10);
    menu->showWithAnimation();
    runSeconds(0.3f);
    drawAndSave("pause-menu");

    // A point in the screen's corner, clear of the panel, shows the dimming alone.
    EXPECT_PRED1(isDimmedSea, at(5, 5));
    const engine::Sprite* panel = menu->getPanel();
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 620.0f) << "the panel picture of the sheet";
    const Rgba play = at(onPanel(panel, 313, 254 - 50).x, onPanel(panel, 313, 254 - 50).y);
    // Dimmed sea has green only 32 above red (48 - 16), so a missing button could not pass the
    // margin of 60 by showing the background.
    EXPECT_GT(play.g, play.r + 60) << "the green Play button: " << play;
    const engine::Vec2 garage = onPanel(panel, 134 - 35, 345 - 35);
    const Rgba garageFace = at(garage.x, garage.y);
    EXPECT_GT(garageFace.r, 200) << "the orange Garage face: " << garageFace;
    const engine::Vec2 plate = onPanel(panel, 310, 60);
    const Rgba plateColour = at(plate.x, plate.y);
    EXPECT_GT(plateColour.b, plateColour.r + 20) << "the blue glass plate: " << plateColour;
}

TEST_P(ResultsDrawingTest, TheResultScreenShowsTheRunAndItsOffer) {
    GameOverMenu* screen = shownResultScreen();
    ASSERT_NE(screen, nullptr);
    drawAndSave("result-screen");

    EXPECT_PRED1(isDimmedSea, at(5, 5));
    const engine::Sprite* panel = screen->getPanel();
    const engine::Vec2 button = onPanel(panel, 302 - 70, 95);
    const Rgba continueColour = at(button.x, button.y);
    EXPECT_GT(continueColour.g, continueColour.r + 40) << "the green Continue button: " << continueColour;
    // The bar has grown to 64 % of the track: green there, not past it.
    const engine::Vec2 inBar = onPanel(panel, 72 + 480 * 0.5f, 381);
    // The track starts at x = 72 and is 480 wide, so the bar ends at 72 + 480 x 0.64 = 379.2. The
    // samples at 312 and 456 lie well to either side of that.
    const engine::Vec2 pastBar = onPanel(panel, 72 + 480 * 0.8f, 381);
    EXPECT_GT(at(inBar.x, inBar.y).g, 150) << at(inBar.x, inBar.y);
    EXPECT_LT(at(pastBar.x, pastBar.y).g, 120) << at(pastBar.x, pastBar.y);
    const engine::Vec2 balloon = onPanel(panel, panel->getContentSize().width / 2 - 100, panel->getContentSize().height - 110);
    EXPECT_GT(at(balloon.x, balloon.y).r, 150) << "the red warning balloon: " << at(balloon.x, balloon.y);
}

TEST_P(ResultsDrawingTest, OnACompletedLevelTheRunsTextClearsTheEndPoint) {
    GameOverMenu* screen = shownResultScreen(1000.0f);
    ASSERT_NE(screen, nullptr);
    drawAndSave("result-screen-completed");

    const engine::Sprite* endPoint = screen->getEndPoint();
    ASSERT_TRUE(endPoint->isVisible()) << "the bar has reached the end";
    const engine::Sprite* marker = screen->getNewDistanceMarker();
    // Exactly one child is required, because front() below is taken to be the text.
    ASSERT_EQ(marker->getChildren().size(), 1u) << "the run's text";
    const engine::Node* text = marker->getChildren().front();
    // The text's own box is relative to the marker it hangs on, so both boxes are carried into
    // world space before they are compared.
    EXPECT_FALSE(worldBox(text).intersectsRect(worldBox(endPoint)))
        << "text at " << worldBox(text).getMinY() << ".." << worldBox(text).getMaxY() << ", end point at "
        << worldBox(endPoint).getMinY() << ".." << worldBox(endPoint).getMaxY();
}

TEST_P(ResultsDrawingTest, TheRateUsDialogSlidesOverTheScreen) {
    RateUsMenu* dialog = RateUsMenu::createWithDelegate(nullptr);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog, 100);
    dialog->setRewardCoins(250);
    dialog->show();
    runSeconds(0.4f);
    drawAndSave("rate-us");

    const Rgba corner = at(5, 5);
    // Black at 120/255 leaves 135/255 of the blue: 200 x 135 / 255 is 105 in whole numbers, and 6
    // either way is accepted.
    EXPECT_NEAR(corner.b, 200 * (255 - 120) / 255, 6) << "the background at 120: " << corner;
    const engine::Sprite* panel = dialog->getPanel();
    const engine::Vec2 rate = onPanel(panel, panel->getContentSize().width / 2 - 150, panel->getContentSize().height - 350);
    const Rgba button = at(rate.x, rate.y);
    EXPECT_GT(button.g, button.r + 30) << "the green rate button: " << button;
}

TEST_P(ResultsDrawingTest, TheRateUsDialogOpensOverTheResultScreenWithItsReward) {
    GameOverMenu* screen = shownResultScreen();
    ASSERT_NE(screen, nullptr);
    screen->showRateusForLevelComplete(120);
    runSeconds(0.4f);
    drawAndSave("rate-us-over-result");

    RateUsMenu* dialog = nullptr;
    // The result screen adds the dialog as its own child and hands out no pointer here, so it is
    // found by its type.
    for (engine::Node* child : screen->getChildren()) {
        if (auto* found = dynamic_cast<RateUsMenu*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    const engine::Sprite* panel = dialog->getPanel();
    // The coin at (340, 54) of the rate button picture, 310 by 100, centred on its place.
    const engine::Vec2 coin = onPanel(panel, panel->getContentSize().width / 2 - 155 + 340,
                                      panel->getContentSize().height - 350 - 50 + 54);
    const Rgba coinColour = at(coin.x, coin.y);
    // Gold needs high red, middling green and low blue. The sea is the reverse, with blue its
    // strongest channel, so background cannot pass all three checks.
    EXPECT_GT(coinColour.r, 180) << "the reward's gold coin on the rate button: " << coinColour;
    EXPECT_GT(coinColour.g, 100) << coinColour;
    EXPECT_LT(coinColour.b, 90) << coinColour;

    // On the rate button's picture the text, moved aside for the reward, ends before the count begins.
    const engine::Node* picture = nullptr;
    // The rate button is the item tagged 1 in a menu on the panel. Its labels are children of the
    // normal image, not of the item, so the search goes down to that picture.
    for (const engine::Node* child : panel->getChildren())
        if (const auto* menu = dynamic_cast<const engine::Menu*>(child))
            if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(menu->getChildByTag(1)))
                picture = item->getNormalImage();
    ASSERT_NE(picture, nullptr);
    const engine::Node* text = nullptr;
    const engine::Node* count = nullptr;
    for (const engine::Node* child : picture->getChildren()) {
        // The atlas type is tested first, so the count can never be taken for the text, whatever
        // base the two label classes share.
        if (dynamic_cast<const engine::LabelAtlas*>(child)) count = child;
        else if (dynamic_cast<const engine::Label*>(child)) text = child;
    }
    ASSERT_TRUE(text && count);
    // Both labels hang on the same picture, so their boxes can be compared directly, without
    // worldBox.
    EXPECT_LT(text->getBoundingBox().getMaxX(), count->getBoundingBox().getMinX());
}

// The second shape has the same height and is 176 wider, so a position tied to one fixed width
// would miss its sample on one of the two.
INSTANTIATE_TEST_SUITE_P(Shapes, ResultsDrawingTest, ::testing::Values(ScreenShape{960, 640}, ScreenShape{1136, 640}));

} // namespace
