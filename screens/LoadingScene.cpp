#include "screens/LoadingScene.h"

#include "app/GameNavigator.h"
#include "app/PlaceholderScene.h"
#include "app/SoundManager.h"

engine::Scene* LoadingScene::scene(int levelIndex) {
    return PlaceholderScene::createHolding("LoadingScene", engine::Color3B(60, 60, 100), create(levelIndex));
}

LoadingScene* LoadingScene::create(int levelIndex) { return engine::createWith(&LoadingScene::initWithLevel, levelIndex); }

bool LoadingScene::initWithLevel(int levelIndex) {
    levelIndex_ = levelIndex;
    return Layer::init();
}

void LoadingScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    SoundManager::getInstance()->preloadSoundsForLevel(levelIndex_);
    scheduleOnce([this](float) { openLevel(); }, kLoadingTime, "openLevel");
}

void LoadingScene::openLevel() {
    GameNavigator* game = GameNavigator::getInstance();
    if (!game) return;
    if (levelIndex_ < kFirstCrashedShipLevel) {
        game->openSubmirine(levelIndex_);
    } else {
        game->openCrashedShip(levelIndex_);
    }
}
