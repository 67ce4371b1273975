#pragma once

#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgramState;

// What the renderer draws on the CPU-built vertex array of its batch: the
// geometry's texture, program state and blend pair, and whether the geometry
// is in design space already or taken there by its command's model-view.
// Consecutive commands with the same texture, program state (one that sets
// no uniforms of its own) and blend pair go into one draw call, quads and
// triangles alike.
class BatchedCommand : public RenderCommand {
public:
    unsigned getTextureName() const { return textureName_; }
    GLProgramState* getGLProgramState() const { return programState_; }
    const BlendFunc& getBlendType() const { return blend_; }
    // True when the geometry is in design space already and the model-view is not applied.
    bool isInDesignSpace() const { return inDesignSpace_; }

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
};

} // namespace engine
