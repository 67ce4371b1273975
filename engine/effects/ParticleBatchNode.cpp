/*
 * Sets up a node that holds a reference to one texture. Without a texture, initialisation logs and
 * fails before the base node is touched; the capacity is ignored.
 */
#include "engine/effects/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createWith(&ParticleBatchNode::initWithTexture, texture, capacity);
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int /*capacity*/) {
    if (!texture) {
        log("ERROR: a particle batch needs a texture");
        return false;
    }
    if (!Node::init()) return false;
    texture_ = texture;
    return true;
}

} // namespace engine
