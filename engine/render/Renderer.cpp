#include "engine/render/Renderer.h"

#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/QuadCommand.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Renderer::Renderer() {
    queue_.reserve(1024);
    vertices_.reserve(4096);
    indices_.resize(MAX_BATCH_QUADS * 6);
    for (std::size_t q = 0; q < MAX_BATCH_QUADS; ++q) {
        const auto base = uint16_t(q * 4);
        // Corners in quad order tl, bl, tr, br.
        const uint16_t corners[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                     uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 3)};
        std::copy(corners, corners + 6, indices_.begin() + std::ptrdiff_t(q * 6));
    }
}

Renderer::~Renderer() = default;

void Renderer::addCommand(RenderCommand* command) {
    if (command) queue_.push_back(command);
}

void Renderer::clear(const Color4F& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(0);
    glClearDepthf(1.0f);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::beginFrame(const Size& designSize, const Rect& visibleRect, const Color4F& clearColor) {
    if (GLContext* context = GLContext::current()) context->bindFramebuffer();
    setProjection(Mat4::orthographic(0, designSize.width, 0, designSize.height, -1024, 1024));
    setVisibleRect(visibleRect);
    clear(clearColor);
}

void Renderer::setProjection(const Mat4& projection) {
    projection_ = projection;
    GLStateCache::setProjectionMatrix(projection);
}

bool Renderer::checkVisibility(const Mat4& transform, const Size& size) const {
    if (visibleRect_.size.width <= 0.0f || visibleRect_.size.height <= 0.0f) return true;
    const Vec2 corners[4] = {transform.transformPoint(Vec2(0, 0)), transform.transformPoint(Vec2(size.width, 0)),
                             transform.transformPoint(Vec2(0, size.height)),
                             transform.transformPoint(Vec2(size.width, size.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return visibleRect_.intersectsRect(Rect(minX, minY, maxX - minX, maxY - minY));
}

void Renderer::render() {
    pendingBatches_ = 0;
    pendingVertices_ = 0;
    GLStateCache::setProjectionMatrix(projection_);
    std::stable_sort(queue_.begin(), queue_.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    for (RenderCommand* command : queue_) {
        if (command->getType() == RenderCommand::Type::Quad) {
            const auto& quad = static_cast<const QuadCommand&>(*command);
            if (quad.getQuadCount() == 0 || !quad.getGLProgramState()) continue;
            if (batchFirst_ && !batchFirst_->canBatchWith(quad)) flushQuads();
            if (!batchFirst_) batchFirst_ = &quad;
            appendQuads(quad);
        } else {
            flushQuads();
            static_cast<const CustomCommand&>(*command).execute();
        }
    }
    flushQuads();
    queue_.clear();
    drawnBatches_ = pendingBatches_;
    drawnVertices_ = pendingVertices_;
}

void Renderer::appendQuads(const QuadCommand& command) {
    const Mat4& mv = command.getModelView();
    const V3F_C4B_T2F_Quad* quads = command.getQuads();
    for (std::size_t q = 0; q < command.getQuadCount(); ++q) {
        if (vertices_.size() / 4 >= MAX_BATCH_QUADS) {
            const QuadCommand* first = batchFirst_;
            flushQuads();
            batchFirst_ = first;
        }
        const V3F_C4B_T2F* corners = &quads[q].tl;
        for (int c = 0; c < 4; ++c) {
            V3F_C4B_T2F v = corners[c];
            mv.transformPoint(corners[c].vertices.x, corners[c].vertices.y, corners[c].vertices.z, v.vertices.x,
                              v.vertices.y, v.vertices.z);
            vertices_.push_back(v);
        }
    }
}

void Renderer::flushQuads() {
    const QuadCommand* first = batchFirst_;
    batchFirst_ = nullptr;
    if (!first || vertices_.empty()) {
        vertices_.clear();
        return;
    }
    // Vertices are already in design space.
    first->getGLProgramState()->apply(Mat4());
    GLStateCache::bindTexture2D(first->getTextureName());
    GLStateCache::blendFunc(first->getBlendType().src, first->getBlendType().dst);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    const auto* base = reinterpret_cast<const char*>(vertices_.data());
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, vertices));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(V3F_C4B_T2F, colors));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, texCoords));
    const std::size_t quadCount = vertices_.size() / 4;
    glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT, indices_.data());
    pendingBatches_ += 1;
    pendingVertices_ += vertices_.size();
    vertices_.clear();
}

} // namespace engine
