#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/CustomCommand.h"

namespace engine {

class GLProgramState;

// Draws its children only where its stencil node draws (or, inverted, only
// where it does not), through the stencil buffer. With an alpha threshold
// below 1 the stencil's sprites count only where their alpha is above it;
// at 1 their whole quads count. The stencil is not drawn to the screen and is
// not a child, though it is entered and exited with the clipping node.
// A clipping node inside another clips by the outer one only.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    bool initWithStencil(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Clamped to 0-1.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    ClippingNode() = default;

private:
    void applyAlphaTest(Node* node);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
    RefPtr<GLProgramState> alphaTestState_;
    CustomCommand beforeStencil_;
    CustomCommand afterStencil_;
    CustomCommand afterChildren_;
};

} // namespace engine
