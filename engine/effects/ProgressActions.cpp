/*
 * Animates a ProgressTimer's percentage by linear interpolation between two stored ends. Both
 * actions pass each update through one helper that writes to the timer. ProgressTo reads its start
 * from the target when it is started, while ProgressFromTo gets both ends at creation.
 */
#include "engine/effects/ProgressActions.h"

#include "engine/effects/ProgressTimer.h"

namespace engine {

namespace {

void setProgress(Node* target, float from, float to, float t) {
    // From 20 to 80, t = 0.25 sets 20 + 60 * 0.25 = 35. The timer clamps the result to 0-100.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(from + (to - from) * t);
}

} // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createWith(&ProgressTo::init, duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) { setProgress(target_, from_, to_, t); }

// from_ is left out because the copy reads it from its own target on starting.
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createWith(&ProgressFromTo::init, duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) { setProgress(target_, from_, to_, t); }

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

} // namespace engine
