#pragma once

#include "actors/MainSpriteEnemy.h"

// The beetle's thorn: an enemy of its own ("Thorn" carries the body) that the
// play scene flies along the direction it was fired in.
class BeetleBulletAsset final : public MainSpriteEnemy {
public:
    BeetleBulletAsset() : MainSpriteEnemy("Thorn", kBaseMinMagnetizeScale) {}
    static BeetleBulletAsset* createWithName(const std::string& name, const std::string& assetFile,
                                             engine::Node* parent) {
        return createKind<BeetleBulletAsset>(name, assetFile, parent);
    }

    // Kept across parking; each firing overwrites it.
    void setDirection(const engine::Vec2& direction) { direction_ = direction; }
    engine::Vec2 getDirection() const { return direction_; }

private:
    engine::Vec2 direction_;
};
