/*
 * Runs the loading screen headless for given levels and checks where it leads. With the recording
 * navigator installed, the end of loading must ask it for the level's world; with none installed,
 * the loading scene must stay the running one.
 */
#include "tests/app/support/RecordingNavigator.h"
#include "tests/app/support/WidgetTest.h"

#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "app/SoundManager.h"
#include "engine/nodes/Scene.h"
#include "screens/LoadingScene.h"

#include <gmock/gmock.h>

namespace {

class LoadingNavigationTest : public HeadlessWidgetTest {
protected:
    void SetUp() override {
        HeadlessWidgetTest::SetUp();
        makeView(1280, 720);
        navigator.current = kSceneLoading;
        navigator.previous = kSceneMap;
    }
    void TearDown() override {
        // The installed pointer leads into this fixture, so it has to be cleared before the
        // fixture's members are destroyed.
        GameNavigator::install(nullptr);
        SoundManager::destroyInstance();
        HeadlessWidgetTest::TearDown();
    }
    void runLoadingScreen(int level) {
        director()->runWithScene(LoadingScene::scene(level));
        runFrames(45);  // past the half second of loading
    }

    RecordingNavigator navigator;
};

TEST_F(LoadingNavigationTest, TheLoadingScreenOpensItsLevelsWorldThroughTheNavigator) {
    GameNavigator::install(&navigator);
    runLoadingScreen(3);
    // Levels 3 and 4 lie on either side of the change from one world to the other.
    runLoadingScreen(4);
    EXPECT_THAT(navigator.opened, ::testing::ElementsAre("submarine 3", "crashed 4"));
}

TEST_F(LoadingNavigationTest, WithoutANavigatorTheLoadingScreenStaysUp) {
    runLoadingScreen(3);
    EXPECT_EQ(director()->getRunningScene()->getTraceName(), "LoadingScene");
}

} // namespace
