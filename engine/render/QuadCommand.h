#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>

namespace engine {

class GLProgramState;

// Draws quads with one texture, program state and blend pair, transformed by
// the model-view. The quads are read when the renderer executes the command,
// so they must live until then (the owning node keeps them). Consecutive
// commands with the same texture, program state (one that sets no uniforms of
// its own) and blend pair go into one draw call.
class QuadCommand : public RenderCommand {
public:
    QuadCommand() : RenderCommand(Type::Quad) {}

    void init(float globalZOrder, unsigned textureName, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const Mat4& modelView);

    unsigned getTextureName() const { return textureName_; }
    GLProgramState* getGLProgramState() const { return programState_; }
    const BlendFunc& getBlendType() const { return blend_; }
    const V3F_C4B_T2F_Quad* getQuads() const { return quads_; }
    std::size_t getQuadCount() const { return quadCount_; }
    const Mat4& getModelView() const { return modelView_; }
    // True when the two can share a draw call.
    bool canBatchWith(const QuadCommand& other) const;

private:
    unsigned textureName_ = 0;
    GLProgramState* programState_ = nullptr;
    BlendFunc blend_;
    const V3F_C4B_T2F_Quad* quads_ = nullptr;
    std::size_t quadCount_ = 0;
    Mat4 modelView_;
};

} // namespace engine
