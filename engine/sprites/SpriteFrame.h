#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/data/Value.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

// A rectangle of a texture with the trimming data of a sheet: rect in points
// (in the texture, unrotated size when rotated), rotated 90 degrees clockwise
// in the sheet, offset of the trimmed rect's centre from the original
// image's centre, and the original (untrimmed) size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    SpriteFrame() = default;

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // Empty for a frame that no sheet made.
    const ValueMap& getSheetData() const { return sheetData_; }
    void setSheetData(ValueMap data) { sheetData_ = std::move(data); }
    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    ValueMap sheetData_;
};

} // namespace engine
