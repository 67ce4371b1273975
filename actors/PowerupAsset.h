#pragma once

#include "app/GameTypes.h"
#include "level/LevelAsset.h"

#include "engine/base/RefPtr.h"

#include <string>

class LevelSprite;
namespace engine {
class Action;
}

// The floating bubble that carries one powerup into a run: a bubble, one
// icon per kind (only the carried one shown) and three rings seen while it
// bursts. While floating it bobs 20 points a second, turning every 2 s; the
// play scene scrolls it and bursts it on pickup, and the burst parks it.
class PowerupAsset : public LevelAsset {
public:
    // Null, with an error line, when the asset file or one of its eleven parts is missing.
    static PowerupAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    ~PowerupAsset() override;
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    // The bob.
    void update(float dt) override;

    // The pool switch; off hides every icon and restarts the bob downward.
    void setActive(bool active);
    bool isActive() const { return active_; }
    // Shows the kind's icon; other icons stay as they are until the bubble is parked.
    void setPowerUpType(PowerupAssetType type);
    const PowerupAssetType& getPowerupType() const { return type_; }
    // Bursts the bubble: its body off, the bob stopped, the rings out; ignored while bursting.
    void startWaveAnim();
    void setMovungUp(bool movingUp) { movingUp_ = movingUp; }
    bool isMovingUp() const { return movingUp_; }
    bool isBursting() const { return bursting_; }

    engine::Node* iconOf(PowerupAssetType type) const;
    LevelSprite* getTopBubble() const { return topBubble_; }
    engine::Node* getBottomBubble() const { return bottomBubble_; }
    engine::Node* getCircle(int index) const { return index == 0 ? circle1_ : circle2_; }

private:
    void buildBursts();
    void hideIcons();

    bool active_ = false;
    PowerupAssetType type_ = kPowerupMagnet;
    engine::Node* magnetIcon_ = nullptr;
    engine::Node* turboIcon_ = nullptr;
    engine::Node* shieldIcon_ = nullptr;
    engine::Node* doubleCoinsIcon_ = nullptr;
    engine::Node* fourfoldCoinsIcon_ = nullptr;
    engine::Node* bulletsIcon_ = nullptr;
    engine::Node* vehicleIcon_ = nullptr;
    LevelSprite* topBubble_ = nullptr;
    engine::Node* bottomBubble_ = nullptr;
    engine::Node* circle1_ = nullptr;
    engine::Node* circle2_ = nullptr;
    engine::RefPtr<engine::Action> bottomBurst_;
    engine::RefPtr<engine::Action> topBurst_;
    engine::RefPtr<engine::Action> circle1Burst_;
    engine::RefPtr<engine::Action> circle2Burst_;
    bool bursting_ = false;
    bool movingUp_ = false;
    float bobTime_ = 0.0f;
};
