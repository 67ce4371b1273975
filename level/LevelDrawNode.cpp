/*
 * Turns point, texture-coordinate and colour lists into a triangle list and draws it with
 * client-side vertex arrays. Both vector overloads go through fillGeometry, which fixes one vertex
 * count for all three arrays, and the boxed overloads unpack their elements first. Drawing happens
 * in two stages: draw queues a command, and onDraw issues the GL calls when the renderer runs it.
 * The arrays, texture, blend pair and program are read at that later moment, so changes made in
 * between show up in the same draw.
 */
#include "level/LevelDrawNode.h"

#include "level/LevelCreation.h"
#include "level/LevelMessages.h"
#include "level/LevelValue.h"

#include "engine/data/Array.h"

#include "engine/render/GL.h"
#include "engine/render/GLError.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace {

using engine::Color4F;
using engine::GLProgram;
using engine::GLProgramCache;
using engine::Vec2;
namespace GLStateCache = engine::GLStateCache;

// Unpacks boxes through the given getter. An element of another kind still takes a place as zero,
// so later elements keep their index and stay paired with the other lists. A null array gives an
// empty list.
template <class T>
std::vector<T> unboxed(const engine::Array* boxes, T (LevelValue::*read)() const, const T& zero) {
    std::vector<T> values;
    if (!boxes) return values;
    values.reserve(boxes->count());
    for (engine::Ref* element : *boxes) {
        const auto* box = dynamic_cast<const LevelValue*>(element);
        values.push_back(box ? (box->*read)() : zero);
    }
    return values;
}

} // namespace

LevelDrawNode* LevelDrawNode::create() { return levelCreate<LevelDrawNode>(&LevelDrawNode::init); }

bool LevelDrawNode::init() {
    if (!Node::init()) return false;
    blendFunc_ = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    // This program reads positions and colours only, which suits a node without a texture;
    // setTexture replaces it.
    program_ = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    clear();
    return true;
}

static_assert(sizeof(Vec2) == 2 * sizeof(float) && sizeof(Color4F) == 4 * sizeof(float),
              "the arrays are handed to GL as packed floats");

void LevelDrawNode::clear() {
    // Nothing is drawn from freed arrays, even if no new list follows.
    vertexCount_ = 0;
    // Swapping with an empty temporary releases the memory, whereas the vector's own clear would
    // keep the capacity.
    std::vector<Vec2>().swap(vertices_);
    std::vector<Vec2>().swap(texCoords_);
    std::vector<Color4F>().swap(colors_);
}

std::size_t LevelDrawNode::fillGeometry(const std::vector<Vec2>& points, const std::vector<Vec2>& texCoords,
                                        std::size_t colorCount) {
    // The arrays keep their capacity: water and ropes refill them every frame.
    const std::size_t covered = std::min({points.size(), texCoords.size(), colorCount});
    // With 8 points, 7 texture coordinates and 9 colours, 7 corners are covered and 6 are kept,
    // making two triangles.
    const std::size_t count = covered - covered % 3;
    blendFunc_ = engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The source must not be this node's own array, as getVertices returns it, because assigning a
    // vector from a range within itself is undefined.
    vertices_.assign(points.begin(), points.begin() + std::ptrdiff_t(count));
    texCoords_.assign(texCoords.begin(), texCoords.begin() + std::ptrdiff_t(count));
    vertexCount_ = int(count);
    return count;
}

void LevelDrawNode::setShapeTriangles(const std::vector<Vec2>& points, const std::vector<Vec2>& texCoords,
                                      const Color4F& color) {
    // A single colour sets no limit of its own, so the point count stands in for the colour count.
    const std::size_t count = fillGeometry(points, texCoords, points.size());
    colors_.assign(count, color);
}

void LevelDrawNode::setShapeTriangles(const std::vector<Vec2>& points, const std::vector<Vec2>& texCoords,
                                      const std::vector<Color4F>& colors) {
    // The colour count takes part in the minimum, so the copy below cannot run past the end of the
    // colours.
    const std::size_t count = fillGeometry(points, texCoords, colors.size());
    colors_.assign(colors.begin(), colors.begin() + std::ptrdiff_t(count));
}

void LevelDrawNode::setShapeTriangles(const engine::Array* points, const engine::Array* texCoords,
                                      const Color4F& color) {
    setShapeTriangles(unboxed(points, &LevelValue::getPoint, Vec2()), unboxed(texCoords, &LevelValue::getPoint, Vec2()),
                      color);
}

void LevelDrawNode::setShapeTriangles(const engine::Array* points, const engine::Array* texCoords,
                                      const engine::Array* colors) {
    setShapeTriangles(unboxed(points, &LevelValue::getPoint, Vec2()), unboxed(texCoords, &LevelValue::getPoint, Vec2()),
                      unboxed(colors, &LevelValue::getColor4F, Color4F(0, 0, 0, 0)));
}

void LevelDrawNode::setTexture(engine::Texture2D* texture) {
    texture_ = texture;
    program_ = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
}

void LevelDrawNode::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t /*flags*/) {
    command_.init(globalZOrder_, transform);
    // The callback captures this node and refers to its member command, so the node has to stay
    // alive until the renderer has run it.
    command_.func = [this, renderer] { onDraw(*renderer, command_.getModelView()); };
    renderer->addCommand(&command_);
}

void LevelDrawNode::onDraw(engine::Renderer& renderer, const engine::Mat4& modelView) {
    // The blend pair is applied with or without a texture, so untextured
    // triangles do not blend with whatever the previous command left.
    GLStateCache::blendFunc(blendFunc_.src, blendFunc_.dst);
    if (texture_) {
        GLStateCache::bindTexture2D(texture_->getName());
        // Wrap modes belong to the texture object, not to this node, so another user of the same
        // texture may have changed them since the last draw.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    } else {
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION |
                                          GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    }
    if (program_) {
        program_->use();
        program_->setUniformsForBuiltins(modelView);
    }
    // Client-side arrays need no buffer bound while their pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound, GL takes these as memory addresses and reads them at glDrawArrays, so
    // the vectors must not be resized before that call.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), vertices_.data());
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_TRUE, sizeof(Color4F), colors_.data());
    if (texture_) {
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2),
                              texCoords_.data());
    }
    // After clear the count is zero, so GL reads nothing from the emptied arrays.
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    renderer.addDrawnBatches(1);
    renderer.addDrawnVertices(std::size_t(vertexCount_));
    const std::string error = engine::takeGLErrorMessage(__FILE__, __func__, __LINE__);
    // The message is passed as an argument, not as the format, so a percent sign in it is printed
    // as it stands.
    if (!error.empty()) levelLog("%s", error.c_str());
}

