/*
 * Makes frames over a texture, with their rect, rotation, trimming offset and original size. Both
 * creators and clone end in initWithTexture, which refuses a null texture before it sets a field.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed frame: no offset, and the rect's size is the original size.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createWith(&SpriteFrame::initWithTexture, texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
    // The creator takes no sheet data, so it is carried over here; the texture is shared with the
    // copy.
    if (copy) copy->sheetData_ = sheetData_;
    return copy;
}

} // namespace engine
