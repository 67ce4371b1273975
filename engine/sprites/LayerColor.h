#pragma once

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SolidQuad.h"

namespace engine {

// A layer filled with one colour. Its opacity is the colour's alpha at
// creation and follows setOpacity (and cascades) afterwards; it is drawn with
// premultiplied colours as a solid quad of the renderer's batch.
class LayerColor : public Layer {
public:
    // Without a size: the window's size. Without a colour: transparent black.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    LayerColor();

protected:
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    SolidQuad fill_;
};

} // namespace engine
