#pragma once

#include "app/GameNavigator.h"
#include "app/GameTypes.h"

#include <string>

class GameplayLayer;
namespace engine {
class Scene;
}

// The one place that switches scenes. It remembers the current and the
// previous kind of screen (Back buttons choose by the previous one), the
// level being played, whether the tutorial help is still due, the runs
// ended since start and the running play scene. It alone knows the concrete
// screens; the floors below reach it as the installed GameNavigator.
// Engine thread only.
class GameManager final : public GameNavigator {
public:
    static constexpr float kFadeDuration = 0.3f;
    static constexpr int kLastLoadingLevel = 8;
    static constexpr int kLastStoryLevel = 7;
    static constexpr int kLastSubmarineLevel = 3;
    // The tries of the first two levels are counted up to here.
    static constexpr int kCountedTries = 20;

    // Made and installed as the navigator on first use.
    static GameManager* getInstance();
    // Forgets and uninstalls the instance as a process end would (tests use
    // it for restarts).
    static void destroyInstance();

    // Each returns once the switch is requested. The first scene of the
    // process runs at once; every later one comes in through a fade. A
    // screen whose scene cannot be built (a damaged or missing file; for a
    // run also a level outside the level table) gives an "ERROR:" line and
    // goes back to the last screen the player acted on, else to the main
    // menu; with no screen left to show the game is stranded. Where the
    // result is a bool or the scene, it is then false or null.
    engine::Scene* openMainMenu() override;
    bool openMapScene(bool openLastStage) override;
    // Levels past the endless one open the endless one.
    bool openLoadingScene(int levelIndex) override;
    void openComicsScene(int comicIndex) override;
    // The play scene for a level of "Files/Levels.plist"; an index outside
    // it goes back as a screen that cannot be built. Past the story levels
    // the run is endless.
    void openSubmirine(int levelIndex) override;
    void openCrashedShip(int levelIndex) override;
    // The run of a level in its world: the submarine up to level 3, then the
    // crashed ship.
    void openPlayForLevel(int levelIndex);
    bool openUpgradeCharacterMenu() override;
    // 1 low oxygen, 2 low battery, -1 no warning.
    bool openUpgradeBoatMenu(int warning) override;
    bool openCoinsShopScene() override;
    bool openSettingsScene() override;

    int getCurrentSceneType() const override { return currentSceneType_; }
    int getPreviousSceneType() const override { return previousSceneType_; }
    int getCurrentLevelIndex() const override { return currentLevelIndex_; }
    void setCurrentLevelIndex(int levelIndex) override { currentLevelIndex_ = levelIndex; }
    bool isHelpEnable() const override { return !helpDisabled_; }
    // In memory only: the main menu's help button replays the tutorial once.
    void setHelpEnable() override { helpDisabled_ = false; }
    int getGameOveredCount() const override { return gameOveredCount_; }
    void increaseGameOveredCount() override { ++gameOveredCount_; }
    // Null once any other screen was opened after it; not retained.
    GameplayLayer* getRunningGameScene() const { return runningGameScene_; }
    // Whether the first screen asked for could not be built (whatever was
    // gone back to), and whether no screen at all could be.
    bool firstSceneFailed() const { return firstSceneFailed_; }
    bool isStranded() const { return stranded_; }

    static const char* sceneTypeName(int sceneType);

private:
    GameManager() = default;
    ~GameManager() = default;
    void init();
    // Records the new kind, keeping the old ones in case nothing opens.
    void enter(SceneType kind);
    // Runs or fades to the scene and forgets the running play scene; false
    // (kinds restored, play scene kept, gone back) when there is none.
    bool switchTo(engine::Scene* scene);
    // The failed screen's "ERROR:" line, and back to a screen to act on.
    void cannotOpen();
    void openScreen(int kind);
    void openPlayScene(const std::string& worldFile, int levelIndex);
    void countTry(int levelIndex);

    int currentSceneType_ = kSceneNone;
    int previousSceneType_ = kSceneNone;
    int enteredFromCurrent_ = kSceneNone;
    int enteredFromPrevious_ = kSceneNone;
    int currentLevelIndex_ = 0;
    int gameOveredCount_ = 0;
    bool helpDisabled_ = false;
    int firstLevelTries_ = 0;
    int secondLevelTries_ = 0;
    GameplayLayer* runningGameScene_ = nullptr;
    // The last front screen that opened: where a failed screen goes back to.
    int returnSceneType_ = kSceneNone;
    bool goingBack_ = false;
    bool sceneShown_ = false;
    bool firstSceneFailed_ = false;
    bool stranded_ = false;
};
