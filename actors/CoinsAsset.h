#pragma once

#include "level/LevelAsset.h"

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

// A coin pattern: the asset's direct children are coins laid out in a
// figure. Pooled by the play scene, scrolled with the world, pulled toward
// the car while the magnet runs; collecting a coin is the contact handler's.
class CoinsAsset : public LevelAsset {
public:
    // Null, with an error line, when the asset file cannot be read.
    static CoinsAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    // The magnet's pull, while it has a point to pull toward.
    void update(float dt) override;

    // On: every coin back at its recorded place, idle, with its body. Off:
    // hidden, bodies off, parked at (1000, 1000).
    void setActive(bool active);
    bool isActive() const { return active_; }
    bool wasAnimated() const { return animated_; }
    // The near-car animation, played only while no magnet point is set.
    void startAnimate();
    // The car's world position switches the pull on; a point at y 0 or below switches it off.
    void setCarAssetPosition(const engine::Vec2& worldPosition);
    bool isMagnetized() const { return magnetized_; }
    const engine::Vec2& getCarAssetPosition() const { return carAssetPosition_; }
    const std::vector<engine::Vec2>& getCoinPositions() const { return coinPositions_; }

private:
    bool active_ = false;
    bool animated_ = false;
    std::vector<engine::Vec2> coinPositions_;
    bool magnetized_ = false;
    engine::Vec2 carAssetPosition_;
};
