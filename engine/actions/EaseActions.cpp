/*
 * Plays a wrapped action with its progress bent by a curve. The base class takes its duration from
 * the inner action, and update passes progress through the subclass's ease before handing it on,
 * so a new curve needs only its own ease. Start and stop are forwarded too, which keeps the inner
 * action's life in step with the wrapper's. Clones and reverses wrap a cloned or reversed inner
 * action in a new ease.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The power curve t^rate, pinned to the ends so that end states are exact
// and a strange rate cannot blow up at 0.
float power(float t, float rate) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(t, rate);
}
} // namespace

// --- base -------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRateAction::initWithRate(ActionInterval* action, float rate) {
    rate_ = rate;
    return initWithAction(action);
}

// --- power curves -----------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createWith(&EaseIn::init, action, rate); }

EaseIn* EaseIn::clone() const { return keepingDuration(EaseIn::create(inner_->clone(), rate_)); }

EaseIn* EaseIn::reverse() const { return keepingDuration(EaseIn::create(inner_->reverse(), 1.0f / rate_)); }

float EaseIn::ease(float t) const { return power(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createWith(&EaseOut::init, action, rate); }

EaseOut* EaseOut::clone() const { return keepingDuration(EaseOut::create(inner_->clone(), rate_)); }

EaseOut* EaseOut::reverse() const { return keepingDuration(EaseOut::create(inner_->reverse(), 1.0f / rate_)); }

float EaseOut::ease(float t) const { return power(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createWith(&EaseInOut::init, action, rate);
}

EaseInOut* EaseInOut::clone() const { return keepingDuration(EaseInOut::create(inner_->clone(), rate_)); }

// The rate is kept because this curve is symmetric about its midpoint: ease(1 - t) equals 1 -
// ease(t).
EaseInOut* EaseInOut::reverse() const { return keepingDuration(EaseInOut::create(inner_->reverse(), rate_)); }

float EaseInOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float doubled = t * 2.0f;
    // With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125, and t = 0.75 takes the mirrored branch to
    // 0.875.
    if (doubled < 1.0f) return 0.5f * power(doubled, rate_);
    return 1.0f - 0.5f * power(2.0f - doubled, rate_);
}

// --- elastic ----------------------------------------------------------------

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createWith(&EaseElasticOut::init, action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    // The comparison also fails for NaN, so ease never divides by zero or NaN.
    period_ = period > 0.0f ? period : DEFAULT_PERIOD;
    return initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return keepingDuration(EaseElasticOut::create(inner_->clone(), period_));
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    // A quarter swing of shift puts the sine at -1 when t is 0, so the curve leaves from 0 without
    // a jump. With period 0.3, t = 0.15 reaches the first peak, about 1.35.
    const float phase = period_ / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * twoPi / period_) + 1.0f;
}

} // namespace engine
