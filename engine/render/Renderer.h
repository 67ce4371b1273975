#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BatchTextures.h"
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BatchedCommand;
class GLProgramState;
class QuadCommand;
class RenderCommand;
class Texture2D;
class TrianglesCommand;

// Collects the frame's commands during the visit and executes them in
// render(): stable-sorted by global z, quads and triangles batched on the CPU
// into one vertex array per run of compatible commands. Commands of the plain
// textured programs (sprites, labels, solid colours) with one blend pair form
// a run whatever their textures, up to BatchTextures::MAX_UNITS textures a
// draw call. Commands are not owned and must stay alive until render() returns.
class Renderer {
public:
    // Most vertices one draw call takes (16-bit indices); longer runs are split.
    static constexpr std::size_t MAX_BATCH_VERTICES = 65536;
    static constexpr std::size_t MAX_BATCH_QUADS = MAX_BATCH_VERTICES / 4;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Inline: every drawn node adds its commands.
    void addCommand(RenderCommand* command) {
        if (command) queue_.push_back(command);
    }
    // Clears colour, depth and stencil.
    void clear(const Color4F& color);
    // Starts a frame of the current context: its framebuffer bound, an
    // orthographic projection of the design size, the visible rectangle set
    // and the screen cleared to the colour.
    void beginFrame(const Size& designSize, const Rect& visibleRect, const Color4F& clearColor);
    // Executes and forgets the queued commands.
    void render();

    // The projection of the design space (the director sets an orthographic one).
    void setProjection(const Mat4& projection);
    const Mat4& getProjection() const { return projection_; }
    // The part of the design space on screen; checkVisibility tests against it.
    void setVisibleRect(const Rect& rect) { visibleRect_ = rect; }
    const Rect& getVisibleRect() const { return visibleRect_; }
    // Whether a content box of the given size at the origin, under the
    // transform, overlaps the visible rectangle.
    bool checkVisibility(const Mat4& transform, const Size& size) const;
    // Whether the box of the corners (in design space) overlaps the visible rectangle.
    bool checkVisibility(const V3F_C4B_T2F_Quad& designQuad) const;

    // A texture of one white texel: a solid colour is drawn as its vertex
    // colour on it, in the batch with the sprites' program (which gives it
    // the white of its own rather than a texture unit).
    unsigned getWhiteTextureName();
    // The program state of sprites and of solid colours: positions in design space.
    GLProgramState* getBatchProgramState();

    // Statistics of the last render(); custom commands add their own draws.
    std::size_t getDrawnBatches() const { return drawnBatches_; }
    std::size_t getDrawnVertices() const { return drawnVertices_; }
    void addDrawnBatches(std::size_t n) { pendingBatches_ += n; }
    void addDrawnVertices(std::size_t n) { pendingVertices_ += n; }
    std::size_t getQueuedCommandCount() const { return queue_.size(); }

private:
    // Whether the box of the corners (in design space) overlaps the visible
    // rectangle; any box does when the rectangle has no area.
    bool boxIsVisible(const std::array<Vec2, 4>& corners) const;
    // Starts or continues the batch of the command.
    void joinBatch(const BatchedCommand& command);
    // Whether the command's program is one that draws the same on texture
    // units: the sprites' program, or the textured program with a model-view,
    // which the batch applies as the identity.
    bool drawsOnTextureUnits(const BatchedCommand& command);
    // Whether a command that draws on texture units joins the current batch,
    // taking a unit for its texture if need be.
    bool joinsTextureUnits(const BatchedCommand& command);
    void flushBatch();
    // Draws the full batch and starts the next with the same state.
    void splitBatch();
    // Room in the arrays for that many more vertices and indices.
    void reserve(std::size_t vertices, std::size_t indices) {
        if (vertexCount_ + vertices > vertices_.size() || indexCount_ + indices > indices_.size()) {
            growArrays(vertices, indices);
        }
    }
    void growArrays(std::size_t vertices, std::size_t indices);
    void appendQuads(const QuadCommand& command);
    void appendTriangles(const TrianglesCommand& command);

    std::vector<RenderCommand*> queue_;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    // The texture unit of each vertex, in a batch on texture units.
    std::vector<uint8_t> textureUnits_;
    BatchTextures batchTextures_;
    bool batchOnTextureUnits_ = false;
    // Texture and unit of the command being appended.
    unsigned appendedTexture_ = 0;
    uint8_t appendedUnit_ = 0;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
    const BatchedCommand* batchFirst_ = nullptr;
    RefPtr<Texture2D> whiteTexture_;
    RefPtr<GLProgramState> batchProgramState_;
    RefPtr<GLProgramState> modelViewProgramState_;
    Mat4 projection_;
    Rect visibleRect_;
    std::size_t drawnBatches_ = 0;
    std::size_t drawnVertices_ = 0;
    std::size_t pendingBatches_ = 0;
    std::size_t pendingVertices_ = 0;
};

// Inline, as each sprite's draw tests its quad.
inline bool Renderer::checkVisibility(const V3F_C4B_T2F_Quad& designQuad) const {
    return boxIsVisible({Vec2(designQuad.tl.vertices.x, designQuad.tl.vertices.y),
                         Vec2(designQuad.bl.vertices.x, designQuad.bl.vertices.y),
                         Vec2(designQuad.tr.vertices.x, designQuad.tr.vertices.y),
                         Vec2(designQuad.br.vertices.x, designQuad.br.vertices.y)});
}

inline bool Renderer::boxIsVisible(const std::array<Vec2, 4>& corners) const {
    const Rect& visible = visibleRect_;
    if (visible.size.width <= 0.0f || visible.size.height <= 0.0f) return true;
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    return visible.intersectsRect(Rect(minX, minY, maxX - minX, maxY - minY));
}

} // namespace engine
