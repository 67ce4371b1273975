#include "screens/MainMenu.h"

#include "app/PlaceholderScene.h"

MainMenu* MainMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&MainMenu::initWithContentOfFile, levelFile);
}

bool MainMenu::initWithContentOfFile(const std::string& levelFile) {
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    PlaceholderScene::addNameLabel(this, getTraceName());
    return true;
}
