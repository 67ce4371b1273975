/*
 * Opens every screen of the game and remembers which one is showing. Each open method takes the
 * same path: enter() records the new kind, the scene is built, and switchTo() either fades it in
 * or, given null, hands over to cannotOpen(). That method restores the recorded kinds and opens a
 * fallback screen through the same open methods, so a failure can nest. Play scenes also need a
 * valid entry from the level table before they may be shown.
 */
#include "app/flow/GameManager.h"

#include "app/LevelManager.h"
#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"
#include "play/SubmarineLayer.h"
#include "screens/ComicsScene.h"
#include "screens/LoadingScene.h"
#include "screens/MainMenu.h"
#include "screens/MapMenu.h"
#include "screens/SettingsMenu.h"
#include "shop/CoinsShopMenu.h"
#include "shop/UpgradeBoatMenu.h"
#include "shop/UpgradeCharacterMenu.h"

#include <algorithm>

namespace {
constexpr const char* kHelpDisabledKey = "HelpDisable";
constexpr const char* kLevelsFile = "Files/Levels.plist";
GameManager* instance = nullptr;

// The screens a player acts on: where a screen that cannot be built goes back to.
bool isFrontScreen(int kind) {
    return kind == kSceneMainMenu || kind == kSceneMap || kind == kSceneUpgradeCharacter ||
           kind == kSceneUpgradeBoat || kind == kSceneCoinsShop || kind == kSceneSettings;
}
} // namespace

GameManager* GameManager::getInstance() {
    if (!instance) {
        instance = new GameManager();
        // The instance is stored before init() runs, so a getInstance() call made during init()
        // gets this object and does not build a second one.
        instance->init();
        GameNavigator::install(instance);
    }
    return instance;
}

void GameManager::destroyInstance() {
    // The navigator is cleared before the delete so that it never points at a dead manager, and
    // only when it is this one, so that another installed navigator stays in place.
    if (GameNavigator::getInstance() == instance) GameNavigator::install(nullptr);
    delete instance;
    instance = nullptr;
}

void GameManager::init() {
    currentLevelIndex_ = LevelManager::getInstance()->getLastUnlockedLevelIndex();
    helpDisabled_ = SharedMediator::sharedMediator()->getIntForKey(kHelpDisabledKey) != 0;
}

const char* GameManager::sceneTypeName(int sceneType) {
    static constexpr const char* kNames[] = {"None",   "MainMenu",         "Map",           "Loading",
                                             "Comics", "UpgradeCharacter", "UpgradeBoat",   "CoinsShop",
                                             "Settings", "Gameplay"};
    // The kind is the index into the table, so the names must stay in the order of the SceneType
    // values, with Gameplay last. Values outside the range give "Unknown".
    return sceneType >= 0 && sceneType <= kSceneGameplay ? kNames[sceneType] : "Unknown";
}

void GameManager::enter(SceneType kind) {
    // Saves both kinds for cannotOpen(). With the map showing after the main menu, entering the
    // settings saves the pair map and main menu, then makes settings current and map previous. One
    // pair is kept, so each enter() needs its switchTo() before the next enter().
    enteredFromCurrent_ = currentSceneType_;
    enteredFromPrevious_ = previousSceneType_;
    previousSceneType_ = currentSceneType_;
    currentSceneType_ = kind;
}

bool GameManager::switchTo(engine::Scene* scene) {
    if (!scene) {
        cannotOpen();
        return false;
    }
    engine::trace::Event("navigate")
        .field("kind", sceneTypeName(currentSceneType_))
        .field("previous", sceneTypeName(previousSceneType_));
    // With nothing running yet the director runs the scene directly.
    engine::Director::getInstance()->replaceSceneWithFade(scene, kFadeDuration);
    // Any play scene is on its way out; openPlayScene names a new one afterwards.
    runningGameScene_ = nullptr;
    sceneShown_ = true;
    // Recorded only once a scene has been handed to the director, so the way back leads to a
    // screen that could be built. Loading, comics and play leave it unchanged.
    if (isFrontScreen(currentSceneType_)) returnSceneType_ = currentSceneType_;
    return true;
}

void GameManager::cannotOpen() {
    const int failed = currentSceneType_;
    // Nothing replaces the running screen, so the kinds must keep naming it.
    currentSceneType_ = enteredFromCurrent_;
    previousSceneType_ = enteredFromPrevious_;
    engine::trace::Event("navigate.failed").field("kind", sceneTypeName(failed));
    // Set when a failure comes before any screen was shown; a fallback that opens afterwards does
    // not clear it.
    if (!sceneShown_) firstSceneFailed_ = true;

    // Back to the last screen the player acted on, else the main menu; a
    // screen that fails on the way back leaves only the main menu.
    const int target = returnSceneType_ != kSceneNone && returnSceneType_ != failed && !goingBack_
                           ? returnSceneType_
                           : kSceneMainMenu;
    // This ends the recursion. If play fails after the map was showing, the map is tried; if that
    // fails too, the main menu; if the main menu then fails, target equals failed and nothing more
    // is opened.
    if (target == failed) {
        engine::log("ERROR: the %s screen cannot be built and there is no screen to go back to",
                    sceneTypeName(failed));
        engine::trace::Event("navigate.stranded").field("kind", sceneTypeName(failed));
        stranded_ = true;
        return;
    }
    engine::log("ERROR: the %s screen cannot be built; back to the %s screen", sceneTypeName(failed),
                sceneTypeName(target));
    // Must be set before openScreen(), which can come back into cannotOpen(); the nested call then
    // picks the main menu and not returnSceneType_ again.
    goingBack_ = true;
    // Every screen gone back to is a menu: the menu's music and ambience
    // replace whatever the failed screen had started.
    SoundManager* sound = SoundManager::getInstance();
    sound->playMenuBgMusic();
    sound->playMenuBgSound();
    openScreen(target);
    goingBack_ = false;
}

