/*
 * Gives the height of one wave at a point and moves the wave on by a frame. step derives centre
 * and halfWidth from the moved ends, and valueAt hands them to the clamp as they stand.
 */
#include "level/LevelWave.h"

#include <cmath>
#include <numbers>

float LevelWave::sinEaseOut(float t, float b, float c, float d) {
    return float(double(c) * std::sin(double(t) / double(d) * (std::numbers::pi / 2.0)) + double(b));
}

float LevelWave::sinEaseInOut(float t, float b, float c, float d) {
    return float(-double(c) / 2.0 * (std::cos(std::numbers::pi * double(t) / double(d)) - 1.0) + double(b));
}

float LevelWave::valueAt(float x) const {
    if (!(x >= left && x <= right)) return 0.0f;
    float v = wave_ ? wave_((x - left + phase) / wavelength) : 1.0f;
    v *= height;
    if (clamp_) {
        const float distance = std::trunc(std::fabs(x - centre));
        // With sinEaseInOut and v = 8 this gives 8 at the centre, 4 at half of halfWidth and 0 at
        // halfWidth.
        v = clamp_(distance, v, -v, halfWidth);
    }
    return v;
}

void LevelWave::step() {
    if (decay_) {
        // stepCount is read before it grows, so a count of 0 eases from time 0.
        height = decay_(float(stepCount), startHeight, -startHeight, float(decaySteps));
        ++stepCount;
    }
    phase += phaseSpeed;
    left += horizontalSpeed;
    right += horizontalSpeed;
    halfWidth = (right - left) / 2.0f;
    centre = left + halfWidth;
}

bool LevelWave::isDead(float waterWidth) const {
    if (decay_ && stepCount >= decaySteps) return true;
    return (right <= 0.0f && horizontalSpeed <= 0.0f) || (left >= waterWidth && horizontalSpeed >= 0.0f);
}

