#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgramState;

// What the renderer draws on the CPU-built vertex array of its batch: the
// geometry's texture, program state and blend pair, and the model-view that
// takes it to design space (none when the geometry already is there).
// Consecutive commands with the same texture, program state (one that sets
// no uniforms of its own) and blend pair go into one draw call, quads and
// triangles alike.
class BatchedCommand : public RenderCommand {
public:
    unsigned getTextureName() const { return textureName_; }
    GLProgramState* getGLProgramState() const { return programState_; }
    const BlendFunc& getBlendType() const { return blend_; }
    const Mat4& getModelView() const { return modelView_; }
    // True when the geometry is in design space already and the model-view is not applied.
    bool isInDesignSpace() const { return inDesignSpace_; }
    // True when the two can share a draw call.
    bool canBatchWith(const BatchedCommand& other) const {
        return textureName_ == other.textureName_ && programState_ == other.programState_ && blend_ == other.blend_;
    }

protected:
    explicit BatchedCommand(Type type) : RenderCommand(type) {}
    void initMaterial(float globalZOrder, unsigned textureName, GLProgramState* programState, const BlendFunc& blend) {
        globalZOrder_ = globalZOrder;
        textureName_ = textureName;
        programState_ = programState;
        blend_ = blend;
    }

    unsigned textureName_ = 0;
    GLProgramState* programState_ = nullptr;
    BlendFunc blend_;
    bool inDesignSpace_ = false;
    // Last, after the fields every command's batching reads: a design-space
    // command's render does not touch it.
    Mat4 modelView_;
};

} // namespace engine
