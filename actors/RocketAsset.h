#pragma once

#include "actors/MainSpriteEnemy.h"

// The small rocket fired from a danger sign; it trails "SmokeSprite" (under
// "RocketSprite") while it is in play, neither pre-busted nor knocked away.
class RocketAsset final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.4f;

    RocketAsset() : MainSpriteEnemy("RocketSprite", kMinMagnetizeScale) {}
    static RocketAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<RocketAsset>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    void preBust() override;

    engine::Node* getSmokeSprite() const { return smokeSprite_; }

private:
    engine::Node* smokeSprite_ = nullptr;
};
