#pragma once

#include "engine/base/Geometry.h"

// The editor's joint values in Box2D's terms. The editor's y axis points
// down, so angles, speeds and axes change sign where Box2D's turn the other
// way.

// Degrees clockwise to radians counter-clockwise.
inline float levelJointRadiansFromDegrees(float degrees) { return -degrees * 0.017453292f; }

// Turns per second times this factor (in double precision) give radians
// per second: -360 degrees for the revolute motor, +360 for the wheel's.
inline float levelJointMotorSpeed(float turnsPerSecond, double degreesPerTurn) {
    return static_cast<float>(turnsPerSecond * (degreesPerTurn * 0.017453292));
}

// The editor's axis in Box2D's axes.
inline engine::Vec2 levelJointAxis(const engine::Vec2& axis) { return {-axis.x, axis.y}; }
