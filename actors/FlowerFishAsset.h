#pragma once

#include "actors/MainSpriteEnemy.h"

// A plant-like enemy ("FishSprite" carries its body) that fires one shot
// per activation when the car comes within reach; any hit parks it at once.
class FlowerFishAsset final : public MainSpriteEnemy {
public:
    FlowerFishAsset() : MainSpriteEnemy("FishSprite", kBaseMinMagnetizeScale) {}
    static FlowerFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent) {
        return createKind<FlowerFishAsset>(name, assetFile, parent);
    }

    void setActive(bool on) override;
    int explosionChild(LevelSprite* part) override;

    // Plays the shot's sound; the play scene starts the shot itself.
    void startAnimate();
    bool wasAnimated() const { return animated_; }

private:
    bool animated_ = false;
};
