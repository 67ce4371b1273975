#pragma once

#include "app/GameNavigator.h"
#include "app/GameTypes.h"

#include <string>
#include <vector>

// What the flow would do, recorded: the floors below it see only the
// navigator. Each switch is noted as its name and argument; the run's state
// is whatever the test sets; turning the help on is noted as "help on".
class RecordingNavigator final : public GameNavigator {
public:
    engine::Scene* openMainMenu() override { return record("menu"); }
    void openMapScene(bool lastStage) override { record(lastStage ? "map last stage" : "map"); }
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

private:
    engine::Scene* record(const std::string& what) {
        opened.push_back(what);
        return nullptr;
    }
};
