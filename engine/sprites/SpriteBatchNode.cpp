/*
 * Draws a subtree of sprites that share one texture with a single quad command. A visit first
 * updates the subtree's transforms without a renderer, then walks the visible nodes again, copies
 * each matching sprite's quad into one buffer in world space, and queues that buffer. Direct
 * children are checked for the texture when added, and every sprite again while collecting, since
 * its texture may have changed or it may sit deeper in the tree.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode() = default;
SpriteBatchNode::~SpriteBatchNode() = default;

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    return createWith(&SpriteBatchNode::initWithFile, file, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    return createWith(&SpriteBatchNode::initWithTexture, texture, capacity);
}

bool SpriteBatchNode::initWithFile(const std::string& file, std::size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("SpriteBatchNode: cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    // The capacity is room set aside in advance, not a limit: more quads than this still go in.
    quads_.reserve(capacity);
    blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    programState_ =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    return true;
}

bool SpriteBatchNode::accepts(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be children");
        return false;
    }
    // Compares the texture objects, not their contents. A sprite with no texture yet is refused
    // too, as the batch node's own is not null after initialising.
    if (sprite->getTexture() != texture_.get()) {
        log("SpriteBatchNode: a child sprite must use the batch node's texture");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    // A refused child is logged and simply not added; the caller gets no other sign of it.
    if (!child || !accepts(child)) return;
    Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || !accepts(child)) return;
    Node::addChild(child, localZOrder, name);
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Needed here as well as in the base visit, because the draw() call below would otherwise
    // still show a hidden node's children.
    if (!visible_) return;
    // Transforms (and touch order) of the whole subtree, without its own draws.
    Node::visit(nullptr, parentTransform, parentFlags);
    if (renderer) draw(renderer, modelViewTransform_, parentFlags);
}

void SpriteBatchNode::collectQuads(Node* node) {
    // The order a normal visit would draw in: children below zero, the node, the rest.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Stops at the first child that is not below zero, so it relies on children being in ascending
    // z-order. Children at -1, 0 and 2 give -1, the node, 0, 2, with the second loop going on from
    // the same index.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (children[i]->isVisible()) collectQuads(children[i]);
    }
    auto* sprite = dynamic_cast<Sprite*>(node);
    // A node that fails this adds no quad, but its children are still walked.
    if (sprite && sprite->getTexture() == texture_.get()) {
        const Mat4& world = sprite->getModelViewTransform();
        // Works on a copy: the sprite's own quad must stay in its own space, or each draw would
        // transform it again.
        V3F_C4B_T2F_Quad quad = sprite->getQuad();
        for (V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            Vertex3F& v = corner->vertices;
            world.transformPoint(v.x, v.y, v.z, v.x, v.y, v.z);
        }
        // Adding may move the buffer, so draw() takes its address only after all quads are in.
        quads_.push_back(quad);
    }
    for (; i < children.size(); ++i) {
        if (children[i]->isVisible()) collectQuads(children[i]);
    }
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4&, uint32_t) {
    if (!renderer || !programState_) return;
    // Rebuilt from nothing on each draw, so sprites that moved, changed colour, were hidden or
    // were removed need no tracking.
    quads_.clear();
    for (Node* child : children_) {
        if (child->isVisible()) collectQuads(child);
    }
    if (quads_.empty()) return;
    // The quads are already in world space.
    quadCommand_.init(globalZOrder_, texture_->getName(), programState_.get(), blendFunc_, quads_.data(),
                      quads_.size(), Mat4());
    renderer->addCommand(&quadCommand_);
}

} // namespace engine
