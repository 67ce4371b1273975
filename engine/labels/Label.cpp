/*
 * Turns a text and a font configuration into placed glyphs, and those into textured quads.
 * Creation and the setters for text, font, box and alignment lead to relayout(), which packs the
 * glyphs, sets the content size and marks the layout dirty; rebuildQuads() then makes the quads
 * from the stored layout. Font sizes and boxes are in points while layout and atlas are in pixels,
 * and the content scale factor converts between them. The atlas is shared between labels, so its
 * height can change without this label doing anything.
 */
#include "engine/labels/Label.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/FontAtlas.h"
#include "engine/labels/SystemFont.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace engine {

namespace {

std::shared_ptr<FontAtlas> openAtlas(const TTFConfig& config) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(config.fontFilePath);
    if (path.empty()) {
        log("ERROR: font file '%s' not found", config.fontFilePath.c_str());
        return nullptr;
    }
    // Atlases are shared by pixel size, so 12 points at scale 2 and 24 points at scale 1 use the
    // same one.
    int pixels = static_cast<int>(std::lround(config.fontSize * Texture2D::getContentScaleFactor()));
    return FontAtlas::cached(path, pixels);
}

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith(&Label::initWithTTF, TTFConfig(fontFile, fontSize), text, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    // Height 0 makes the box as high as its text, which leaves vertical alignment no room to act.
    return createWith(&Label::initWithTTF, config, text, Size(maxLineWidth, 0.0f), hAlignment, TextVAlignment::TOP);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithTTF(text, systemFontPath(fontName), fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    // The atlas has to be in place before relayout(), which uses it without a test.
    atlas_ = openAtlas(config);
    if (!atlas_) return false;
    config_ = config;
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // The new atlas is opened before anything changes, so on failure the label keeps its old font,
    // size and layout.
    auto atlas = openAtlas(config);
    if (!atlas) return false;
    atlas_ = std::move(atlas);
    config_ = config;
    relayout();
    return true;
}

void Label::setSystemFontSize(float size) {
    TTFConfig config = config_;
    config.fontSize = size;
    setTTFConfig(config);
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    // Colour moves no glyph, so the layout is kept.
    markColorDirty();
}

// Each side is chosen separately, and 0 or less means as large as the text. At scale 2, a text of
// 300x60 pixels with dimensions (200, 0) gives a box of 200x30 points.
Size Label::boxFor(const TextLayout& layout) const {
    Size measured = layout.measured / Texture2D::getContentScaleFactor();
    return Size(dimensions_.width > 0.0f ? dimensions_.width : measured.width,
                dimensions_.height > 0.0f ? dimensions_.height : measured.height);
}

// The advance function decides whether layout takes atlas space: relayout() passes one that packs
// glyphs, measureAtFontSize() one that only measures.
TextLayout Label::layOut(const std::function<float(char32_t)>& advance, float lineHeight) const {
    // Layout works in atlas pixels; the node speaks points.
    return layoutText(decodeUtf8(text_), advance, lineHeight, dimensions_.width * Texture2D::getContentScaleFactor(),
                      hAlignment_);
}

std::optional<Size> Label::measureAtFontSize(float fontSize) const {
    TTFConfig config = config_;
    config.fontSize = fontSize;
    // Leaves the label's own atlas and configuration alone. The trial atlas comes from the shared
    // cache and stays there after the measurement.
    std::shared_ptr<FontAtlas> atlas = openAtlas(config);
    if (!atlas) return std::nullopt;
    FontAtlas& trial = *atlas;
    return boxFor(layOut([&trial](char32_t c) { return trial.advance(c); }, static_cast<float>(trial.lineHeight())));
}

void Label::relayout() {
    // Packs the glyphs now, so that every label drawn in a frame finds them
    // in the atlas texture before the first of them uploads it.
    FontAtlas& atlas = *atlas_;
    layout_ = layOut([&atlas](char32_t c) { return atlas.glyph(c).advance; }, static_cast<float>(atlas.lineHeight()));
    setContentSize(boxFor(layout_));
    markLayoutDirty();
}

void Label::rebuildQuads() {
    quads_.clear();
    FontAtlas& atlas = *atlas_;
    float scale = Texture2D::getContentScaleFactor();
    float boxHeight = std::round(contentSize_.height * scale);
    // Negative when the text is higher than its box: centred text then sticks out at both ends,
    // and bottom-aligned text at the top.
    float slack = boxHeight - layout_.measured.height;
    float drop = vAlignment_ == TextVAlignment::TOP ? 0.0f
                 : vAlignment_ == TextVAlignment::CENTER ? std::floor(slack / 2.0f)
                                                         : slack;
    float atlasHeight = static_cast<float>(atlas.height());
    // Remembered because each v below is divided by this height. When the atlas grows from 128 to
    // 256 rows, a glyph at row 64 moves from v 0.5 to 0.25, and old quads would show the wrong
    // pixels.
    quadsAtlasHeight_ = atlas.height();
    for (const PlacedGlyph& placed : layout_.glyphs) {
        const AtlasGlyph& g = atlas.glyph(placed.code);
        // Spaces and glyphs that found no place in the atlas need no quad; the layout has already
        // counted their advance.
        if (g.width == 0 || g.height == 0) continue;
        float baseline = boxHeight - drop - static_cast<float>(placed.line * atlas.lineHeight() + atlas.ascender());
        float left = placed.x + static_cast<float>(g.left);
        float top = baseline + static_cast<float>(g.top);
        float right = left + static_cast<float>(g.width);
        float bottom = top - static_cast<float>(g.height);
        float u0 = static_cast<float>(g.x) / FontAtlas::WIDTH;
        float u1 = static_cast<float>(g.x + g.width) / FontAtlas::WIDTH;
        // Atlas rows run downwards, so v0 belongs to the top edge of the glyph and v1 to the
        // bottom edge.
        float v0 = static_cast<float>(g.y) / atlasHeight;
        float v1 = static_cast<float>(g.y + g.height) / atlasHeight;
        addQuad(left / scale, bottom / scale, right / scale, top / scale, u0, v0, u1, v1);
    }
}

Texture2D* Label::currentTexture() { return atlas_->texture(); }

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Another label may have grown the shared atlas since these quads were made.
    if (atlas_->height() != quadsAtlasHeight_) markLayoutDirty();
    // Comes after the height check, so that the base class already sees the layout marked dirty
    // when it draws.
    QuadLabel::draw(renderer, transform, flags);
}

} // namespace engine
