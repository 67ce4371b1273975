#pragma once

#include "actors/ObstacleAsset.h"

// The flower's shot: seven pieces ("1" to "7", each with a body and an
// "anim" animation) that play where the flower fired. A thrown or captured
// piece loses its animation, so only its flight moves it.
class FlowerFishChildAsset final : public ObstacleAsset {
public:
    static constexpr int kPieceCount = 7;

    static FlowerFishChildAsset* createWithName(const std::string& name, const std::string& assetFile,
                                                engine::Node* parent) {
        return createKind<FlowerFishChildAsset>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    void startMagnetize() override;

    const engine::RefVector<LevelSprite>& getPieces() const { return pieces_; }

private:
    engine::RefVector<LevelSprite> pieces_;
};
