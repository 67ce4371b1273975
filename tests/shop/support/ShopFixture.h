#pragma once

#include "tests/app/support/AppTest.h"

#include "actors/CarBuilding.h"
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "level/LevelScene.h"

#include "engine/base/RefPtr.h"

#include <string>
#include <vector>

// What the flow would do, recorded: the shop sees only the navigator.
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
    int getCurrentSceneType() const override { return current; }
    int getPreviousSceneType() const override { return previous; }
    int getCurrentLevelIndex() const override { return level; }
    void setCurrentLevelIndex(int index) override { level = index; }
    bool isHelpEnable() const override { return false; }
    void setHelpEnable() override {}
    int getGameOveredCount() const override { return 0; }
    void increaseGameOveredCount() override {}

    std::vector<std::string> opened;
    int current = kSceneNone;
    int previous = kSceneNone;
    int level = 0;

private:
    engine::Scene* record(const std::string& what) {
        opened.push_back(what);
        return nullptr;
    }
};

// A fresh install on the content pack with the car builder and a recording
// navigator installed, and a director running a scene so that actions advance.
class ShopFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        installCarBuilder();
        GameNavigator::install(&navigator);
    }
    void TearDown() override {
        GameNavigator::install(nullptr);
        setCarBuilder(nullptr);
        AppTest::TearDown();
    }

    // Runs the scene and lets its first frame pass.
    void show(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static void setCoins(int coins) {
        CoinsManager* manager = CoinsManager::getInstance();
        manager->removeCoins(manager->getCoinsCount());
        manager->addCoins(coins);
    }
    static int coins() { return CoinsManager::getInstance()->getCoinsCount(); }

    std::size_t eventsLabelled(const std::string& label) const {
        return traced({"\"analytics\"", "\"label\":\"" + label + "\""}).size();
    }
    std::size_t soundsOf(const std::string& file) const { return traced({"\"sound\"", "\"play\"", file}).size(); }

    RecordingNavigator navigator;
};
