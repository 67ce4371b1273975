#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/QuadCommand.h"
#include "engine/sprites/Sprite.h"

#include "app/EffectGreyScale.h"

#include <string>

// A sprite that can be drawn through an effect's program (the locked TV
// screens of the map, the coin shop) and back through its own.
class EffectSprite : public engine::Sprite {
public:
    static EffectSprite* create(const std::string& file);
    static EffectSprite* createWithSpriteFrameName(const std::string& frameName);
    ~EffectSprite() override;

    // Null draws with the sprite's own program again.
    virtual void setEffect(EffectGreyScale* effect);
    EffectGreyScale* getEffect() const { return effect_.get(); }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    engine::RefPtr<EffectGreyScale> effect_;
    // The sprite's own program state, saved when the first effect comes.
    engine::RefPtr<engine::GLProgramState> defaultProgramState_;
    engine::QuadCommand effectQuadCommand_;
    // Whether the last transform change left the sprite on screen.
    bool insideBounds_ = true;
};
