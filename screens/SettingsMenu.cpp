#include "screens/SettingsMenu.h"

SettingsMenu* SettingsMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&SettingsMenu::initWithContentsOfFile, levelFile);
}

bool SettingsMenu::initWithContentsOfFile(const std::string& levelFile) {
    return initWithLevelFile(levelFile, "SettingsMenu", engine::Color3B(90, 90, 90));
}

void SettingsMenu::onSliderValueChanged(Slider* /*slider*/) {}
