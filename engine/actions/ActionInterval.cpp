/*
 * Turns frame times into progress from 0 to 1 and passes it to update. With a duration of 2 and
 * steps of 0.5, the progress runs 0, 0.25, 0.5, 0.75, 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0.0f ? duration : 0.0f;
    elapsed_ = 0.0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0;
    } else if (std::isfinite(dt) && dt > 0.0f) {
        // A broken clock must not run time backwards or stall the action.
        elapsed_ += dt;
    }
    update(duration_ > 0.0f ? float(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1.0f);
}

// Without the first-tick test, a zero duration would count as done before its only update had run.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_; }

DelayTime* DelayTime::create(float duration) { return createWith(&DelayTime::init, duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return create(duration_); }

} // namespace engine
