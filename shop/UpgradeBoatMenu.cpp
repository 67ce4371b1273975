#include "shop/UpgradeBoatMenu.h"

UpgradeBoatMenu* UpgradeBoatMenu::createSceneWithContentsOfFile(const std::string& levelFile, int warning) {
    return engine::createWith(&UpgradeBoatMenu::initWithContentsOfFile, levelFile, warning);
}

bool UpgradeBoatMenu::initWithContentsOfFile(const std::string& levelFile, int warning) {
    warning_ = warning;
    return initWithLevelFile(levelFile, "UpgradeBoatMenu", engine::Color3B(40, 120, 70));
}
