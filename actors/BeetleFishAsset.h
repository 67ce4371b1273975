#pragma once

#include "actors/MainSpriteEnemy.h"

// The enemy that shoots at the car: the play scene opens its mouth once per
// pass, fires thorns from it and closes it. "Fish" carries the body and the
// animations "open", "close" and "swimming".
class BeetleFishAsset final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.4f;

    BeetleFishAsset() : MainSpriteEnemy("Fish", kMinMagnetizeScale) {}
    static BeetleFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent) {
        return createKind<BeetleFishAsset>(name, assetFile, parent);
    }

    void setActive(bool on) override;

    // Nothing while the beetle has died or suction pulls it.
    void openMouth();
    // Unguarded: closing a closed mouth plays "close" again.
    void closeMouth();
    bool isMouthOpened() const { return mouthOpened_; }
    // The mouth has opened since the last activation.
    bool wasAnimated() const { return attackStarted_; }

private:
    bool mouthOpened_ = false;
    bool attackStarted_ = false;
};
