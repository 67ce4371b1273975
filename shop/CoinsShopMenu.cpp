#include "shop/CoinsShopMenu.h"

#include "app/PlaceholderScene.h"

CoinsShopMenu* CoinsShopMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&CoinsShopMenu::initWithContentOfFile, levelFile);
}

bool CoinsShopMenu::initWithContentOfFile(const std::string& levelFile) {
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    PlaceholderScene::addNameLabel(this, getTraceName());
    return true;
}
