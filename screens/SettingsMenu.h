#pragma once

#include "app/PlaceholderScene.h"
#include "app/Slider.h"

#include <string>

class SettingsMenu : public PlaceholderScene, public SliderDelegate {
public:
    // Null when the level file cannot be found.
    static SettingsMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    virtual bool initWithContentsOfFile(const std::string& levelFile);

    void onSliderValueChanged(Slider* slider) override;
};
