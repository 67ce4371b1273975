/*
 * Draws a sprite as a single quad through whichever program state is current. setEffect() swaps
 * that state and keeps the sprite's own for the way back; draw() skips a sprite that is off screen
 * and otherwise queues its command with the renderer.
 */
#include "app/EffectSprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

EffectSprite* EffectSprite::create(const std::string& file) {
    return engine::createWith(static_cast<bool (EffectSprite::*)(const std::string&)>(&EffectSprite::initWithFile),
                              file);
}

EffectSprite* EffectSprite::createWithSpriteFrameName(const std::string& frameName) {
    return engine::createWith(
        static_cast<bool (EffectSprite::*)(const std::string&)>(&EffectSprite::initWithSpriteFrameName), frameName);
}

EffectSprite::~EffectSprite() = default;

void EffectSprite::setEffect(EffectGreyScale* effect) {
    if (effect == effect_.get()) return;
    effect_ = effect;
    // Saved before the swap and only once: when one effect follows another, the current state
    // belongs to the first effect, and saving it would lose the sprite's own.
    if (!defaultProgramState_) defaultProgramState_ = getGLProgramState();
    setGLProgramState(effect ? effect->getGLProgramState() : defaultProgramState_.get());
}

void EffectSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!renderer || !texture_ || !programState_) return;
    // The visibility only changes with the transform.
    if (flags & engine::VISIT_TRANSFORM_DIRTY) insideBounds_ = renderer->checkVisibility(transform, contentSize_);
    if (!insideBounds_) return;
    effectQuadCommand_.init(globalZOrder_, texture_->getName(), programState_.get(), blendFunc_, &quad_, 1, transform);
    renderer->addCommand(&effectQuadCommand_);
}
