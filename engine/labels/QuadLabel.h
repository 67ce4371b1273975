#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

class Texture2D;

// Common ground of the labels: text drawn as one textured quad per
// character, in one quad command, so labels of one font or character map
// batch together. Subclasses lay out the quads; this class keeps their
// colours in step with the node's displayed colour and opacity.
class QuadLabel : public Node {
public:
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void setColor(const Color3B& color) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    QuadLabel() = default;

    // The texture the quads sample; null draws nothing.
    virtual Texture2D* currentTexture() = 0;
    // Refills quads_ (positions and texture coordinates) when layoutDirty_ is set.
    virtual void rebuildQuads() = 0;
    // Multiplied into the displayed colour (a text colour of its own).
    virtual Color4B tint() const { return Color4B(255, 255, 255, 255); }

    void markLayoutDirty() { layoutDirty_ = true; }
    void markColorDirty() { colorDirty_ = true; }
    // Appends the quad of one character: a rectangle of the label in points
    // showing the texture between (u0, v0) at its top-left and (u1, v1).
    void addQuad(float left, float bottom, float right, float top, float u0, float v0, float u1, float v1);

    std::vector<V3F_C4B_T2F_Quad> quads_;
    bool layoutDirty_ = true;

private:
    void refresh();
    void applyColor();

    bool colorDirty_ = true;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    QuadCommand command_;
};

} // namespace engine
