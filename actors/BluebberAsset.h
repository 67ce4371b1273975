#pragma once

#include "actors/ObstacleAsset.h"

// A ring of two to four jellyfish ("Bluebber_1" to "_4") around the group's
// origin that slowly breathes in and out; a lightning beam ("lighting") can
// be switched on between two of them once per activation.
class BluebberAsset final : public ObstacleAsset {
public:
    static constexpr float kMinMagnetizeScale = 0.4f;
    // Ring radius: drawn from [100, 170), breathing 50 either way at 15 per second.
    static constexpr unsigned kBaseRadiusMin = 100;
    static constexpr unsigned kBaseRadiusSpread = 70;
    static constexpr float kBreathReach = 50.0f;
    static constexpr float kBreathSpeed = 15.0f;

    static BluebberAsset* createWithName(const std::string& name, const std::string& assetFile,
                                         engine::Node* parent) {
        return createKind<BluebberAsset>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void update(float dt) override;
    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    void killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) override;
    void preBust() override;
    // A hit on a beam end darkens the beam; a hit on the beam counts 0.
    int explosionChild(LevelSprite* part) override;

    // A new layout drawn from the game's random stream: how many jellyfish,
    // breathing direction, start angle, radius and the beam's two ends.
    void rearrangement();
    // Lights the beam when the group is alive, free, not pre-busted and both ends show.
    void turnLight();
    bool isLightTurned() const { return lightTurned_; }

    const engine::RefVector<LevelSprite>& getJellyfish() const { return jellyfish_; }
    const engine::RefVector<LevelSprite>& getUsedJellyfish() const { return usedJellyfish_; }
    LevelSprite* getLightSprite() const { return lightSprite_; }
    LevelSprite* getLightEndA() const { return lightEndA_; }
    LevelSprite* getLightEndB() const { return lightEndB_; }
    float getStartAngle() const { return startAngle_; }
    float getAngleStep() const { return angleStep_; }
    float getBaseRadius() const { return baseRadius_; }
    float getRadius() const { return radius_; }
    bool isGrowing() const { return growing_; }

private:
    void placeOnRing(LevelSprite* jellyfish, std::size_t index, float radius) const;
    void layBeam();
    void darkenBeamWhenItTouches(const LevelSprite* part);
    bool isBeamOrEnd(const LevelSprite* part) const;

    engine::RefVector<LevelSprite> jellyfish_;
    engine::RefVector<LevelSprite> usedJellyfish_;
    LevelSprite* lightSprite_ = nullptr;
    bool lightTurned_ = false;
    float startAngle_ = 0.0f;
    float angleStep_ = 0.0f;
    float baseRadius_ = 0.0f;
    float radius_ = 0.0f;
    bool growing_ = false;
    LevelSprite* lightEndA_ = nullptr;
    LevelSprite* lightEndB_ = nullptr;
};
