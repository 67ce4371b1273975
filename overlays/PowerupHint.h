#pragma once

#include "app/GameTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Action;
class BezierTo;
class ProgressTimer;
class Sprite;
} // namespace engine

// The kinds of PowerupAssetType, 0 to 8.
inline constexpr int kPowerupKindCount = 9;

// The HUD's marker of one running powerup: an icon that flies from the
// pickup to its slot and a ring timer that springs up under it. Not a node:
// the HUD attaches the icon and the timer where they draw. Its pictures are
// frames of "Spritesheets/Powerups.plist", which must be in the frame cache.
class PowerupHint : public engine::Ref {
public:
    static PowerupHint* createWithPowerupType(PowerupAssetType type);
    ~PowerupHint() override;
    virtual bool initWithPowerupType(const PowerupAssetType& type);

    // The icon's frame for a kind; empty outside 0 to 8.
    static const char* iconFrameName(PowerupAssetType type);

    PowerupAssetType getType() const { return type_; }
    // Null for a kind without an icon or when its frame is missing.
    engine::Sprite* getIcon() const { return icon_.get(); }
    // Null when the timer's frame is missing.
    engine::ProgressTimer* getBgProgress() const { return timer_.get(); }

    void setStartPosition(const engine::Vec2& position);
    // Re-aims the next flight at the point (in the HUD) and puts the timer there.
    void setEndPosition(const engine::Vec2& position);
    engine::Vec2 getEndPosition() const;
    // Animated: running actions stop and both glide there in 0.3 s.
    void updatePosition(const engine::Vec2& position, bool animated);

    // 100 is a full ring.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // The icon flies along the curve while the timer pops up at the slot.
    void startAnimation();

private:
    bool visible_ = false;
    PowerupAssetType type_ = kPowerupMagnet;
    engine::RefPtr<engine::Sprite> icon_;
    engine::RefPtr<engine::ProgressTimer> timer_;
    float percent_ = 0.0f;
    engine::RefPtr<engine::Action> flight_;
    engine::RefPtr<engine::Action> pop_;
    // Inside flight_, which keeps it alive.
    engine::BezierTo* bezier_ = nullptr;
};
