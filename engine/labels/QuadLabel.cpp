#include "engine/labels/QuadLabel.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

void QuadLabel::setColor(const Color3B& color) {
    Node::setColor(color);
    markColorDirty();
}

void QuadLabel::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    markColorDirty();
}

void QuadLabel::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    markColorDirty();
}

void QuadLabel::refresh() {
    if (layoutDirty_) {
        rebuildQuads();
        layoutDirty_ = false;
        colorDirty_ = true;
    }
    if (colorDirty_) {
        applyColor();
        colorDirty_ = false;
    }
}

void QuadLabel::applyColor() {
    Color4B t = tint();
    auto mul = [](unsigned a, unsigned b) { return static_cast<uint8_t>(a * b / 255); };
    uint8_t alpha = mul(t.a, displayedOpacity_);
    Color4B c(mul(t.r, displayedColor_.r), mul(t.g, displayedColor_.g), mul(t.b, displayedColor_.b), alpha);
    Texture2D* texture = currentTexture();
    if (!texture || texture->hasPremultipliedAlpha()) c = Color4B(mul(c.r, alpha), mul(c.g, alpha), mul(c.b, alpha), alpha);
    for (V3F_C4B_T2F_Quad& q : quads_) q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = c;
}

void QuadLabel::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    refresh();
    if (quads_.empty() || !renderer->checkVisibility(transform, contentSize_)) return;
    Texture2D* texture = currentTexture();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    if (!texture || !state) return;
    command_.init(globalZOrder_, texture->getName(), state, blendFunc_, quads_.data(), quads_.size(), transform);
    renderer->addCommand(&command_);
}

} // namespace engine
