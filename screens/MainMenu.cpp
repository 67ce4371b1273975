#include "screens/MainMenu.h"

MainMenu* MainMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&MainMenu::initWithContentsOfFile, levelFile);
}

bool MainMenu::initWithContentsOfFile(const std::string& levelFile) {
    return initWithLevelFile(levelFile, "MainMenu", engine::Color3B(30, 90, 160));
}
