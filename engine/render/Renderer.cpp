/*
 * Gathers commands' geometry into shared vertex and index arrays plus a list of steps, then
 * replays the steps as GL calls. batch() sends each command through joinBatch(), which settles the
 * material unless it continues the last one's, and on to the append methods, which write at
 * vertexCount_ and indexCount_. closeBatch() turns what was added since batch_.firstVertex into a
 * step. Steps hold offsets rather than pointers, because the arrays may move as they grow. Quad
 * indices and zero texture units are counted but left unwritten until leaveQuadPattern() or
 * writeZeroUnits() has to fill them in.
 */
#include "engine/render/Renderer.h"

#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/PlaneTransform.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

// Frames of up to 1024 commands never reach growQueue().
Renderer::Renderer() { queue_.reserve(1024); }

Renderer::~Renderer() = default;

void Renderer::clear(const Color4F& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(0);
    glClearDepthf(1.0f);
    // glClear obeys the write masks, so a mask left closed by earlier drawing would keep old
    // stencil or depth values.
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::beginFrame(const Size& designSize, const Rect& visibleRect, const Color4F& clearColor) {
    // Bound before clear() below, which writes to whichever framebuffer is bound.
    if (GLContext* context = GLContext::current()) context->bindFramebuffer();
    setProjection(Mat4::orthographic(0, designSize.width, 0, designSize.height, -1024, 1024));
    setVisibleRect(visibleRect);
    clear(clearColor);
}

// The copy lets render() set the projection again, whatever the state cache was given in between.
void Renderer::setProjection(const Mat4& projection) {
    projection_ = projection;
    GLStateCache::setProjectionMatrix(projection);
}

// The corners' order does not matter, as boxIsVisible() takes their bounds. A turned box is
// therefore tested generously: a 100 by 100 box at 45 degrees counts as about 141 by 141.
bool Renderer::checkVisibility(const Mat4& transform, const Size& size) const {
    return boxIsVisible({transform.transformPoint(Vec2(0, 0)), transform.transformPoint(Vec2(size.width, 0)),
                         transform.transformPoint(Vec2(0, size.height)),
                         transform.transformPoint(Vec2(size.width, size.height))});
}

unsigned Renderer::getWhiteTextureName() {
    if (!whiteTexture_ || !whiteTexture_->isUploadedToCurrentContext()) {
        const uint8_t white[4] = {255, 255, 255, 255};
        if (!whiteTexture_) {
            whiteTexture_ = new Texture2D();
            // Drops the reference that new came with, leaving whiteTexture_ as the owner.
            whiteTexture_->release();
        }
        whiteTexture_->initWithData(white, Texture2D::PixelFormat::RGBA8888, 1, 1);
        // Told after each upload, since a new context may give the texture another name.
        batchTextures_.setSolidTexture(whiteTexture_->getName());
    }
    return whiteTexture_->getName();
}

GLProgramState* Renderer::getBatchProgramState() {
    if (!batchProgramState_) {
        batchProgramState_ =
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }
    return batchProgramState_.get();
}

void Renderer::growQueue(RenderCommand* command) { queue_.push_back(command); }

void Renderer::render() {
    // Zeroed before any step runs, because custom commands add to these from execute(). The drawn
    // counts are set only at the end, so the getters give the previous frame's until then.
    pendingBatches_ = 0;
    pendingVertices_ = 0;
    GLStateCache::setProjectionMatrix(projection_);
    // With z of 0, 5, 2 the third command stopped the batching: the steps made for the first two
    // are dropped and all three are batched again as 0, 2, 5. The stable sort keeps equal z in
    // submission order.
    if (!batchingOnArrival_) {
        discardBatches();
        std::stable_sort(queue_.begin(), queue_.end(), [](const RenderCommand* a, const RenderCommand* b) {
            return a->getGlobalZOrder() < b->getGlobalZOrder();
        });
        for (const RenderCommand* command : queue_) batch(*command);
    }
    // No later command closes the last batch.
    closeBatch();
    for (const Step& step : steps_) {
        if (step.custom) {
            step.custom->execute();
        } else {
            issue(step);
        }
    }
    discardBatches();
    queue_.clear();
    batchingOnArrival_ = true;
    // The lowest float, so that a first command with a negative z is in order too.
    lastGlobalZ_ = std::numeric_limits<float>::lowest();
    drawnBatches_ = pendingBatches_;
    drawnVertices_ = pendingVertices_;
}

namespace {

// Each quad's corners in quad order tl, bl, tr, br, counted from the batch's
// first vertex: the indices of every batch of quads alone.
const uint16_t* quadPatternIndices() {
    // Built once, on the first call. Quad 1 gets 4, 5, 6, 6, 5, 7; the last quad starts at 65532
    // and ends at 65535, the largest index 16 bits hold.
    static const std::vector<uint16_t> pattern = [] {
        std::vector<uint16_t> indices(Renderer::MAX_BATCH_QUADS * 6);
        for (std::size_t q = 0; q < Renderer::MAX_BATCH_QUADS; ++q) {
            const auto base = uint16_t(q * 4);
            const uint16_t corners[6] = {0, 1, 2, 2, 1, 3};
            for (int i = 0; i < 6; ++i) indices[q * 6 + std::size_t(i)] = uint16_t(base + corners[i]);
        }
        return indices;
    }();
    return pattern.data();
}

} // namespace

void Renderer::appendQuadRun(const QuadCommand& command, const V3F_C4B_T2F_Quad* quads, std::size_t count) {
    reserve(count * 4, count * 6);
    // Taken after reserve(), which may move the array.
    V3F_C4B_T2F* out = vertices_.data() + vertexCount_;
    if (command.isInDesignSpace()) {
        for (std::size_t q = 0; q < count; ++q) copyQuad(quads[q], out + q * 4);
    } else {
        const PlaneTransform transform(command.getModelView());
        for (std::size_t q = 0; q < count; ++q) transform.apply(quads[q], out + q * 4);
    }
    endQuads(count);
}

void Renderer::writeQuadIndices(std::size_t quads) {
    const uint16_t* pattern = quadPatternIndices();
    // Counts from the batch's start, before the new vertices are added: after one triangle, a quad
    // gets 3, 4, 5, 5, 4, 6.
    const auto first = uint16_t(batchVertexCount());
    uint16_t* out = indices_.data() + indexCount_;
    for (std::size_t i = 0; i < quads * 6; ++i) out[i] = uint16_t(first + pattern[i]);
}

// Needs reserve() called first: appendsContinuingQuad() counts indices without making room, so
// indices_ may be shorter than indexCount_ until then.
void Renderer::leaveQuadPattern() {
    if (!batch_.quadPattern) return;
    const std::size_t written = indexCount_ - batch_.firstIndex;
    std::memcpy(indices_.data() + batch_.firstIndex, quadPatternIndices(), written * sizeof(uint16_t));
    batch_.quadPattern = false;
}

void Renderer::writeZeroUnits() {
    std::fill(textureUnits_.begin() + std::ptrdiff_t(unitsFrom_), textureUnits_.begin() + std::ptrdiff_t(vertexCount_),
              uint8_t(0));
}

// Two quads on unit 0 and then one on unit 1 write eight zeros, four ones, and move unitsFrom_ to
// 12. Later vertices on unit 0 are again left for the next call or for closeBatch().
void Renderer::writeTextureUnits(std::size_t vertices) {
    writeZeroUnits();
    std::fill_n(textureUnits_.begin() + std::ptrdiff_t(vertexCount_), vertices, appendedUnit_);
    unitsFrom_ = vertexCount_ + vertices;
}

void Renderer::batch(const RenderCommand& command) {
    switch (command.getType()) {
    case RenderCommand::Type::Quad: {
        const auto& quads = static_cast<const QuadCommand&>(command);
        // Dropped before joinBatch(), so an empty command does not break a run.
        if (quads.getQuadCount() == 0 || !quads.getGLProgramState()) return;
        if (!continuesBatch(quads)) joinBatch(quads);
        // Most commands are one sprite's quad.
        if (quads.getQuadCount() == 1 && batchVertexCount() + 4 <= MAX_BATCH_VERTICES) {
            appendQuadRun(quads, quads.getQuads(), 1);
        } else {
            appendQuads(quads);
        }
        return;
    }
    case RenderCommand::Type::Triangles: {
        const auto& triangles = static_cast<const TrianglesCommand&>(command);
        if (triangles.getVertexCount() == 0 || !triangles.getGLProgramState()) return;
        if (!continuesBatch(triangles)) joinBatch(triangles);
        appendTriangles(triangles);
        return;
    }
    case RenderCommand::Type::Custom: {
        // Closed first, so that what was queued earlier is drawn before the custom command.
        closeBatch();
        Step step;
        step.custom = &static_cast<const CustomCommand&>(command);
        steps_.push_back(step);
        return;
    }
    }
}

void Renderer::joinBatch(const BatchedCommand& command) {
    const bool onUnits = drawsOnTextureUnits(command);
    if (batchOpen_ && !(onUnits ? joinsTextureUnits(command) : sharesBatchMaterial(command))) closeBatch();
    if (!batchOpen_) {
        batchOpen_ = true;
        batch_.texture = command.getTextureName();
        batch_.programState = command.getGLProgramState();
        batch_.blend = command.getBlendType();
        batch_.onTextureUnits = onUnits;
    }
    // Kept apart from batch_, which holds the material of its first command: with textures 7 and 9
    // in one batch, batch_.texture stays 7 while this becomes 9.
    appendedTexture_ = command.getTextureName();
    appendedProgramState_ = command.getGLProgramState();
    appendedBlend_ = command.getBlendType();
    // Asked after any closeBatch() above, which clears the units given out.
    appendedUnit_ = onUnits ? uint8_t(batchTextures_.unitOf(appendedTexture_)) : 0;
}

bool Renderer::drawsOnTextureUnits(const BatchedCommand& command) {
    if (!modelViewProgramState_) {
        modelViewProgramState_ =
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    }
    const GLProgramState* state = command.getGLProgramState();
    // Compared by pointer: a command with a state object of its own goes to a batch that applies
    // that object.
    return state == getBatchProgramState() || state == modelViewProgramState_.get();
}

bool Renderer::joinsTextureUnits(const BatchedCommand& command) {
    // unitOf() comes last because it may take a unit, which a command of another blend must not
    // do. A negative result means the texture gets none, and joinBatch() starts a new batch.
    return batch_.onTextureUnits && batch_.blend == command.getBlendType() &&
           batchTextures_.unitOf(command.getTextureName()) >= 0;
}

void Renderer::closeBatch() {
    if (batchOpen_ && batchVertexCount() > 0) {
        // Units written at all: the call reads them.
        if (unitsFrom_ > batch_.firstVertex) writeZeroUnits();
        batch_.vertexCount = batchVertexCount();
        batch_.indexCount = indexCount_ - batch_.firstIndex;
        // Read before clear() below empties the set.
        batch_.textures = batchTextures_.gathered();
        steps_.push_back(batch_);
    }
    batchOpen_ = false;
    // Only the starts and flags are reset. The material stays in batch_, and splitBatch() relies
    // on that.
    batch_.firstVertex = vertexCount_;
    batch_.firstIndex = indexCount_;
    batch_.quadPattern = true;
    unitsFrom_ = vertexCount_;
    batchTextures_.clear();
}

void Renderer::splitBatch() {
    closeBatch();
    batchOpen_ = true;
    // The unit is asked for again because closing cleared them: a texture on unit 2 of the full
    // batch becomes the first of the next, on unit 0.
    if (batch_.onTextureUnits) appendedUnit_ = uint8_t(batchTextures_.unitOf(appendedTexture_));
}

void Renderer::discardBatches() {
    steps_.clear();
    // Only the counts go back to zero; the arrays keep their size for the next frame.
    vertexCount_ = indexCount_ = 0;
    batchOpen_ = false;
    batch_ = Step();
    unitsFrom_ = 0;
    batchTextures_.clear();
}

void Renderer::growArrays(std::size_t vertices, std::size_t indices) {
    const std::size_t vertexNeed = vertexCount_ + vertices, indexNeed = indexCount_ + indices;
    // At least doubled, so that many small appends cause few moves.
    if (vertices_.size() < vertexNeed) vertices_.resize(std::max(vertexNeed, vertices_.size() * 2));
    if (indices_.size() < indexNeed) indices_.resize(std::max(indexNeed, indices_.size() * 2));
    // Keeps this array as long as vertices_, the only one appendsContinuingQuad() tests for room.
    if (textureUnits_.size() < vertexNeed) textureUnits_.resize(vertices_.size());
}

void Renderer::appendQuads(const QuadCommand& command) {
    const V3F_C4B_T2F_Quad* quads = command.getQuads();
    std::size_t left = command.getQuadCount();
    while (left > 0) {
        // Whole quads only: 20000 quads in an empty batch are split into 16384 and 3616.
        std::size_t room = (MAX_BATCH_VERTICES - batchVertexCount()) / 4;
        if (room == 0) {
            splitBatch();
            room = MAX_BATCH_QUADS;
        }
        const std::size_t count = std::min(left, room);
        appendQuadRun(command, quads, count);
        quads += count;
        left -= count;
    }
}

void Renderer::appendTriangles(const TrianglesCommand& command) {
    const V2F_C4B_T2F* vertices = command.getVertices();
    std::size_t left = command.getVertexCount();
    const PlaneTransform transform(command.getModelView());
    // 65535, so that a split never falls inside a triangle.
    constexpr std::size_t wholeTriangles = MAX_BATCH_VERTICES - MAX_BATCH_VERTICES % 3;
    while (left > 0) {
        std::size_t room = (MAX_BATCH_VERTICES - batchVertexCount()) / 3 * 3;
        if (room == 0) {
            splitBatch();
            room = wholeTriangles;
        }
        const std::size_t count = std::min(left, room);
        reserve(count, count);
        // After reserve() and before the new indices, which go behind the quads' own.
        leaveQuadPattern();
        V3F_C4B_T2F* out = vertices_.data() + vertexCount_;
        uint16_t* index = indices_.data() + indexCount_;
        const std::size_t first = batchVertexCount();
        for (std::size_t v = 0; v < count; ++v, ++out) {
            out->colors = vertices[v].colors;
            out->texCoords = vertices[v].texCoords;
            transform.apply(vertices[v].vertices.x, vertices[v].vertices.y, 0.0f, out->vertices);
            index[v] = uint16_t(first + v);
        }
        // Before the counts move, since the units are written from vertexCount_ on.
        keepTextureUnits(count);
        vertexCount_ += count;
        indexCount_ += count;
        vertices += count;
        left -= count;
    }
}

void Renderer::issue(const Step& step) {
    // Vertices are already in design space.
    if (step.onTextureUnits) {
        batchTextures_.apply(step.textures, getBatchProgramState());
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX |
                                          GLStateCache::VERTEX_ATTRIB_FLAG_TEXTURE_UNIT);
    } else {
        step.programState->apply(Mat4());
        GLStateCache::bindTexture2D(step.texture);
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    }
    GLStateCache::blendFunc(step.blend.src, step.blend.dst);
    // With no buffers bound, GL takes the pointers below as addresses in client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    // Starting at the batch's first vertex lets its 16-bit indices count from 0 even when the
    // frame holds more than 65536 vertices.
    const auto* base = reinterpret_cast<const char*>(vertices_.data() + step.firstVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, vertices));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(V3F_C4B_T2F, colors));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, texCoords));
    if (step.onTextureUnits) {
        // Not normalised, unlike the colours: unit 2 reaches the shader as 2.0, where a colour
        // byte of 255 becomes 1.0.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEXTURE_UNIT, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1,
                              textureUnits_.data() + step.firstVertex);
    }
    // A batch of quads alone never wrote its stretch of indices_, so it must draw from the shared
    // pattern.
    const uint16_t* indices = step.quadPattern ? quadPatternIndices() : indices_.data() + step.firstIndex;
    glDrawElements(GL_TRIANGLES, GLsizei(step.indexCount), GL_UNSIGNED_SHORT, indices);
    pendingBatches_ += 1;
    pendingVertices_ += step.vertexCount;
}

} // namespace engine
