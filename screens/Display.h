#pragma once

#include "app/EffectSprite.h"
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class Sprite;
} // namespace engine

// The animated screen inside one of the world map's TV sets: the screen
// picture with, clipped to its shape, a few enemy fish swimming right to
// left in lanes of their own at jittering speeds, and two scan lines
// scrolling down without end. Grey scale reaches the fish and lines too.
class Display : public EffectSprite {
public:
    static constexpr int kFishSlots = 4;
    // Where a fish that swam out on the left comes back in.
    static constexpr float kFishExitX = -100.0f;
    static constexpr float kFishEntryX = 400.0f;
    static constexpr float kLineExitY = -50.0f;
    static constexpr float kLineSpeed = 10.0f;

    // Null when the picture cannot be loaded. Fish sets 1, 2 and 3 are the
    // map's three stages; any other builds a display without fish.
    static Display* create(const std::string& picture, int fishSet);
    virtual bool initWithFile(const std::string& picture, int fishSet);
    using EffectSprite::initWithFile;

    void setEffect(EffectGreyScale* effect) override;
    void update(float dt) override;

    bool isGrey() const { return getEffect() != nullptr; }
    // Null for a slot the set does not fill.
    EffectSprite* getFish(int slot) const { return fish_[slot]; }
    float getLane(int slot) const { return lanes_[slot]; }
    EffectSprite* getScanLine(int index) const { return scanLines_[index]; }
    engine::Sprite* getMask() const { return mask_; }

    Display() = default;

private:
    void addFish(int fishSet);
    void addScanLines();

    engine::Sprite* mask_ = nullptr;
    engine::ClippingNode* clip_ = nullptr;
    engine::Vec2 lineDrift_;
    engine::Vec2 fishDrift_[kFishSlots];
    float lanes_[kFishSlots] = {};
    EffectSprite* scanLines_[2] = {};
    EffectSprite* fish_[kFishSlots] = {};
};
