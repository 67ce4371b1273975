#pragma once

// One travelling wave of a water surface: a wave function over x between a
// left and a right end, scaled by a height that a decay function can shrink
// step by step and that a clamp function can taper towards the ends. Owned
// by the water that holds it. Coordinates are the water's: 0 at its left
// edge.
class LevelWave {
public:
    // (t, b, c, d): time, start value, change, duration, as easing curves take them.
    using EaseFunction = float (*)(float t, float b, float c, float d);
    using WaveFunction = float (*)(float x);

    static float sinEaseOut(float t, float b, float c, float d);
    static float sinEaseInOut(float t, float b, float c, float d);

    virtual ~LevelWave() = default;

    void setWaveBlock(WaveFunction function) { wave_ = function; }
    void setDecayBlock(EaseFunction function) { decay_ = function; }
    EaseFunction getDecayBlock() const { return decay_; }
    void setClampBlock(EaseFunction function) { clamp_ = function; }

    // 0 outside [left, right] (and for a NaN).
    float valueAt(float x) const;
    // One frame: the decayed height, then phase and ends move on.
    void step();
    // Whether the decay has run out or the wave has travelled out of a
    // water of the given width.
    bool isDead(float waterWidth) const;

    float wavelength = 0.0f;
    float height = 0.0f;
    float startHeight = 0.0f;
    float phase = 0.0f;
    float phaseSpeed = 0.0f;
    float horizontalSpeed = 0.0f;
    float left = 0.0f;
    float right = 1000.0f;
    float halfWidth = 0.0f;
    float centre = 0.0f;
    int stepCount = 0;
    int decaySteps = 0;

private:
    EaseFunction decay_ = nullptr;
    EaseFunction clamp_ = nullptr;
    WaveFunction wave_ = nullptr;
};

