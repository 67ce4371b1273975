/*
 * Computes the car's motion from plain numbers, keeping no state between calls. Speed steps feed
 * the acceleration, while border friction and motor regain meet at kBorderSpeed, where one stops
 * and the other takes over on a border.
 */
#include "play/SteeringRules.h"

#include "engine/data/NumberText.h"

#include <algorithm>

namespace steering {

int speedStep(float currentSpeed, float startSpeed) {
    float excess = currentSpeed - startSpeed;
    // Integer division drops the remainder: 12 above the start speed gives 2 steps.
    return excess <= 0.0f ? 0 : engine::saturateToInt(excess) / kSpeedStepSize;
}

engine::Vec2 acceleration(const engine::Vec2& gravity, const engine::Vec2& thrust, bool falling, float holdTime,
                          int speedStep) {
    bool rising = thrust.y > 0.0f;
    float step = static_cast<float>(speedStep);
    // With a hold of 1 and 2 speed steps the strong term is 6 and the weak one 3. Both point
    // upward, even while gravity wins.
    float strongHold = holdTime * (0.5f * step + 5.0f);
    float weakHold = holdTime * (0.25f * step + 2.5f);
    if (rising && falling) return gravity + thrust * 3.0f + engine::Vec2(0.0f, strongHold);
    if (rising) return gravity + thrust * 2.0f + engine::Vec2(0.0f, weakHold);
    if (falling) return gravity * 2.0f + thrust + engine::Vec2(0.0f, weakHold);
    return gravity * 3.0f + thrust + engine::Vec2(0.0f, strongHold);
}

float clampVelocity(float velocity, bool turbo) {
    float limit = turbo ? kMaxTurboVelocity : kMaxVelocity;
    return std::clamp(velocity, -limit, limit);
}

float borderFriction(float speed, float dt) {
    if (speed <= kBorderSpeed) return speed;
    // At speed 200 and dt 0.1 the loss is 6, leaving 194; the max keeps a long frame from dropping
    // below kBorderSpeed.
    return std::max(kBorderSpeed, speed - dt * speed * kBorderFrictionPerSecond);
}

float regainedSpeed(float speed, float topSpeed, float motorSpeed, bool betweenBorders, float dt) {
    if (speed >= topSpeed) return speed;
    // Without this, regain would work against the friction on a border.
    if (!betweenBorders && speed >= kBorderSpeed) return speed;
    return std::min(topSpeed, speed + motorSpeed * dt);
}

float batteryPerSecond(float needPerSecond, float motorStrength) {
    return motorStrength > 0.0f ? needPerSecond / motorStrength : needPerSecond;
}

float percentOf(float value, float capacity) { return capacity > 0.0f ? value / capacity * 100.0f : 0.0f; }

} // namespace steering
