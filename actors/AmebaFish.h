#pragma once

#include "actors/ObstacleAsset.h"

// A fish with three electric sparks around it ("electircity1" to "3"), at
// most one live at a time: every 1.25 s a random one takes over, until a
// part is thrown or burst by a vehicle.
class AmebaFish final : public ObstacleAsset {
public:
    static constexpr float kSparkPeriod = 1.25f;

    static AmebaFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<AmebaFish>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void update(float dt) override;
    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    void killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) override;
    void preBust() override;
    // A hit on the fish sprite parks the whole fish and counts 1; a hit
    // spark goes dark and counts 0.
    int explosionChild(LevelSprite* part) override;

    LevelSprite* getFishSprite() const { return fishSprite_; }
    const engine::RefVector<LevelSprite>& getSparks() const { return sparks_; }
    bool isBusted() const { return busted_; }

private:
    void darkenSparks();
    void bust();

    LevelSprite* fishSprite_ = nullptr;
    engine::RefVector<LevelSprite> sparks_;
    bool busted_ = false;
    float sparkTimer_ = 0.0f;
};
