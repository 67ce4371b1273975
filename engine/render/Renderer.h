#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <vector>

namespace engine {

class QuadCommand;
class RenderCommand;

// Collects the frame's commands during the visit and executes them in
// render(): stable-sorted by global z, quads batched on the CPU into one
// vertex array per run of compatible commands. Commands are not owned and
// must stay alive until render() returns.
class Renderer {
public:
    // Largest number of quads one draw call takes; longer runs are split.
    static constexpr std::size_t MAX_BATCH_QUADS = 10922; // 65536 / 6 indices, rounded down

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void addCommand(RenderCommand* command);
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

    // Statistics of the last render(); custom commands add their own draws.
    std::size_t getDrawnBatches() const { return drawnBatches_; }
    std::size_t getDrawnVertices() const { return drawnVertices_; }
    void addDrawnBatches(std::size_t n) { pendingBatches_ += n; }
    void addDrawnVertices(std::size_t n) { pendingVertices_ += n; }
    std::size_t getQueuedCommandCount() const { return queue_.size(); }

private:
    void flushQuads();
    void appendQuads(const QuadCommand& command);

    std::vector<RenderCommand*> queue_;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    const QuadCommand* batchFirst_ = nullptr;
    Mat4 projection_;
    Rect visibleRect_;
    std::size_t drawnBatches_ = 0;
    std::size_t drawnVertices_ = 0;
    std::size_t pendingBatches_ = 0;
    std::size_t pendingVertices_ = 0;
};

} // namespace engine
