#pragma once

namespace engine {
class Scene;
}

// What the screens, the play scene and the shop need of the game manager:
// scene navigation and the run's state. The flow layer above them owns the
// one implementation and installs it at start; every caller here reaches it
// only through this interface, so no floor names the screens it opens.
// Engine thread only.
class GameNavigator {
public:
    // The installed navigator; null until the flow layer has installed one.
    static GameNavigator* getInstance();
    // Not owned; null uninstalls. The owner uninstalls itself before it goes.
    static void install(GameNavigator* navigator);

    // Each returns once the switch is requested; see GameManager. The screens
    // that buttons open answer true (the main menu: its scene) when the new
    // screen is on its way, false (null) when it could not be made and the
    // running one stays: a screen that guards its ways out must then take
    // presses again.
    virtual engine::Scene* openMainMenu() = 0;
    virtual bool openMapScene(bool openLastStage) = 0;
    virtual bool openLoadingScene(int levelIndex) = 0;
    virtual void openComicsScene(int comicIndex) = 0;
    virtual void openSubmirine(int levelIndex) = 0;
    virtual void openCrashedShip(int levelIndex) = 0;
    virtual bool openUpgradeCharacterMenu() = 0;
    // 1 low oxygen, 2 low battery, -1 no warning.
    virtual bool openUpgradeBoatMenu(int warning) = 0;
    virtual bool openCoinsShopScene() = 0;
    virtual bool openSettingsScene() = 0;

    virtual int getCurrentSceneType() const = 0;
    virtual int getPreviousSceneType() const = 0;
    virtual int getCurrentLevelIndex() const = 0;
    virtual void setCurrentLevelIndex(int levelIndex) = 0;
    virtual bool isHelpEnable() const = 0;
    // In memory only: the next play scene runs its tutorial again.
    virtual void setHelpEnable() = 0;
    virtual int getGameOveredCount() const = 0;
    virtual void increaseGameOveredCount() = 0;

protected:
    GameNavigator() = default;
    ~GameNavigator() = default;
};
