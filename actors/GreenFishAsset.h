#pragma once

#include "actors/MainSpriteEnemy.h"

// The fish that glows up once, with a sound, when the car comes near. Its
// "FishSprite" carries "Swimming", "GlowUp" and "GreenGlowSwiming".
class GreenFishAsset final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.4f;

    GreenFishAsset() : MainSpriteEnemy("FishSprite", kMinMagnetizeScale) {}
    static GreenFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                          engine::Node* parent) {
        return createKind<GreenFishAsset>(name, assetFile, parent);
    }

    void setActive(bool on) override;
    LevelSprite* getFishSprite() const { return getMainSprite(); }

    // Refused while suction pulls the fish, so the scene tries again next
    // frame; the scene itself calls it only while the fish has not glowed.
    void glowUp();
    bool isGlowedUp() const { return glowedUp_; }

private:
    bool glowedUp_ = false;
};
