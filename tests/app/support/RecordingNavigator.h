#pragma once

#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

#include <string>
#include <vector>

// What the flow would do, recorded: the floors below it see only the
// navigator. Each switch is noted as its name and argument and succeeds
// unless the test sets `failing` (a screen that cannot be made); the run's
// state is whatever the test sets; turning the help on is noted as "help on".
class RecordingNavigator final : public GameNavigator {
public:
    engine::Scene* openMainMenu() override {
        if (!record("menu")) return nullptr;
        if (!mainMenu) mainMenu = engine::Scene::create();
        return mainMenu.get();
    }
    bool openMapScene(bool lastStage) override { return record(lastStage ? "map last stage" : "map"); }
    bool openLoadingScene(int level) override { return record("loading " + std::to_string(level)); }
    void openComicsScene(int comic) override { record("comics " + std::to_string(comic)); }
    void openSubmirine(int level) override { record("submarine " + std::to_string(level)); }
    void openCrashedShip(int level) override { record("crashed " + std::to_string(level)); }
    bool openUpgradeCharacterMenu() override { return record("character"); }
    bool openUpgradeBoatMenu(int warning) override { return record("boat " + std::to_string(warning)); }
    bool openCoinsShopScene() override { return record("coins"); }
    bool openSettingsScene() override { return record("settings"); }
    int getCurrentSceneType() const override { return current; }
    int getPreviousSceneType() const override { return previous; }
    int getCurrentLevelIndex() const override { return level; }
    void setCurrentLevelIndex(int index) override { level = index; }
    bool isHelpEnable() const override { return helpEnabled; }
    void setHelpEnable() override {
        helpEnabled = true;
        record("help on");
    }
    int getGameOveredCount() const override { return 0; }
    void increaseGameOveredCount() override {}

    std::vector<std::string> opened;
    int current = kSceneNone;
    int previous = kSceneNone;
    int level = 0;
    bool helpEnabled = false;
    bool failing = false;
    // Stands for the main menu each successful openMainMenu brings; it never runs.
    engine::RefPtr<engine::Scene> mainMenu;

private:
    bool record(const std::string& what) {
        opened.push_back(what);
        return !failing;
    }
};
