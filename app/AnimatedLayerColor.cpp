#include "app/AnimatedLayerColor.h"

#include <cmath>

AnimatedLayerColor* AnimatedLayerColor::create(const engine::Color4B& color, float width, float height) {
    return engine::createWith(
        static_cast<bool (AnimatedLayerColor::*)(const engine::Color4B&, float, float)>(&AnimatedLayerColor::initWithColor),
        color, width, height);
}

AnimatedLayerColor::~AnimatedLayerColor() = default;

void AnimatedLayerColor::updateTweenAction(float value, const std::string& key) {
    if (key != "opacity") return;
    // The whole part's low byte, as an unsigned conversion keeps it; values
    // below zero (and NaN) have no unsigned form and read as 0.
    double whole = value > 0.0f ? std::trunc(static_cast<double>(value)) : 0.0;
    setOpacity(static_cast<uint8_t>(std::fmod(whole, 256.0)));
}
