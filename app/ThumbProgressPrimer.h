#pragma once

#include "engine/effects/ProgressTimer.h"

namespace engine {
class Sprite;
}

// A bar that fills from the left with a thumb riding on its end (the stat
// bars of the car and driver selection).
class ThumbProgressPrimer : public engine::ProgressTimer {
public:
    static constexpr float kAnimationTime = 0.5f;

    // The thumb is optional. Null without a bar.
    static ThumbProgressPrimer* create(engine::Sprite* bar, engine::Sprite* thumb);
    bool initWithSprite(engine::Sprite* bar, engine::Sprite* thumb);
    ~ThumbProgressPrimer() override;

    // At once.
    void setPercentage(float percentage);
    // Over half a second when animated; the same actions take no time otherwise.
    void setPercentage(float percentage, bool animated);

    engine::Sprite* getThumb() const { return thumb_; }

private:
    engine::Vec2 thumbPosition(float percentage) const;

    engine::Sprite* thumb_ = nullptr;
};
