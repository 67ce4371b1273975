#include "engine/sprites/LayerColor.h"

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() { return createWith(&LayerColor::init); }

LayerColor* LayerColor::create(const Color4B& color) {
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
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || displayedOpacity_ == 0) return;
    if (!renderer->checkVisibility(transform, contentSize_)) return;
    command_.init(globalZOrder_);
    command_.func = [this, renderer, transform] {
        onDraw(transform);
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    };
    renderer->addCommand(&command_);
}

void LayerColor::onDraw(const Mat4& transform) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    if (!program) return;
    const float w = contentSize_.width, h = contentSize_.height;
    const GLfloat positions[] = {0, 0, w, 0, 0, h, w, h};
    const float a = displayedOpacity_ / 255.0f;
    const float r = displayedColor_.r / 255.0f * a, g = displayedColor_.g / 255.0f * a,
                b = displayedColor_.b / 255.0f * a;
    const GLfloat colors[] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    program->use();
    program->setUniformsForBuiltins(transform);
    GLStateCache::blendFunc(blendFunc_.src, blendFunc_.dst);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace engine
