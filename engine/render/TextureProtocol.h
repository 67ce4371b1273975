#pragma once

#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

// What a node that draws with a blend pair lets others read and set.
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blend) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

// The same for a node that draws one texture, so that code outside the node
// (a sheet loader, a level node that owns textured children) can swap it.
class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

} // namespace engine
