#pragma once

#include "level/LevelScene.h"

#include <string>

namespace engine {
class LabelAtlas;
class Sprite;
}

// The coin shop: the balance over the scene's artwork and bubbles, and a
// back button to the screen the player came from. Engine thread only.
class CoinsShopMenu : public LevelScene {
public:
    // Null when the scene file cannot be loaded.
    static CoinsShopMenu* createSceneWithContentsOfFile(const std::string& path);
    bool initWithContentOfFile(const std::string& path) override;

    void updateCoinsLabel();
    // Back to the main menu or the car and driver selection when the player
    // came from there, else to the garage; only the first press leaves.
    void backItemPressed();

    std::string getTraceName() const override { return "CoinsShopMenu"; }
    engine::LabelAtlas* getCoinsLabel() const { return coinsLabel_; }
    engine::Sprite* getCoinsIcon() const { return coinsIcon_; }

private:
    engine::Size visibleSize_;
    engine::Vec2 origin_;
    engine::LabelAtlas* coinsLabel_ = nullptr;
    engine::Sprite* coinsIcon_ = nullptr;
    bool isLeaving_ = false;
};
