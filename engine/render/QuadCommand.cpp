/*
 * Fills the command with borrowed quads and the model-view that Renderer::appendQuadRun() applies;
 * null quads count as none, which Renderer::batch() skips.
 */
#include "engine/render/QuadCommand.h"

namespace engine {

void QuadCommand::init(float globalZOrder, unsigned textureName, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView) {
    initMaterial(globalZOrder, textureName, programState, blend);
    quads_ = quads;
    quadCount_ = quads ? quadCount : 0;
    modelView_ = modelView;
    inDesignSpace_ = false;
}

} // namespace engine
