#pragma once

#include "app/Slider.h"
#include "level/LevelScene.h"

#include <string>

// A stand-in: the screen's level file with the screen's name over it.
class SettingsMenu : public LevelScene, public SliderDelegate {
public:
    // Null when the level file cannot be loaded.
    static SettingsMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    bool initWithContentOfFile(const std::string& levelFile) override;

    void onSliderValueChanged(Slider* slider) override;

    std::string getTraceName() const override { return "SettingsMenu"; }
};
