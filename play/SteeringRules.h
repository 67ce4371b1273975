#pragma once

#include "engine/base/Geometry.h"

// The car's vertical motion and speed as numbers, apart from the scene so
// that every rule can be checked on its own. Velocities are in points per
// frame, speeds in points per second.
namespace steering {

// The rise or fall can reach this many points per frame (1 under turbo).
constexpr float kMaxVelocity = 10.0f;
constexpr float kMaxTurboVelocity = 1.0f;
// Each this many points per second above the start speed make the car
// react faster.
constexpr int kSpeedStepSize = 5;
// On a border the car loses this share of its speed per second, down to
// kBorderSpeed, and regains speed there only below it.
constexpr float kBorderFrictionPerSecond = 0.3f;
constexpr float kBorderSpeed = 100.0f;
// After the run the car loses this much speed per second.
constexpr float kCoastDeceleration = 80.0f;
// The last distance units of a level cost no air and no battery.
constexpr float kFreeStretch = 5.0f;

// The whole number of speed steps above the start speed (0 at or below it).
int speedStep(float currentSpeed, float startSpeed);
// The frame's acceleration: the stronger pull applies whenever the motion
// runs against the wanted direction, so the car reverses quickly.
engine::Vec2 acceleration(const engine::Vec2& gravity, const engine::Vec2& thrust, bool falling, float holdTime,
                          int speedStep);
float clampVelocity(float velocity, bool turbo);
float borderFriction(float speed, float dt);
// The motor's regain toward the top speed; on a border only below 100.
float regainedSpeed(float speed, float topSpeed, float motorSpeed, bool betweenBorders, float dt);

// Battery spent per second of a rise: the motor's strength divides it; a
// strength that is not positive (bad upgrade data) divides nothing.
float batteryPerSecond(float needPerSecond, float motorStrength);
// The share of a gauge in percent; 0 for a gauge without capacity.
float percentOf(float value, float capacity);

} // namespace steering
