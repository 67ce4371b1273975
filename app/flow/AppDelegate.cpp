/*
 * Starts the game and carries it through leaving and re-entering the foreground. Launch runs in a
 * fixed order: view and random seeds, hooks, asset folder, coin gift, stored volumes, then the
 * first scene. The platform mediators are configured after that, and didFinishLaunching() is
 * handed to the configuration download as its callback. Leaving pauses the running play scene and
 * the sounds; coming back restarts the animation and the sounds but not the run.
 */
#include "app/flow/AppDelegate.h"

#include "actors/CarBuilding.h"
#include "app/CoinsManager.h"
#include "app/GameRandom.h"
#include "app/flow/GameManager.h"
#include "app/flow/RateUsPrompt.h"
#include "app/SettingsManager.h"
#include "app/SoundManager.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "platform/AppsFlyerMediator.h"
#include "platform/ConfigManager.h"
#include "platform/FeaturedAppManager.h"
#include "platform/FirebaseMediator.h"
#include "platform/MoreAppsMediator.h"
#include "platform/RateusManager.h"
#include "platform/SharedMediator.h"
#include "play/GameplayLayer.h"

#include <cstdlib>

namespace {
constexpr const char* kFirstLaunchCoinsKey = "DEFOUlT_COIN";
constexpr const char* kComicsCounterKey = "SHOW_COMICS_COUNTER";
constexpr float kFrameInterval = 1.0f / 60.0f;
} // namespace

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() { engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Morvantis");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // Game choices draw from this generator: the same on every start.
    srand48(0);
    GameRandom::seedForStart();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);

    // The lower floors reach the ones above through hooks installed here.
    installCarBuilder();
    installRateUsPrompt();
    // The search path and the content scale must be set before openFirstScene(), because the first
    // screen loads its files through them.
    chooseAssetSet();
    grantFirstLaunchCoins();
    applyStoredVolumes();
    openFirstScene();

    SharedMediator::sharedMediator()->authenticate();
    AppsFlyerMediator::getMediator()->configure();
    FirebaseMediator::getInstance()->configure();
    ConfigManager::sharedConfigManager()->downloadConfigFile(&AppDelegate::didFinishLaunching);
    return true;
}

void AppDelegate::chooseAssetSet() {
    bool lowResolution = SharedMediator::sharedMediator()->isSDDevices();
    const char* folder = lowResolution ? "sd" : "hd";
    // Folder and scale belong together: "sd" goes with 0.5 and "hd" with 1. Changing one without
    // the other would alter the size at which the art is drawn.
    float scale = lowResolution ? 0.5f : 1.0f;
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    engine::Director::getInstance()->setContentScaleFactor(scale);
    engine::trace::Event("app.assets").field("searchPath", folder).field("contentScale", static_cast<double>(scale));
}

void AppDelegate::grantFirstLaunchCoins() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    // Any nonzero value means the gift was already given. The flag is written after the coins are
    // added, then synchronized.
    if (storage->getIntForKey(kFirstLaunchCoinsKey) != 0) return;
    CoinsManager::getInstance()->addCoins(kFirstLaunchCoins);
    storage->setIntForKey(1, kFirstLaunchCoinsKey);
    storage->synchronize();
    engine::trace::Event("app.gift").field("coins", kFirstLaunchCoins);
}

// Runs before openFirstScene(), so the menu music and ambience already start at the player's
// stored levels.
void AppDelegate::applyStoredVolumes() {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    SoundManager* sound = SoundManager::getInstance();
    float music = settings->getCurrentMusicVolme();
    sound->setBackgroundMusicVolume(music);
    float effects = settings->getCurrentSoundVolme();
    sound->setEffectsMusicVolume(effects);
    engine::trace::Event("app.volumes")
        .field("music", static_cast<double>(music))
        .field("effects", static_cast<double>(effects));
}

namespace {
// Read once, by openFirstScene(), so setStartLevel() has an effect only before launch finishes.
// Level 0 is a valid choice, which is why the unset value is negative.
int startLevel = -1;
}

void AppDelegate::setStartLevel(int levelIndex) { startLevel = levelIndex; }

void AppDelegate::openFirstScene() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    GameManager* game = GameManager::getInstance();
    // A scripted start returns here, leaving the comics counter as it was and the menu music
    // unstarted.
    if (startLevel >= 0) {
        game->openPlayForLevel(startLevel);
        return;
    }
    // The counter is read before it is raised: starts that find 0 to 4 show the comics and leave 1
    // to 5 behind, and the sixth start finds 5 and goes on to the main menu.
    if (storage->getIntForKey(kComicsCounterKey) < kComicsStarts) {
        game->openComicsScene(0);
        storage->setIntForKey(storage->getIntForKey(kComicsCounterKey) + 1, kComicsCounterKey);
        storage->synchronize();
        return;
    }
    SoundManager* sound = SoundManager::getInstance();
    sound->playMenuBgMusic();
    sound->playMenuBgSound();
    FeaturedAppManager::getInstance()->setParent(game->openMainMenu());
}

void AppDelegate::didFinishLaunching() {
    engine::trace::Event("app.launched");
    RateusManager::sharedManager()->calledFrom(false);
    MoreAppsMediator::sharedMediator()->appDidFinishLaunching();
    FeaturedAppManager::getInstance()->appDidFinishLaunching();
    AppsFlyerMediator::getMediator()->tryTrackAppLaunch();
}

void AppDelegate::pauseGame() {
    // The null argument stands for the menu item, as no button was pressed. Outside a run there is
    // no play scene to hold, and only the sounds are paused.
    if (GameplayLayer* play = GameManager::getInstance()->getRunningGameScene()) play->pauseItemPressed(nullptr);
    SoundManager::getInstance()->pauseSoundOnAndroidDevice();
}

void AppDelegate::applicationDidEnterBackground() {
    engine::trace::Event("app.background");
    engine::Director::getInstance()->stopAnimation();
    pauseGame();
}

// The animation keeps running here, unlike in the background hook. On iOS this hook comes before
// that one, so pauseGame() can run twice in a row.
void AppDelegate::applicationWillResignActive() { pauseGame(); }

void AppDelegate::applicationWillEnterForeground() {
    engine::trace::Event("app.foreground");
    engine::Director::getInstance()->startAnimation();
    SoundManager::getInstance()->resumeSoundOnAndroidDevice();
    MoreAppsMediator::sharedMediator()->appWillEnterForeground();
    FeaturedAppManager::getInstance()->appWillEnterForeground();
    RateusManager::sharedManager()->calledFrom(true);
}
