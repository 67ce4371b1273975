#pragma once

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
    void execute() const { if (func) func(); }

    std::function<void()> func;
};

} // namespace engine
