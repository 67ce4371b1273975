#pragma once

#include "engine/labels/QuadLabel.h"

#include <string>

namespace engine {

// Text drawn from a character map: one image cut into cells of a fixed size,
// read in rows from the top-left, cell i holding the character
// startCharMap + i. Every character takes one cell's width, so the content
// size is (characters x cell width, cell height); a character the map does not
// hold leaves its cell empty.
class LabelAtlas : public QuadLabel {
public:
    // Null, with a log line, when the image cannot be loaded or a cell size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }

    LabelAtlas() = default;

protected:
    Texture2D* currentTexture() override { return texture_.get(); }
    void rebuildQuads() override;

private:
    std::string text_;
    RefPtr<Texture2D> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startCharMap_ = 0;
};

} // namespace engine
