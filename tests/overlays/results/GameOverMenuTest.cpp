/*
 * Takes the result screen from the figures of a finished run through its slide-in to Continue, and
 * checks what it shows, stores, pays and opens next. Unless a case changes it, the run covers 400
 * of 1000 on level 1 and earns 339 coins. The trace grows for the whole length of a test, while
 * taking the Java calls empties them, so loops have to compare trace counts with care.
 */
#include "ResultScreenTest.h"

#include "app/flow/GameManager.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "shop/UpgradeBoatMenu.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class GameOverMenuTest : public ResultScreenTest {};

TEST_F(GameOverMenuTest, TheWorkedRunShowsItsRewardsAndTheBalanceAsItWillBe) {
    // A balance other than zero tells the two figures apart: the counter must read 1000 + 339,
    // where 339 alone would mean that it left out the coins already held.
    CoinsManager::getInstance()->addCoins(1000);
    GameOverMenu* screen = builtScreen();
    screen->setStats(RunEnd().stats());
    EXPECT_EQ(screen->getRewards().earnedCoins, 339);
    EXPECT_EQ(screen->getCoinCounter()->getString(), "1339") << "the balance after Continue";
    EXPECT_EQ(balance(), 1000) << "nothing is banked before Continue";
    EXPECT_THAT(traced({"overlay.results.stats", "\"earned\":339"}), SizeIs(1));
    EXPECT_THAT(takeEvents("Gameplay"), ElementsAre("Died/40.000000%/1"));
}

TEST_F(GameOverMenuTest, SlidesInTellsTheOwnerAndSlidesOutAfterContinue) {
    GameOverMenu* screen = shownScreen();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_THAT(delegate.notices, ElementsAre("appear"));
    EXPECT_FLOAT_EQ(screen->getPanel()->getPositionY(), visible.height / 2);
    EXPECT_EQ(timesPlayed("Death_Slide"), 1u);
    tap(itemWithTag(screen, GameOverMenu::kContinueTag));
    runSeconds(0.25f);
    EXPECT_THAT(delegate.notices, ElementsAre("appear", "disappear"));
    EXPECT_GT(screen->getPanel()->getPositionY(), visible.height);
}

TEST_F(GameOverMenuTest, ContinueBanksTheEarnedCoinsOnce) {
    GameOverMenu* screen = shownScreen();
    engine::MenuItem* next = itemWithTag(screen, GameOverMenu::kContinueTag);
    // The handler is called directly instead of through tap, so the second press arrives even with
    // the menu disabled. The screen itself has to drop it, or 678 coins would be banked.
    screen->menuItemPressed(next);
    screen->menuItemPressed(next);
    EXPECT_EQ(balance(), 339);
    EXPECT_THAT(takeEvents("GameOverMenu"), ElementsAre("Button Pressed/Continue/1"));
    EXPECT_THAT(traced({"overlay.results.continue", "\"banked\":339"}), SizeIs(1));
    EXPECT_THAT(traced({"overlay.results.ignored"}), SizeIs(1));
    EXPECT_FALSE(screen->getMenu()->isEnabled()) << "the offers wait too while the next screen fades in";
    EXPECT_EQ(timesPlayed("Sounds/Bg/menu.mp3"), 1u);
}

struct Route {
    bool toMap, toCharacters;
    int level;
    bool air, battery;
    int sceneType;
    // Compared only when the garage opens: 1 for air, 2 for battery, -1 for no warning. Rows that
    // lead to another scene carry an unread 0.
    int warning;
};

class ContinueRouting : public GameOverMenuTest, public ::testing::WithParamInterface<Route> {};

