#pragma once

#include "engine/labels/QuadLabel.h"
#include "engine/labels/TextAlignment.h"
#include "engine/labels/TextLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class FontAtlas;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;

    TTFConfig() = default;
    TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
};

// Text in a TrueType font. The content size is the measured text: the widest
// line by the number of lines, or the dimensions where they are given (a
// width makes lines wrap, a height places them by the vertical alignment).
// Lines break at "\n". Glyphs come from an atlas shared by every label of the
// same font file and size.
class Label : public QuadLabel {
public:
    // Null, with a log line, when the font file cannot be found or opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
    // Any platform font name, drawn with the machine's TrueType sans face
    // (bold when the name says so).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // False (and the label unchanged) when the font cannot be opened.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    // The size of a system-font label (the same as changing the config's size).
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return config_.fontSize; }

    // The content size the label would take at another font size, measured
    // without changing the label or filling an atlas; none when the font
    // cannot be opened at that size.
    std::optional<Size> measureAtFontSize(float fontSize) const;

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Multiplied with the node colour; its alpha with the node opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    int getStringNumLines() const { return static_cast<int>(layout_.lineWidths.size()); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    Label() = default;

protected:
    Texture2D* currentTexture() override;
    void rebuildQuads() override;
    Color4B tint() const override { return textColor_; }

private:
    void relayout();
    TextLayout layOut(const std::function<float(char32_t)>& advance, float lineHeight) const;
    Size boxFor(const TextLayout& layout) const;

    std::string text_;
    TTFConfig config_;
    std::shared_ptr<FontAtlas> atlas_;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    TextLayout layout_;
    int quadsAtlasHeight_ = 0;
};

} // namespace engine
