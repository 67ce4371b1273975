#include "engine/actions/BezierActions.h"

#include "engine/nodes/Node.h"

namespace engine {

namespace {
// The cubic from the origin through the config at t; exactly the end at 1.
Vec2 pointAt(const BezierConfig& curve, float t) {
    const float u = 1.0f - t;
    return curve.controlPoint1 * (3.0f * t * u * u) + curve.controlPoint2 * (3.0f * t * t * u) +
           curve.endPosition * (t * t * t);
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createWith(&BezierBy::init, duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

// Back along the same curve: from the end, the control points swap and are
// taken relative to it.
BezierBy* BezierBy::reverse() const {
    return create(duration_, {-config_.endPosition, config_.controlPoint2 - config_.endPosition,
                              config_.controlPoint1 - config_.endPosition});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    placement_.begin(target->getPosition());
}

void BezierBy::update(float t) {
    if (target_) placement_.place(target_, pointAt(config_, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createWith(&BezierTo::init, duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    toConfig_ = config;
    return BezierBy::init(duration, config);
}

BezierTo* BezierTo::clone() const { return create(duration_, toConfig_); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    config_ = {toConfig_.endPosition - start, toConfig_.controlPoint1 - start, toConfig_.controlPoint2 - start};
}

} // namespace engine
