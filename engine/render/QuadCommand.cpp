#include "engine/render/QuadCommand.h"

namespace engine {

void QuadCommand::init(float globalZOrder, unsigned textureName, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView) {
    globalZOrder_ = globalZOrder;
    textureName_ = textureName;
    programState_ = programState;
    blend_ = blend;
    quads_ = quads;
    quadCount_ = quads ? quadCount : 0;
    modelView_ = modelView;
}

bool QuadCommand::canBatchWith(const QuadCommand& other) const {
    return textureName_ == other.textureName_ && programState_ == other.programState_ && blend_ == other.blend_;
}

} // namespace engine