// Each kind accepted by isFrontScreen() needs its case here, except the main menu, which the
// default covers. A new front screen without a case would lead back to the main menu.
void GameManager::openScreen(int kind) {
    switch (kind) {
    case kSceneMap: openMapScene(false); break;
    case kSceneUpgradeCharacter: openUpgradeCharacterMenu(); break;
    case kSceneUpgradeBoat: openUpgradeBoatMenu(-1); break;
    case kSceneCoinsShop: openCoinsShopScene(); break;
    case kSceneSettings: openSettingsScene(); break;
    default: openMainMenu(); break;
    }
}

engine::Scene* GameManager::openMainMenu() {
    enter(kSceneMainMenu);
    engine::Scene* scene = MainMenu::createSceneWithContentsOfFile("Levels/MainMenuScene.lvplist");
    switchTo(scene);
    // Returns the scene that was built, not the result of the switch, so the caller gets null when
    // the menu could not be built, even if a fallback is now showing.
    return scene;
}

bool GameManager::openMapScene(bool openLastStage) {
    enter(kSceneMap);
    return switchTo(MapMenu::scene(openLastStage));
}

bool GameManager::openLoadingScene(int levelIndex) {
    enter(kSceneLoading);
    // Levels above kLastLoadingLevel share that level's loading screen.
    return switchTo(LoadingScene::scene(std::min(levelIndex, kLastLoadingLevel)));
}

void GameManager::openComicsScene(int comicIndex) {
    enter(kSceneComics);
    switchTo(ComicsScene::scene(comicIndex));
}

bool GameManager::openUpgradeCharacterMenu() {
    enter(kSceneUpgradeCharacter);
    return switchTo(UpgradeCharacterMenu::createSceneWithContentsOfFile("Levels/UpgradeCharacterScene.lvplist"));
}

bool GameManager::openUpgradeBoatMenu(int warning) {
    enter(kSceneUpgradeBoat);
    return switchTo(UpgradeBoatMenu::createSceneWithContentsOfFile("Levels/UpgradeBoatScene.lvplist", warning));
}

bool GameManager::openCoinsShopScene() {
    enter(kSceneCoinsShop);
    return switchTo(CoinsShopMenu::createSceneWithContentsOfFile("Levels/CoinsShop.lvplist"));
}

bool GameManager::openSettingsScene() {
    enter(kSceneSettings);
    return switchTo(SettingsMenu::createSceneWithContentsOfFile("Levels/SettingsScene.lvplist"));
}

void GameManager::openSubmirine(int levelIndex) {
    openPlayScene(SubmarineLayer::kSubmarineWorld, levelIndex);
    countTry(levelIndex);
}

void GameManager::openCrashedShip(int levelIndex) { openPlayScene(SubmarineLayer::kCrashedShipWorld, levelIndex); }

void GameManager::openPlayForLevel(int levelIndex) {
    if (levelIndex <= kLastSubmarineLevel) {
        openSubmirine(levelIndex);
    } else {
        openCrashedShip(levelIndex);
    }
}

void GameManager::openPlayScene(const std::string& worldFile, int levelIndex) {
    enter(kSceneGameplay);
    SubmarineLayer* scene = SubmarineLayer::createSceneWithContentsOfFile(worldFile);
    engine::ValueVector levels = engine::FileUtils::getInstance()->getValueVectorFromFile(kLevelsFile);
    // The cast also catches negative indexes: with a 32-bit unsigned, -1 becomes 4294967295, which
    // is past the end of the table.
    if (static_cast<unsigned>(levelIndex) >= levels.size()) {
        engine::log("ERROR: level %d is not in the level table \"%s\" (%zu levels)", levelIndex, kLevelsFile,
                    levels.size());
        // Dropping the scene sends a bad level down the same path as a scene that failed to build:
        // switchTo() gets null and goes back to a menu.
        scene = nullptr;
    } else if (levels[levelIndex].getType() != engine::Value::Type::MAP) {
        engine::log("ERROR: level %d of the level table \"%s\" is no dictionary", levelIndex, kLevelsFile);
        scene = nullptr;
    }
    if (scene) {
        // Changed only for a level that can be played, so a failed opening keeps the earlier
        // index.
        currentLevelIndex_ = levelIndex;
        scene->setLevel(levels[levelIndex].asValueMap());
        if (levelIndex > kLastStoryLevel) scene->setEndless(true);
    }
    if (switchTo(scene)) runningGameScene_ = scene;
    if (!helpDisabled_) {
        // The first call turns the help off for later runs and stores that. It happens after the
        // scene was created and given its level, so helpDisabled_ still reads false during that
        // work.
        helpDisabled_ = true;
        SharedMediator* storage = SharedMediator::sharedMediator();
        storage->setIntForKey(1, kHelpDisabledKey);
        storage->synchronize();
    }
}

void GameManager::countTry(int levelIndex) {
    // Only the first two levels have a counter; for others the pointer is null and nothing is
    // reported. Counting stops at kCountedTries.
    int* tries = levelIndex == 0 ? &firstLevelTries_ : levelIndex == 1 ? &secondLevelTries_ : nullptr;
    if (!tries || *tries >= kCountedTries) return;
    ++*tries;
    // The level is reported counting from one: the first try of level index 1 calls tryLevel(2,
    // 1).
    FacebookMediator::getInstance()->tryLevel(levelIndex + 1, *tries);
}
