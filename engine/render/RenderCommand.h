#pragma once

namespace engine {

// Something the renderer executes in order: by global z, then by submission.
class RenderCommand {
public:
    enum class Type { Quad, Triangles, Custom };

    virtual ~RenderCommand() = default;
    Type getType() const { return type_; }
    float getGlobalZOrder() const { return globalZOrder_; }

protected:
    explicit RenderCommand(Type type) : type_(type) {}

    Type type_;
    float globalZOrder_ = 0.0f;
};

} // namespace engine
