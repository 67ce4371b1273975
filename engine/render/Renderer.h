#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BatchTextures.h"
#include "engine/render/BatchedCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class CustomCommand;
class GLProgramState;
class RenderCommand;
class Texture2D;
class TrianglesCommand;

// Collects the frame's commands during the visit and executes them in
// render(): stable-sorted by global z, quads and triangles batched on the CPU
// into one vertex array per run of compatible commands. Commands of the plain
// textured programs (sprites, labels, solid colours) with one blend pair form
// a run whatever their textures, up to BatchTextures::MAX_UNITS textures a
// draw call. While commands arrive in global z order, each is batched as it
// arrives, its geometry still in the cache, and render() only issues the draw
// calls; the first one out of order leaves the whole frame to render(), which
// sorts and batches again. Commands are not owned and must stay alive, their
// geometry unchanged, until render() returns.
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
        if (!command) return;
        if (batchingOnArrival_) batchOnArrival(*command);
        // Queued after batching, so that the batching reads the command
        // before a store that may alias it.
        queue(command);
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
    // A draw call of a batch, or a custom command, in the order render() issues them.
    struct Step {
        const CustomCommand* custom = nullptr;
        unsigned texture = 0;
        GLProgramState* programState = nullptr;
        BlendFunc blend;
        bool onTextureUnits = false;
        // Indices of quads only, in order: the shared pattern, not written.
        bool quadPattern = true;
        BatchTextures::Set textures;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    // Batches the command as it arrives, while the frame's commands come in
    // global z order.
    void batchOnArrival(const RenderCommand& command) {
        // As std::is_sorted compares neighbours.
        if (command.getGlobalZOrder() < lastGlobalZ_) {
            batchingOnArrival_ = false;
            return;
        }
        lastGlobalZ_ = command.getGlobalZOrder();
        if (command.getType() == RenderCommand::Type::Quad &&
            appendsContinuingQuad(static_cast<const QuadCommand&>(command))) {
            return;
        }
        batch(command);
    }
    // The growth out of line: inlined into each draw, it would cost them all.
    void queue(RenderCommand* command) {
        if (queue_.size() == queue_.capacity()) {
            growQueue(command);
        } else {
            queue_.push_back(command);
        }
    }
    void growQueue(RenderCommand* command);
    // Whether the box of the corners (in design space) overlaps the visible
    // rectangle; any box does when the rectangle has no area.
    bool boxIsVisible(const std::array<Vec2, 4>& corners) const;
    // Adds the command's geometry to the batches, or its step.
    void batch(const RenderCommand& command);
    // Whether the command has the material of the one appended last, and so
    // joins the batch as that one did.
    bool continuesBatch(const BatchedCommand& command) const {
        return batchOpen_ && command.getTextureName() == appendedTexture_ &&
               command.getGLProgramState() == appendedProgramState_ && command.getBlendType() == appendedBlend_;
    }
    // Appends the command when it is one quad in design space with the
    // material of the command before it, as most sprites' are: the batch's
    // tests and its state were settled by that one. While the batch's
    // indices are the pattern, only its vertices need room.
    bool appendsContinuingQuad(const QuadCommand& command) {
        if (command.getQuadCount() != 1 || !command.isInDesignSpace() || !continuesBatch(command) ||
            !batch_.quadPattern || batchVertexCount() + 4 > MAX_BATCH_VERTICES || vertexCount_ + 4 > vertices_.size()) {
            return false;
        }
        copyQuad(*command.getQuads(), vertices_.data() + vertexCount_);
        endQuads(1);
        return true;
    }
    // Starts or continues the batch of the command.
    void joinBatch(const BatchedCommand& command);
    // Whether the command has the material of the open batch.
    bool sharesBatchMaterial(const BatchedCommand& command) const {
        return command.getTextureName() == batch_.texture && command.getGLProgramState() == batch_.programState &&
               command.getBlendType() == batch_.blend;
    }
    // Whether the command's program is one that draws the same on texture
    // units: the sprites' program, or the textured program with a model-view,
    // which the batch applies as the identity.
    bool drawsOnTextureUnits(const BatchedCommand& command);
    // Whether a command that draws on texture units joins the current batch,
    // taking a unit for its texture if need be.
    bool joinsTextureUnits(const BatchedCommand& command);
    // Ends the current batch with the step that draws it.
    void closeBatch();
    // Ends the full batch and starts the next with the same state.
    void splitBatch();
    // Forgets the frame's batches and steps.
    void discardBatches();
    void issue(const Step& step);
    std::size_t batchVertexCount() const { return vertexCount_ - batch_.firstVertex; }
    // Room in the arrays for that many more vertices and indices.
    void reserve(std::size_t vertices, std::size_t indices) {
        if (vertexCount_ + vertices > vertices_.size() || indexCount_ + indices > indices_.size()) {
            growArrays(vertices, indices);
        }
    }
    void growArrays(std::size_t vertices, std::size_t indices);
    void appendQuads(const QuadCommand& command);
    // Appends quads already in design space, or takes them there, that fit the batch.
    void appendQuadRun(const QuadCommand& command, const V3F_C4B_T2F_Quad* quads, std::size_t count);
    // Corner by corner, which compilers copy with vector moves, where the
    // whole quad may become a string copy, slow to start.
    static void copyQuad(const V3F_C4B_T2F_Quad& quad, V3F_C4B_T2F* to) {
        to[0] = quad.tl;
        to[1] = quad.bl;
        to[2] = quad.tr;
        to[3] = quad.br;
    }
    // Indexes that many quads' vertices, just written, and counts them.
    void endQuads(std::size_t count) {
        if (!batch_.quadPattern) writeQuadIndices(count);
        keepTextureUnits(count * 4);
        vertexCount_ += count * 4;
        indexCount_ += count * 6;
    }
    // The indices of that many quads appended next, in a batch whose indices are written.
    void writeQuadIndices(std::size_t quads);
    // Writes the pattern's indices of the batch's quads so far, before
    // geometry of another shape joins it.
    void leaveQuadPattern();
    void appendTriangles(const TrianglesCommand& command);
    // Gives the vertices appended next the unit of their texture. Unit 0, a
    // batch's first texture, is written only once another unit is: a batch
    // of one texture draws with the program that reads no unit.
    void keepTextureUnits(std::size_t vertices) {
        if (appendedUnit_ != 0) writeTextureUnits(vertices);
    }
    void writeTextureUnits(std::size_t vertices);
    // Writes the zeros of the batch's vertices from unitsFrom_ to the last appended.
    void writeZeroUnits();

    std::vector<RenderCommand*> queue_;
    std::vector<Step> steps_;
    bool batchingOnArrival_ = true;
    float lastGlobalZ_ = std::numeric_limits<float>::lowest();
    // The frame's vertices and indices, batch after batch; each batch's
    // indices count from its first vertex.
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    // The texture unit of each vertex, in a batch on texture units; those
    // of the batch from unitsFrom_ on are 0 and not yet written.
    std::vector<uint8_t> textureUnits_;
    std::size_t unitsFrom_ = 0;
    // The batch being gathered: its material, and where its vertices and
    // indices start.
    Step batch_;
    bool batchOpen_ = false;
    BatchTextures batchTextures_;
    // Material, and unit, of the command appended last.
    unsigned appendedTexture_ = 0;
    GLProgramState* appendedProgramState_ = nullptr;
    BlendFunc appendedBlend_;
    uint8_t appendedUnit_ = 0;
    std::size_t vertexCount_ = 0;
    std::size_t indexCount_ = 0;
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
