#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

class Texture2D;

// Groups particle systems of one texture. The renderer already joins
// consecutive systems that share a texture and blend pair into one draw
// call, so the batch only keeps them together in the drawing order.
class ParticleBatchNode : public Node {
public:
    // Null without a texture; the capacity is a hint only.
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* getTexture() const { return texture_.get(); }

    ParticleBatchNode() = default;

private:
    RefPtr<Texture2D> texture_;
};

} // namespace engine
