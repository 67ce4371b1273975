/*
 * Opens the map with a chosen progress in the store and checks its three stage displays, the board
 * of level buttons and the ways out. A touch on an open stage selects it and slides its board in,
 * on a locked one it flashes a lock and hint, and on the endless one it starts the level directly.
 * While a board is up, Back only slides it away. The navigator records each attempt to leave,
 * including failed ones, which is how the tests tell a repeated press from a retry.
 */
#include "ScreenTest.h"

#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "screens/Display.h"
#include "screens/MapMenu.h"
#include "screens/ScreenScene.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class MapMenuTest : public ScreenTest {
protected:
    // Stores the progress and flushes it before restart, so that the restarted game reads it. The
    // design size is set after the restart and before the map is created, because the map lays
    // itself out for it.
    MapMenu* openMap(bool openLastStage, int lastUnlocked = 0) {
        store()->setIntegerForKey("LastUnlockedLevelIndex", lastUnlocked);
        store()->flush();
        restart();
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
        MapMenu* map = MapMenu::create(openLastStage);
        EXPECT_NE(map, nullptr);
        if (map) run(ScreenScene::createHolding("MapMenu", map));
        return map;
    }
    static void tap(MapMenu* map, const engine::Vec2& point) {
        engine::Touch* touch = engine::Touch::create();
        touch->setTouchInfo(0, point.x, point.y);
        // Only the start of a touch is sent, since the map acts on that alone.
        map->onTouchesBegan({touch}, nullptr);
    }
    static void tapDisplay(MapMenu* map, int stage) {
        const engine::Rect box = map->getDisplay(stage)->getBoundingBox();
        tap(map, engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // The board's level buttons, in file order.
    static std::vector<engine::MenuItem*> levelButtons(MapMenu* map) {
        // Walks from the board to its pictures, then to the menus on them, and collects the menus'
        // items. Other children of a picture are skipped by the cast.
        std::vector<engine::MenuItem*> buttons;
        for (engine::Node* picture : map->getBoard()->getChildren()) {
            for (engine::Node* child : picture->getChildren()) {
                if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                    for (engine::Node* item : menu->getChildren()) buttons.push_back(static_cast<engine::MenuItem*>(item));
                }
            }
        }
        return buttons;
    }
    static std::vector<bool> greys(MapMenu* map) {
        return {map->getDisplay(0)->isGrey(), map->getDisplay(1)->isGrey(), map->getDisplay(2)->isGrey()};
    }
    // Half a second at 60 frames a second, enough for a board to finish sliding in or out.
    void slide() { runFrames(30); }
};

TEST_F(MapMenuTest, AfterARunTheBoardOfTheLastUnlockedStageSlidesInWithItsButtons) {
    MapMenu* map = openMap(true, 5);
    ASSERT_NE(map, nullptr);
    // A stage has four levels, so level 5 belongs to stage 1, which holds levels 4 to 7.
    EXPECT_EQ(map->getSelectedStage(), 1);
    EXPECT_THAT(greys(map), ElementsAre(true, false, true));
    slide();
    EXPECT_TRUE(map->isBoardShown());
    EXPECT_THAT(traced({"\"sound\"", "Map_Slide_Up"}), SizeIs(1));
    const std::vector<engine::MenuItem*> buttons = levelButtons(map);
    ASSERT_THAT(buttons, SizeIs(4));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->getTag(), 4 + i);
        // Levels 4 and 5 can be pressed, 6 and 7 are still locked.
        EXPECT_EQ(buttons[i]->isEnabled(), 4 + i <= 5) << "level " << 4 + i;
    }
    // Only the current level pulses.
    EXPECT_GT(buttons[1]->getChildren().at(0)->getChildren().at(0)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(buttons[0]->getChildren().at(0)->getChildren().at(0)->getNumberOfRunningActions(), 0u);
}

