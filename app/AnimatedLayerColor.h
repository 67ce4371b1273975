#pragma once

#include "engine/actions/ActionTween.h"
#include "engine/sprites/LayerColor.h"

#include <string>

// The dim layer behind dialogs, whose opacity a tween on the key "opacity" drives.
class AnimatedLayerColor : public engine::LayerColor, public engine::ActionTweenDelegate {
public:
    static AnimatedLayerColor* create(const engine::Color4B& color, float width, float height);
    ~AnimatedLayerColor() override;

    // Other keys are not the layer's.
    void updateTweenAction(float value, const std::string& key) override;
};