TEST_P(ContinueRouting, OpensTheNextScreenThroughTheGameManager) {
    const Route& route = GetParam();
    GameManager::getInstance()->openMainMenu();
    runFrames(1);
    // openMainMenu replaced the scene from SetUp, so the member has to follow before a screen is
    // built to join it.
    scene = runningScene();
    GameOverMenu* screen = builtScreen();
    screen->shouldGoCharacterUpgrade(route.toCharacters);
    screen->shouldGoToMap(route.toMap);
    // With both calls made the air warning wins, although the battery call comes second: the table
    // expects 1.
    if (route.air) screen->showAirBallonWaring();
    if (route.battery) screen->showbatteryBallonWaring();
    RunEnd run;
    run.level = route.level;
    screen->setStats(run.stats());
    show(screen);
    tap(itemWithTag(screen, GameOverMenu::kContinueTag));
    // The manager gives the new scene type as soon as the press is handled, while the running
    // scene is read only after the half second in which the change completes.
    EXPECT_EQ(GameManager::getInstance()->getCurrentSceneType(), route.sceneType);
    runSeconds(0.5f);
    if (route.sceneType == kSceneUpgradeBoat) {
        auto* boat = dynamic_cast<UpgradeBoatMenu*>(runningScene());
        ASSERT_NE(boat, nullptr);
        // The garage reports the warning it shows.
        EXPECT_EQ(traced({"shop.garage.warning", "\"kind\":" + std::to_string(route.warning)}).size(),
                  route.warning > 0 ? 1u : 0u);
        EXPECT_EQ(traced({"overlay.results.continue", "\"warning\":" + std::to_string(route.warning)}).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContinueRouting,
    ::testing::Values(
        // A completed stage end (levels 3 and 7) goes to the garage, any other completed level to the map.
        Route{true, false, 3, false, false, kSceneUpgradeBoat, -1},
        Route{true, true, 7, false, false, kSceneUpgradeBoat, -1},
        Route{true, false, 2, false, false, kSceneMap, 0},
        Route{true, true, 5, false, false, kSceneMap, 0},
        // A completed level with a stage-complete marker opens the car and driver selection.
        Route{false, true, 3, false, false, kSceneUpgradeCharacter, 0},
        // A run that ended short opens the garage with its warning.
        Route{false, false, 1, true, false, kSceneUpgradeBoat, 1},
        Route{false, false, 1, false, true, kSceneUpgradeBoat, 2},
        Route{false, false, 1, true, true, kSceneUpgradeBoat, 1},
        Route{false, false, 1, false, false, kSceneUpgradeBoat, -1}));

// Dividing 0 by 0 gives NaN, which would spread to the bar's scale, the marker's position and the
// event's label. The progress has to count as 0 instead.
TEST_F(GameOverMenuTest, ALevelWithoutLengthShowsNoProgressRatherThanNaN) {
    RunEnd run;
    run.distance = 0.0f;
    run.levelDistance = 0.0f;
    GameOverMenu* screen = shownScreen(run);
    const float start = screen->getNewDistanceMarker()->getPositionX();
    runSeconds(3.2f);
    EXPECT_EQ(screen->getProgressBar()->getScaleX(), 0.0f);
    EXPECT_EQ(screen->getNewDistanceMarker()->getPositionX(), start);
    EXPECT_FALSE(screen->getEndPoint()->isVisible());
    EXPECT_THAT(takeEvents("Gameplay"), ElementsAre("Died/0.000000%/1"));
    EXPECT_THAT(java.takeCalls(), ::testing::Not(Contains(HasSubstr("nan"))));
}

TEST_F(GameOverMenuTest, TheEndPointShowsFromNinetyEightPercent) {
    // 980 of 1000 is exactly 98% and shows the end point, while 979 is 97.9% and does not. The bar
    // follows the true share in both: 470.4 and 469.92.
    for (const auto& [distance, shown] : {std::pair<float, bool>{980.0f, true}, {979.0f, false}}) {
        RunEnd run;
        run.distance = distance;
        GameOverMenu* screen = shownScreen(run);
        runSeconds(3.2f);
        EXPECT_FLOAT_EQ(screen->getProgressBar()->getScaleX(), 480.0f * distance / 1000.0f);
        EXPECT_EQ(screen->getEndPoint()->isVisible(), shown) << distance;
        screen->removeFromParent();
    }
}

TEST_F(GameOverMenuTest, OnTheHalfSizeImagesTheBarStretchesHalfAsFar) {
    // The half-size bar picture is half as many pixels, each two points.
    engine::FileUtils::getInstance()->setSearchPaths({"sd"});
    engine::Director::getInstance()->setContentScaleFactor(0.5f);
    GameOverMenu* screen = shownScreen();
    runSeconds(3.2f);
    // The scale of 96 on a picture two points wide gives 192 points, the same length that 40% has
    // with the full-size images.
    EXPECT_FLOAT_EQ(screen->getProgressBar()->getScaleX(), 480.0f * 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(screen->getProgressBar()->getBoundingBox().size.width, 480.0f * 0.4f);
}

TEST_F(GameOverMenuTest, AFartherRunIsTheNewBestDistanceAndSurvivesAKill) {
    RunEnd run;
    // The key ends in the stage and then the level, so this run writes BEST_DISTANCE_12, while the
    // default run uses BEST_DISTANCE_01.
    run.stage = 1;
    run.level = 2;
    run.distance = 500.0f;
    shownScreen(run);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("BEST_DISTANCE_12", 0.0f), 500.0f);
    restart();
    EXPECT_FLOAT_EQ(store()->getFloatForKey("BEST_DISTANCE_12", 0.0f), 500.0f) << "flushed when written";
}

TEST_F(GameOverMenuTest, ABestDistanceIsRewrittenOnlyByAFartherRun) {
    // The default run also covers 400, which equals the best and is not farther. This write is
    // traced too, so a single entry means that the screen wrote nothing.
    store()->setFloatForKey("BEST_DISTANCE_01", 400.0f);
    RunEnd run;
    GameOverMenu* screen = shownScreen(run);
    EXPECT_THAT(traced({"store.set", "BEST_DISTANCE_01"}), SizeIs(1)) << "only the case's own write";
    EXPECT_TRUE(screen->getBestDistanceMarker()->isVisible());
    // The track starts at 72 and is 483 long: 400 of 1000 stands at 72 + 193.2 = 265.2.
    EXPECT_FLOAT_EQ(screen->getBestDistanceMarker()->getPositionX(), 72.0f + 483.0f * 0.4f);
}

TEST_F(GameOverMenuTest, ANeverPlayedLevelHidesTheBestMarker) {
    GameOverMenu* screen = shownScreen();
    EXPECT_FALSE(screen->getBestDistanceMarker()->isVisible());
}

TEST_F(GameOverMenuTest, TheEndlessRecordIsKeptUnlessMatchedOrBeaten) {
    struct Case {
        int record;
        float distance;
        int stored;
    };
    // The distance is cut to a whole number, so 812.7 is stored as 812. The case that keeps its
    // record comes first because record traces stay in place: after one has been written, only the
    // flush count can tell a kept record from a new one.
    for (const Case& c : {Case{700, 650.0f, 700}, Case{700, 700.0f, 700}, Case{700, 812.7f, 812}}) {
        store()->setIntegerForKey("ENDLES_SCORE", c.record);
        const std::size_t flushes = traced({"store.flush"}).size();
        RunEnd run;
        run.endless = true;
        run.distance = c.distance;
        GameOverMenu* screen = shownScreen(run);
        EXPECT_EQ(store()->getIntegerForKey("ENDLES_SCORE", 0), c.stored);
        EXPECT_TRUE(screen->getRecordLine()->isVisible());
        EXPECT_THAT(screen->getRecordLine()->getString(), HasSubstr(std::to_string(c.stored)));
        EXPECT_EQ(traced({"overlay.results.record"}).size() > 0 && traced({"store.flush"}).size() > flushes,
                  c.distance >= c.record)
            << "a match or a new record is written and flushed";
        EXPECT_FALSE(screen->getBestDistanceMarker()->isVisible());
        // An endless run shows the end point even at 650, far below the 98% that a level of 1000
        // needs.
        EXPECT_TRUE(screen->getEndPoint()->isVisible());
        screen->removeFromParent();
    }
}

} // namespace
