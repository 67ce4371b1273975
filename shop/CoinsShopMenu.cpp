#include "shop/CoinsShopMenu.h"

CoinsShopMenu* CoinsShopMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&CoinsShopMenu::initWithContentsOfFile, levelFile);
}

bool CoinsShopMenu::initWithContentsOfFile(const std::string& levelFile) {
    return initWithLevelFile(levelFile, "CoinsShopMenu", engine::Color3B(170, 130, 20));
}
