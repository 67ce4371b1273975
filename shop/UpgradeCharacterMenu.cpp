#include "shop/UpgradeCharacterMenu.h"

#include "app/PlaceholderScene.h"

UpgradeCharacterMenu* UpgradeCharacterMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&UpgradeCharacterMenu::initWithContentOfFile, levelFile);
}

bool UpgradeCharacterMenu::initWithContentOfFile(const std::string& levelFile) {
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    PlaceholderScene::addNameLabel(this, getTraceName());
    return true;
}
