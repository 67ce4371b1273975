/*
 * Fills the layer's rectangle with one colour. The colour is kept as the node's own colour and
 * opacity, not in a field here, so drawing picks up the displayed values, including what cascades
 * from parents, and hands them to a solid quad of the content size.
 */
#include "engine/sprites/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/render/SolidQuad.h"

namespace engine {

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() { return createWith(&LayerColor::init); }

LayerColor* LayerColor::create(const Color4B& color) {
    // initWithColor is overloaded, so the cast has to say which version's address is meant.
    return createWith(static_cast<bool (LayerColor::*)(const Color4B&)>(&LayerColor::initWithColor), color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith(static_cast<bool (LayerColor::*)(const Color4B&, float, float)>(&LayerColor::initWithColor),
                      color, width, height);
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    // A plain layer already has the window's size.
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Set after the shorter initialiser, whose Layer::init() gives the layer the window's size and
    // would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || displayedOpacity_ == 0) return;
    if (!renderer->checkVisibility(transform, contentSize_)) return;
    // Bytes become fractions: 255 gives 1 and 51 gives 0.2. The colour is passed on without being
    // multiplied by the alpha here.
    const Color4F color(displayedColor_.r / 255.0f, displayedColor_.g / 255.0f, displayedColor_.b / 255.0f,
                        displayedOpacity_ / 255.0f);
    fill_.draw(*renderer, globalZOrder_, transform, contentSize_, color, blendFunc_);
}

} // namespace engine
