#include "tests/app/support/WidgetTest.h"

#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "app/SoundManager.h"
#include "engine/nodes/Scene.h"
#include "screens/LoadingScene.h"

#include <gmock/gmock.h>

namespace {

// What the flow would do, recorded: the screens see only the navigator.
class RecordingNavigator final : public GameNavigator {
public:
    engine::Scene* openMainMenu() override { return record("menu"); }
    void openMapScene(bool) override { record("map"); }
    void openLoadingScene(int level) override { record("loading " + std::to_string(level)); }
    void openComicsScene(int comic) override { record("comics " + std::to_string(comic)); }
    void openSubmirine(int level) override { record("submarine " + std::to_string(level)); }
    void openCrashedShip(int level) override { record("crashed " + std::to_string(level)); }
    void openUpgradeCharacterMenu() override { record("character"); }
    void openUpgradeBoatMenu(int warning) override { record("boat " + std::to_string(warning)); }
    void openCoinsShopScene() override { record("coins"); }
    void openSettingsScene() override { record("settings"); }
    int getCurrentSceneType() const override { return kSceneLoading; }
    int getPreviousSceneType() const override { return kSceneMap; }
    int getCurrentLevelIndex() const override { return 0; }
    void setCurrentLevelIndex(int) override {}
    bool isHelpEnable() const override { return false; }
    void setHelpEnable() override {}
    int getGameOveredCount() const override { return 0; }
    void increaseGameOveredCount() override {}

    std::vector<std::string> opened;

private:
    engine::Scene* record(const std::string& what) {
        opened.push_back(what);
        return nullptr;
    }
};

class LoadingNavigationTest : public HeadlessWidgetTest {
protected:
    void SetUp() override {
        HeadlessWidgetTest::SetUp();
        makeView(1280, 720);
    }
    void TearDown() override {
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
    runLoadingScreen(4);
    EXPECT_THAT(navigator.opened, ::testing::ElementsAre("submarine 3", "crashed 4"));
}

TEST_F(LoadingNavigationTest, WithoutANavigatorTheLoadingScreenStaysUp) {
    runLoadingScreen(3);
    EXPECT_EQ(director()->getRunningScene()->getTraceName(), "LoadingScene");
}

} // namespace
