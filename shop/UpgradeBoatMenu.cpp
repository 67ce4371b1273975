#include "shop/UpgradeBoatMenu.h"

#include "app/PlaceholderScene.h"

UpgradeBoatMenu* UpgradeBoatMenu::createSceneWithContentsOfFile(const std::string& levelFile, int warning) {
    return engine::createWith(&UpgradeBoatMenu::initWithContentOfFileAndWarning, levelFile, warning);
}

bool UpgradeBoatMenu::initWithContentOfFile(const std::string& levelFile) {
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    PlaceholderScene::addNameLabel(this, getTraceName());
    return true;
}

bool UpgradeBoatMenu::initWithContentOfFileAndWarning(const std::string& levelFile, int warning) {
    warning_ = warning;
    return initWithContentOfFile(levelFile);
}
