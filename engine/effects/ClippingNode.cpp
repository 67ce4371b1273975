/*
 * Limits its children to the shape another node draws, using the stencil buffer. visit() queues
 * three commands around two visits: one clears and opens the mask, the stencil node fills it, the
 * next makes the children test against it, and the last switches the test off. The GL calls run
 * when the renderer executes the queue, not during visit(). The stencil node is no child, so enter
 * and exit callbacks are passed on to it by hand.
 */
#include "engine/effects/ClippingNode.h"

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// Clipping nodes being visited right now; the stencil buffer holds one mask.
int activeClippings = 0;

} // namespace

ClippingNode* ClippingNode::create(Node* stencil) { return createWith(&ClippingNode::initWithStencil, stencil); }

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && running_) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // Exits before the assignment, which may release the last reference.
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && running_) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
    alphaThreshold_ = std::clamp(threshold, 0.0f, 1.0f);
    if (alphaTestState_) alphaTestState_->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, alphaThreshold_);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

// The sprites below share one state, so setAlphaThreshold() reaches them together. visit() repeats
// the walk, which picks up sprites added to the stencil since.
void ClippingNode::applyAlphaTest(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setGLProgramState(alphaTestState_.get());
    for (Node* child : node->getChildren()) applyAlphaTest(child);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    // Children are drawn unclipped in these cases; a clipping node inside another, or inside its
    // stencil, would clear the mask still in use.
    if (!renderer || !stencil_ || activeClippings > 0) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (alphaThreshold_ < 1.0f) {
        if (!alphaTestState_) {
            GLProgram* program =
                GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST);
            alphaTestState_ = GLProgramState::create(program);
            if (alphaTestState_) {
                alphaTestState_->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, alphaThreshold_);
            }
        }
        if (alphaTestState_) applyAlphaTest(stencil_.get());
    }

    ++activeClippings;
    // The commands are members because the renderer gets their addresses and uses them after
    // visit() returns.
    beforeStencil_.init(globalZOrder_);
    beforeStencil_.func = [] {
        glEnable(GL_STENCIL_TEST);
        // glClear obeys the stencil write mask, so it is opened first.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        // Each fragment that reaches this test passes and writes 1; those discarded by the alpha
        // test leave 0.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    };
    renderer->addCommand(&beforeStencil_);

    Mat4 transform = parentTransform * getNodeToParentTransform();
    // The dirty flag makes the stencil follow this node's transform even when parentFlags report
    // no change.
    stencil_->visit(renderer, transform, parentFlags | VISIT_TRANSFORM_DIRTY);

    afterStencil_.init(globalZOrder_);
    afterStencil_.func = [inverted = inverted_] {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        // Children may read the mask but not alter it. They pass where it holds 1, or where it
        // holds 0 when inverted.
        glStencilMask(0);
        glStencilFunc(inverted ? GL_NOTEQUAL : GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    };
    renderer->addCommand(&afterStencil_);

    Node::visit(renderer, parentTransform, parentFlags);

    afterChildren_.init(globalZOrder_);
    afterChildren_.func = [] {
        glStencilMask(0xFF);
        glDisable(GL_STENCIL_TEST);
    };
    renderer->addCommand(&afterChildren_);
    --activeClippings;
}

} // namespace engine
