#pragma once

#include "actors/MainSpriteEnemy.h"

#include "engine/base/RefVector.h"

// The sea mine: its warning lights (nodes tagged "BombLight" under
// "BombSprite") shine while it is in play and go out when it is pre-busted.
class BombAsset final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.4f;

    BombAsset() : MainSpriteEnemy("BombSprite", kMinMagnetizeScale) {}
    static BombAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<BombAsset>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    // The lights go out on every call, also after the base's once-only part.
    void preBust() override;

    const engine::RefVector<engine::Node>& getLights() const { return lights_; }

private:
    engine::RefVector<engine::Node> lights_;
};