TEST_F(MapMenuTest, TheDisplaysShowWhichStagesAreOpen) {
    struct Case {
        bool openLastStage;
        int lastUnlocked;
        std::vector<bool> grey;
        int selected;
    };
    // A stage opens with its first level: 4 opens the second display and 8 the third. With
    // openLastStage set, 2 selects stage 0, but 8 selects nothing, because the endless stage has
    // no board to slide in.
    for (const Case& c : {Case{false, 0, {false, true, true}, -1}, Case{false, 4, {false, false, true}, -1},
                          Case{true, 8, {false, false, false}, -1}, Case{true, 2, {false, true, true}, 0}}) {
        MapMenu* map = openMap(c.openLastStage, c.lastUnlocked);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(greys(map), c.grey) << "last unlocked " << c.lastUnlocked;
        EXPECT_EQ(map->getSelectedStage(), c.selected) << "last unlocked " << c.lastUnlocked;
    }
}

TEST_F(MapMenuTest, AShownBoardTakesNoTouchesAndBackHidesItBeforeLeaving) {
    MapMenu* map = openMap(false, 0);
    ASSERT_NE(map, nullptr);
    tapDisplay(map, 0);
    EXPECT_EQ(map->getSelectedStage(), 0);
    EXPECT_TRUE(map->isBoardMoving());
    slide();
    ASSERT_TRUE(map->isBoardShown());
    // The selection must stay at 0: the touch belongs to the board, not to the display behind it.
    tapDisplay(map, 2);
    EXPECT_EQ(map->getSelectedStage(), 0);

    map->backItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, IsEmpty()) << "the map stays";
    slide();
    EXPECT_FALSE(map->isBoardShown());
    // Back clears the selection along with the board, which is what lets the next press leave.
    EXPECT_EQ(map->getSelectedStage(), -1);
    EXPECT_THAT(traced({"\"sound\"", "Map_Slide_Down"}), SizeIs(1));
    map->backItemPressed(nullptr);
    map->backItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, ElementsAre("menu")) << "Back leaves once";
    // The first press hid the board and the second left; the third is neither acted on nor
    // reported.
    EXPECT_THAT(traced({"\"category\":\"MapMenu\"", "\"label\":\"Back\""}), SizeIs(2));
}

TEST_F(MapMenuTest, BackGoesToTheBoatUpgradesWhenTheMapCameFromThem) {
    // Must be set before the map is opened, so that it counts as the screen the map came from.
    navigator.previous = kSceneUpgradeBoat;
    MapMenu* map = openMap(false, 0);
    ASSERT_NE(map, nullptr);
    map->backItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, ElementsAre("boat -1"));
}

TEST_F(MapMenuTest, ALockedTvFlashesItsLockAndHintAndChangesNothingElse) {
    MapMenu* map = openMap(false, 0);
    ASSERT_NE(map, nullptr);
    tapDisplay(map, 1);
    runFrames(15);
    // Locks and hints start at the second stage, as the first is never locked: index 0 belongs to
    // stage 1 and index 1 to stage 2.
    EXPECT_EQ(map->getLock(0)->getOpacity(), 255);
    EXPECT_EQ(map->getHint(0)->getOpacity(), 180);
    EXPECT_EQ(map->getSelectedStage(), -1);
    EXPECT_FALSE(map->isBoardMoving());
    EXPECT_EQ(map->getLock(1)->getOpacity(), 0);
    // Five seconds later the lock has faded out again without any further touch.
    runFrames(60 * 5 + 10);
    EXPECT_EQ(map->getLock(0)->getOpacity(), 0);
    EXPECT_THAT(navigator.opened, IsEmpty());
}

TEST_F(MapMenuTest, TheEndlessTvAndALevelButtonEachOpenTheirLevelOnce) {
    MapMenu* endless = openMap(false, 8);
    ASSERT_NE(endless, nullptr);
    tapDisplay(endless, 2);
    tapDisplay(endless, 2);
    // Once the endless level is on its way, neither another stage nor Back may change the
    // destination.
    tapDisplay(endless, 0);
    endless->backItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, ElementsAre("loading 8"));

    navigator.opened.clear();
    MapMenu* map = openMap(true, 2);
    ASSERT_NE(map, nullptr);
    slide();
    const std::vector<engine::MenuItem*> buttons = levelButtons(map);
    ASSERT_THAT(buttons, SizeIs(4));
    buttons[1]->activate();
    buttons[1]->activate();
    // A different button is tried as well, so the guard has to cover the whole map and not just
    // the button pressed first.
    buttons[0]->activate();
    map->backItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, ElementsAre("loading 1"));
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_THAT(traced({"\"category\":\"MapMenu\"", "\"label\":\"Play Level-1\""}), SizeIs(1));
}

