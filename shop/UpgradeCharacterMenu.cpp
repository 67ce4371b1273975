#include "shop/UpgradeCharacterMenu.h"

UpgradeCharacterMenu* UpgradeCharacterMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&UpgradeCharacterMenu::initWithContentsOfFile, levelFile);
}

bool UpgradeCharacterMenu::initWithContentsOfFile(const std::string& levelFile) {
    return initWithLevelFile(levelFile, "UpgradeCharacterMenu", engine::Color3B(120, 60, 140));
}
