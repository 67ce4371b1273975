/*
 * Points a command at the caller's vertices without copying them.
 */
#include "engine/render/TrianglesCommand.h"

namespace engine {

void TrianglesCommand::init(float globalZOrder, unsigned textureName, GLProgramState* programState,
                            const BlendFunc& blend, const V2F_C4B_T2F* vertices, std::size_t vertexCount,
                            const Mat4& modelView) {
    initMaterial(globalZOrder, textureName, programState, blend);
    vertices_ = vertices;
    // Seven vertices give 7 - 7 % 3 = 6; a null pointer gives zero whatever count was passed.
    vertexCount_ = vertices ? vertexCount - vertexCount % 3 : 0;
    modelView_ = modelView;
    inDesignSpace_ = false;
}

} // namespace engine