TEST_F(MapMenuTest, AWayOutWhoseScreenCannotBeMadeKeepsTheMapUsable) {
    navigator.failing = true;
    MapMenu* endless = openMap(false, 8);
    ASSERT_NE(endless, nullptr);
    // Both ways out fail in turn. Each is recorded, yet neither may lock the map, so the same
    // touch works once the navigator does. The Back after that success adds nothing, which leaves
    // three entries.
    tapDisplay(endless, 2);
    endless->backItemPressed(nullptr);
    navigator.failing = false;
    tapDisplay(endless, 2);
    endless->backItemPressed(nullptr);
    EXPECT_THAT(navigator.opened, ElementsAre("loading 8", "menu", "loading 8"));

    navigator.opened.clear();
    navigator.failing = true;
    MapMenu* map = openMap(true, 2);
    ASSERT_NE(map, nullptr);
    slide();
    const std::vector<engine::MenuItem*> buttons = levelButtons(map);
    ASSERT_THAT(buttons, SizeIs(4));
    buttons[1]->activate();
    // A button disabled by a failed start would leave the player unable to try the level again.
    EXPECT_TRUE(buttons[1]->isEnabled());
    navigator.failing = false;
    buttons[1]->activate();
    buttons[0]->activate();
    // The first entry is the failed try and the second the one that left; the press on level 0
    // comes too late.
    EXPECT_THAT(navigator.opened, ElementsAre("loading 1", "loading 1"));
}

TEST_F(MapMenuTest, AHintTooWideForItsTvShrinksByWholeSizesAndStopsAtTheSmallest) {
    java.answer("getLocalizedString", "Finish every level of the stage before to unlock this one");
    MapMenu* map = openMap(false, 0);
    ASSERT_NE(map, nullptr);
    engine::Label* hint = map->getHint(0);
    ASSERT_NE(hint, nullptr);
    const float size = hint->getSystemFontSize();
    EXPECT_LT(size, 25.0f);
    EXPECT_FLOAT_EQ(size, std::floor(size));
    // Either the text fits the 340 wide display less 40 of margin, or the size has reached the
    // lower limit, where shrinking stops even if the text is still too wide.
    EXPECT_TRUE(hint->getContentSize().width <= 340 - 40 || size == engine::MIN_FITTED_FONT_SIZE);

    // No size could fit this text, so it forces the lower limit. The map is opened again because
    // the hints are fitted while it is built.
    java.answer("getLocalizedString", std::string(4000, 'W'));
    map = openMap(false, 0);
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->getHint(1)->getSystemFontSize(), engine::MIN_FITTED_FONT_SIZE);
}

// A board without its buttons would leave the player nothing to press: the
// stages stay in view, and the file is named.
TEST_F(MapMenuTest, AnUnreadablePointsFileLeavesTheStagesInViewInsteadOfAnEmptyBoard) {
    // A dictionary with a single number where the points of the buttons belong, so no button can
    // be placed from it.
    fixture("Files/slideMap1Points.plist", engine::ValueMap{{"xPos", engine::Value(1)}});
    MapMenu* map = openMap(true, 0);
    ASSERT_NE(map, nullptr);
    slide();
    EXPECT_FALSE(map->isBoardShown());
    // The failed board must also give up its selection, or the map would act as if a board were
    // up.
    EXPECT_EQ(map->getSelectedStage(), -1);
    EXPECT_THAT(traced({"map.board.failed"}), ::testing::SizeIs(1));
    EXPECT_THAT(traced({"\"event\":\"error\"", "slideMap1Points.plist"}), ::testing::SizeIs(1));
}

} // namespace
