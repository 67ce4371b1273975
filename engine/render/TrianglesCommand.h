#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/BatchedCommand.h"

#include <cstddef>

namespace engine {

// Draws a list of whole triangles (three corners each, in the owner's space)
// with one texture, program state and blend pair, in the quads' batch. A
// solid colour draws with the renderer's white texture. The vertices are read
// when the command is queued, and again when the frame must be sorted, so
// they must live unchanged until the renderer's render() returns.
class TrianglesCommand : public BatchedCommand {
public:
    TrianglesCommand() : BatchedCommand(Type::Triangles) {}

    // A trailing corner or two without a whole triangle is left out.
    void init(float globalZOrder, unsigned textureName, GLProgramState* programState, const BlendFunc& blend,
              const V2F_C4B_T2F* vertices, std::size_t vertexCount, const Mat4& modelView);

    const V2F_C4B_T2F* getVertices() const { return vertices_; }
    std::size_t getVertexCount() const { return vertexCount_; }

    // Takes the geometry to design space unless it is there already.
    const Mat4& getModelView() const { return modelView_; }

private:
    const V2F_C4B_T2F* vertices_ = nullptr;
    std::size_t vertexCount_ = 0;
    // Last, after the fields every batching reads: a design-space command
    // does not touch it.
    Mat4 modelView_;
};

} // namespace engine
