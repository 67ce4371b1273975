#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextureProtocol.h"

#include <cstddef>
#include <vector>

namespace engine {
class Array;
class GLProgram;
class Texture2D;
} // namespace engine

// The level runtime's triangle renderer: an unindexed triangle list with one
// colour per vertex and, optionally, one texture whose coordinates repeat
// beyond 0..1 (the wrap is forced at every draw). Shapes, water and ropes
// own one each and hand it a fresh list whenever their geometry changes.
//
// The texture is not retained: the texture cache keeps it alive.
class LevelDrawNode : public engine::Node, public engine::TextureProtocol {
public:
    static LevelDrawNode* create();
    bool init() override;

    // Frees the three vertex arrays; the node draws nothing until the next list.
    void clear();

    // Replaces the list with whole triangles, three corners each, in the
    // node's coordinates; a trailing corner or two without a full triangle,
    // and corners past the end of a shorter texture-coordinate or colour
    // list, are left out. Resets the blend pair to straight alpha, so a
    // setBlendFunc must follow the last call to take effect.
    void setShapeTriangles(const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& texCoords,
                           const engine::Color4F& color);
    void setShapeTriangles(const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& texCoords,
                           const std::vector<engine::Color4F>& colors);
    // The same from arrays of point and colour boxes (LevelValue); an
    // element that is no box reads as zero.
    void setShapeTriangles(const engine::Array* points, const engine::Array* texCoords, const engine::Color4F& color);
    void setShapeTriangles(const engine::Array* points, const engine::Array* texCoords, const engine::Array* colors);

    engine::Texture2D* getTexture() const override { return texture_; }
    // Also switches to the texturing program, even for a null texture.
    void setTexture(engine::Texture2D* texture) override;
    void setBlendFunc(const engine::BlendFunc& blend) override { blendFunc_ = blend; }
    const engine::BlendFunc& getBlendFunc() const override { return blendFunc_; }

    int getVertexCount() const { return vertexCount_; }
    const std::vector<engine::Vec2>& getVertices() const { return vertices_; }
    const std::vector<engine::Vec2>& getTexCoords() const { return texCoords_; }
    const std::vector<engine::Color4F>& getColors() const { return colors_; }
    engine::GLProgram* getShaderProgram() const { return program_; }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    LevelDrawNode() = default;

private:
    // Sizes the arrays for the whole triangles that every list covers and
    // copies points and texture coordinates; answers that vertex count.
    std::size_t fillGeometry(const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& texCoords,
                             std::size_t colorCount);
    void onDraw(engine::Renderer& renderer, const engine::Mat4& modelView);

    engine::BlendFunc blendFunc_ = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    engine::Texture2D* texture_ = nullptr;
    engine::GLProgram* program_ = nullptr;
    std::vector<engine::Vec2> vertices_;
    std::vector<engine::Vec2> texCoords_;
    std::vector<engine::Color4F> colors_;
    int vertexCount_ = 0;
    engine::CustomCommand command_;
};

