/*
 * Sets up a progress timer as a horizontal bar that grows from its left edge, and keeps the thumb,
 * a child of the timer, at the filled end whenever the percentage is set.
 */
#include "app/ThumbProgressPrimer.h"

#include "engine/actions/TransformActions.h"
#include "engine/effects/ProgressActions.h"
#include "engine/sprites/Sprite.h"

ThumbProgressPrimer* ThumbProgressPrimer::create(engine::Sprite* bar, engine::Sprite* thumb) {
    return engine::createWith(
        static_cast<bool (ThumbProgressPrimer::*)(engine::Sprite*, engine::Sprite*)>(&ThumbProgressPrimer::initWithSprite),
        bar, thumb);
}

ThumbProgressPrimer::~ThumbProgressPrimer() = default;

bool ThumbProgressPrimer::initWithSprite(engine::Sprite* bar, engine::Sprite* thumb) {
    if (!ProgressTimer::initWithSprite(bar)) return false;
    setType(Type::BAR);
    setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    setMidpoint(engine::Vec2(0.0f, 0.0f));
    setReverseDirection(false);
    thumb_ = thumb;
    if (thumb_) addChild(thumb_);
    return true;
}

// The result is in the bar's own coordinates, at half its height: 25 percent of a bar 200 wide
// puts the thumb at x = 50.
engine::Vec2 ThumbProgressPrimer::thumbPosition(float percentage) const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(size.width * percentage / 100.0f, size.height / 2);
}

void ThumbProgressPrimer::setPercentage(float percentage) {
    ProgressTimer::setPercentage(percentage);
    if (thumb_) thumb_->setPosition(thumbPosition(percentage));
}

void ThumbProgressPrimer::setPercentage(float percentage, bool animated) {
    float duration = animated ? kAnimationTime : 0.0f;
    // Fill and thumb run as two separate actions, so they need the same duration to stay together.
    runAction(engine::ProgressTo::create(duration, percentage));
    if (thumb_) thumb_->runAction(engine::MoveTo::create(duration, thumbPosition(percentage)));
}
