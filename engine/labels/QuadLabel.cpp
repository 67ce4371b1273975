/*
 * Draws a label's quads, refreshing them lazily: setters only raise dirty flags, and draw rebuilds
 * or recolours what is stale before it queues the command. Colour has its own flag, so a fade
 * rewrites vertex colours without laying the text out again.
 */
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

// The v axis runs downwards while the label's y runs upwards, so the top corners take v0 and the
// bottom corners v1. Colours are left for applyColor to fill in.
void QuadLabel::addQuad(float left, float bottom, float right, float top, float u0, float v0, float u1, float v1) {
    V3F_C4B_T2F_Quad& q = quads_.emplace_back();
    q.tl.vertices = {left, top, 0.0f};
    q.bl.vertices = {left, bottom, 0.0f};
    q.tr.vertices = {right, top, 0.0f};
    q.br.vertices = {right, bottom, 0.0f};
    q.tl.texCoords = {u0, v0};
    q.bl.texCoords = {u0, v1};
    q.tr.texCoords = {u1, v0};
    q.br.texCoords = {u1, v1};
}

void QuadLabel::refresh() {
    if (layoutDirty_) {
        rebuildQuads();
        layoutDirty_ = false;
        // Rebuilt quads carry no label colour yet, so a new layout forces a recolour, which must
        // follow it.
        colorDirty_ = true;
    }
    if (colorDirty_) {
        applyColor();
        colorDirty_ = false;
    }
}

void QuadLabel::applyColor() {
    Texture2D* texture = currentTexture();
    // Without a texture the colour is computed as for premultiplied alpha.
    const Color4B c =
        vertexColor(tint(), displayedColor_, displayedOpacity_, !texture || texture->hasPremultipliedAlpha());
    for (V3F_C4B_T2F_Quad& q : quads_) q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = c;
}

void QuadLabel::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // Must precede the empty test, since quads_ holds nothing until the first rebuild.
    refresh();
    if (quads_.empty() || !renderer->checkVisibility(transform, contentSize_)) return;
    Texture2D* texture = currentTexture();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    if (!texture || !state) return;
    command_.init(globalZOrder_, texture->getName(), state, blendFunc_, quads_.data(), quads_.size(), transform);
    renderer->addCommand(&command_);
}

} // namespace engine
