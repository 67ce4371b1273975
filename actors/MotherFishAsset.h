#pragma once

#include "actors/ObstacleAsset.h"

#include <cstdint>

class MotherFishAsset;

// The child a mother fish shoots: a small enemy of its own ("FishSprite"
// with a body) that flies in its volley's direction, driven by its mother.
// Its positions are in its mother's space.
class ChildFishAsset final : public ObstacleAsset {
public:
    static constexpr float kMinMagnetizeScale = 0.8f;

    static ChildFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                          engine::Node* parent) {
        return createKind<ChildFishAsset>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    // Also tells the mother, who keeps track of which of her children are in play.
    void setActive(bool on) override;
    void setMother(MotherFishAsset* mother, std::size_t index) {
        mother_ = mother;
        index_ = index;
    }

    void setDirection(const engine::Vec2& direction) { direction_ = direction; }
    const engine::Vec2& getDirection() const { return direction_; }
    LevelSprite* getFishSprite() const { return fishSprite_; }

private:
    LevelSprite* fishSprite_ = nullptr;
    engine::Vec2 direction_;
    MotherFishAsset* mother_ = nullptr;
    std::size_t index_ = 0;
};

// The mother fish carries a pool of 20 children and, while she swims
// across, shoots them out one at a time, each volley in one of three fixed
// directions that changes every few seconds. Hitting, knocking her body
// away, sucking her in, bursting or pre-busting her stops the firing until
// her next activation.
class MotherFishAsset final : public ObstacleAsset {
public:
    static constexpr float kMinMagnetizeScale = 0.4f;
    static constexpr float kDefaultSpeed = 500.0f;
    static constexpr std::size_t kChildCount = 20;
    // Only the first shots of an activation are heard.
    static constexpr int kHeardShots = 4;
    // A child leaving this box of its mother's space is parked.
    static constexpr float kBoxLeft = -500.0f;
    static constexpr float kBoxRight = 1000.0f;
    static constexpr float kBoxReach = 500.0f;

    static MotherFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent) {
        return createKind<MotherFishAsset>(name, assetFile, parent);
    }

    ~MotherFishAsset() override;

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    // The 20 children, built once under the mother and parked; the copy is
    // for the caller's list of all enemies. Empty when the child asset
    // cannot be built (the mother then fires nothing).
    engine::RefVector<ObstacleAsset> createChilds();

    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setChildDelay(float delay) { childDelay_ = delay; }
    void setNextVectorDelay(float delay) { nextVectorDelay_ = delay; }
    // The children hurt the car as the mother does.
    void setKillStats(const engine::ValueMap& killMap) override;
    // On starts the firing; off parks every child.
    void setActive(bool on) override;
    // Refused under suction.
    void startFire();
    void stopFire() { fired_ = false; }
    bool isFired() const { return fired_; }
    void calculateDirection();
    const engine::Vec2& getDirection() const { return direction_; }

    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    int explosionChild(LevelSprite* part) override;
    void preBust() override;
    void killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) override;
    void startMagnetize() override;
    void update(float dt) override;

    LevelSprite* getFishSprite() const { return fishSprite_; }
    const engine::RefVector<ChildFishAsset>& getChildren() const { return children_; }
    // Kept by the children's own switch.
    void setChildInPlay(std::size_t index, bool inPlay);

private:
    void fireChild();
    void moveChildren(float dt);

    LevelSprite* fishSprite_ = nullptr;
    engine::RefVector<ChildFishAsset> children_;
    // Bit i: child i is in play. A frame then reads only the children it moves.
    std::uint32_t childrenInPlay_ = 0;
    static_assert(kChildCount <= 32);
    bool fired_ = false;
    float fireTimer_ = 0.0f;
    float directionTimer_ = 0.0f;
    float speed_ = kDefaultSpeed;
    float nextVectorDelay_ = 0.0f;
    float childDelay_ = 0.0f;
    int shotSoundCount_ = 0;
    engine::Vec2 direction_;
};
