#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/BatchedCommand.h"

#include <cstddef>

namespace engine {

// Draws quads with one texture, program state and blend pair. The quads are
// read when the command is queued, and again when the frame must be sorted,
// so they must live unchanged until the renderer's render() returns (the
// owning node keeps them).
class QuadCommand : public BatchedCommand {
public:
    QuadCommand() : BatchedCommand(Type::Quad) {}

    // Quads in the owner's space, taken to design space by the model-view.
    void init(float globalZOrder, unsigned textureName, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView);
    // Quads already in design space. Inline: each sprite's draw makes one.
    void initInDesignSpace(float globalZOrder, unsigned textureName, GLProgramState* programState,
                           const BlendFunc& blend, const V3F_C4B_T2F_Quad* quads, std::size_t quadCount) {
        initMaterial(globalZOrder, textureName, programState, blend);
        quads_ = quads;
        quadCount_ = quads ? quadCount : 0;
        inDesignSpace_ = true;
    }

    const V3F_C4B_T2F_Quad* getQuads() const { return quads_; }
    std::size_t getQuadCount() const { return quadCount_; }

    // Takes the geometry to design space unless it is there already.
    const Mat4& getModelView() const { return modelView_; }

private:
    const V3F_C4B_T2F_Quad* quads_ = nullptr;
    std::size_t quadCount_ = 0;
    // Last, after the fields every batching reads: a design-space command
    // does not touch it.
    Mat4 modelView_;
};

} // namespace engine
