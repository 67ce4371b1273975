#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderCommand.h"

#include <functional>

namespace engine {

// Runs a function at its place in the queue; pending quad batches are drawn
// first, and the GL state cache is trusted afterwards (the function should
// change state through GLStateCache).
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::Custom) {}

    void init(float globalZOrder) { globalZOrder_ = globalZOrder; }
    // Also keeps the frame's model-view for the function to read: a function
    // that captured it would not fit std::function's inline storage and would
    // allocate on every frame.
    void init(float globalZOrder, const Mat4& modelView) {
        globalZOrder_ = globalZOrder;
        modelView_ = modelView;
    }
    const Mat4& getModelView() const { return modelView_; }
    void execute() const { if (func) func(); }

    std::function<void()> func;

private:
    Mat4 modelView_;
};

} // namespace engine
