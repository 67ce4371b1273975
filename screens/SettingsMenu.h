#pragma once

#include "app/Slider.h"
#include "app/SliderDelegate.h"
#include "engine/base/Geometry.h"
#include "level/LevelScene.h"

#include <string>

namespace engine {
class MenuItemSprite;
class MenuItemToggle;
class Ref;
class Sprite;
} // namespace engine

// The settings screen: music and sound switches with their volume sliders,
// and the side of the fire button. Every change goes to the settings at
// once; the screen keeps none of its own. Back always leads to the main menu.
class SettingsMenu : public LevelScene, public SliderDelegate {
public:
    enum FireTag { kLeftFireTag = 200, kRightFireTag = 201 };
    // Switch states.
    enum { kOn = 0, kOff = 1 };
    // Below this a slider switches its channel off.
    static constexpr float kSilentVolume = 0.01f;
    // Switching on a channel whose volume is lower restores this one.
    static constexpr float kQuietVolume = 0.1f;
    static constexpr float kRestoredVolume = 0.2f;

    // Null when the level file cannot be loaded.
    static SettingsMenu* createSceneWithContentsOfFile(const std::string& levelFile);
    bool initWithContentOfFile(const std::string& levelFile) override;

    void backItemPressed();
    void menuAction(engine::Ref* sender);
    void fireMenuAction(engine::Ref* sender);
    void onSliderValueChanged(Slider* slider) override;

    std::string getTraceName() const override { return "SettingsMenu"; }

    Slider* getSoundSlider() const { return soundSlider_; }
    Slider* getMusicSlider() const { return musicSlider_; }
    engine::MenuItemToggle* getMusicSwitch() const { return musicSwitch_; }
    engine::MenuItemToggle* getSoundSwitch() const { return soundSwitch_; }
    engine::Sprite* getSideIndicator() const { return sideIndicator_; }
    engine::MenuItemSprite* getLeftFireButton() const { return leftFireButton_; }
    engine::MenuItemSprite* getRightFireButton() const { return rightFireButton_; }

private:
    engine::MenuItemToggle* makeSwitch(const char* icon, bool on);
    engine::MenuItemSprite* makeFireButton(bool chosen, int tag, const engine::Vec2& position);
    Slider* makeSlider(float value, const engine::Vec2& position);
    void addBackButton();
    void addEmitters();
    // Shows the side as chosen: both buttons' images and the indicator.
    void showFireSide(bool left);

    engine::Vec2 origin_;
    Slider* soundSlider_ = nullptr;
    Slider* musicSlider_ = nullptr;
    engine::MenuItemToggle* musicSwitch_ = nullptr;
    engine::MenuItemToggle* soundSwitch_ = nullptr;
    engine::Sprite* sideIndicator_ = nullptr;
    engine::MenuItemSprite* leftFireButton_ = nullptr;
    engine::MenuItemSprite* rightFireButton_ = nullptr;
};
