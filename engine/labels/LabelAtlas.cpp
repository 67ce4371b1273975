/*
 * Loads a character map image, then turns each byte of the text into one fixed-size cell of it.
 * Setting the text only updates the content size and marks the layout dirty; the quads are rebuilt
 * on the next draw through the base class.
 */
#include "engine/labels/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
    return createWith(&LabelAtlas::initWithString, text, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap) {
    if (!Node::init()) return false;
    // Positive sizes are required because rebuildQuads divides the image size by them.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("ERROR: character map '%s' with cells of %d x %d", charMapFile.c_str(), itemWidth, itemHeight);
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("ERROR: character map '%s' could not be loaded", charMapFile.c_str());
        return false;
    }
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharMap_ = startCharMap;
    // Comes after the cell sizes are stored, since setString multiplies by them.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    float scale = Texture2D::getContentScaleFactor();
    setContentSize(Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()) / scale,
                        static_cast<float>(itemHeight_) / scale));
    markLayoutDirty();
}

void LabelAtlas::rebuildQuads() {
    quads_.clear();
    // Cells are given in pixels of the image; the label's size is in points.
    float scale = Texture2D::getContentScaleFactor();
    int pixelsWide = texture_->getPixelsWide();
    int pixelsHigh = texture_->getPixelsHigh();
    int columns = pixelsWide / itemWidth_;
    int rows = pixelsHigh / itemHeight_;
    float w = static_cast<float>(itemWidth_) / scale;
    float h = static_cast<float>(itemHeight_) / scale;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes from 0x80 up positive. With a start of 48, '5' (53) is cell 5; in a
        // 64 x 32 image of 16 x 16 cells that is column 1, row 1, so u runs from 0.25 to 0.5 and v
        // from 0.5 to 1.
        int cell = static_cast<unsigned char>(text_[i]) - startCharMap_;
        // Partial cells at the right and bottom edges do not count. A skipped character still
        // leaves its gap, because x comes from i and not from the number of quads.
        if (cell < 0 || columns == 0 || cell >= columns * rows) continue;
        float u0 = static_cast<float>((cell % columns) * itemWidth_) / pixelsWide;
        float v0 = static_cast<float>((cell / columns) * itemHeight_) / pixelsHigh;
        float u1 = u0 + static_cast<float>(itemWidth_) / pixelsWide;
        float v1 = v0 + static_cast<float>(itemHeight_) / pixelsHigh;
        float x = w * static_cast<float>(i);
        addQuad(x, 0.0f, x + w, h, u0, v0, u1, v1);
    }
}

} // namespace engine
