#include "screens/SettingsMenu.h"

#include "app/PlaceholderScene.h"

SettingsMenu* SettingsMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&SettingsMenu::initWithContentOfFile, levelFile);
}

bool SettingsMenu::initWithContentOfFile(const std::string& levelFile) {
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    PlaceholderScene::addNameLabel(this, getTraceName());
    return true;
}

void SettingsMenu::onSliderValueChanged(Slider* /*slider*/) {}
