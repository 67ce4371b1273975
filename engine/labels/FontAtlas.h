#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;
class Texture2D;

// Where a glyph sits in the atlas (pixels, rows from the top) and how it
// stands on the pen.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0.0f;
};

// The glyphs of one face and size packed in shelves into one texture shared
// by every label of that font, so that those labels draw in a single batch.
// Packing happens on the CPU (headless too); the texture is uploaded when a
// label is drawn, again only after new glyphs arrived or when the texture
// belongs to no current context (made headless, or the context was lost).
// The atlas grows downwards, which keeps pixel places but changes texture
// coordinates: users compare height() to know when to recompute theirs.
class FontAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int MAX_HEIGHT = 4096;

    // Shared by path and pixel size; null (with a log line) when the font
    // cannot be opened. Engine thread only.
    static std::shared_ptr<FontAtlas> cached(const std::string& path, int pixelSize);
    static void purgeCache();
    ~FontAtlas();

    // Packs the glyph on first use; a glyph that no longer fits is drawn as
    // nothing (but keeps its advance).
    const AtlasGlyph& glyph(char32_t code);
    // The glyph's advance without packing it: laying out a text (measuring
    // it at a trial size, say) costs no atlas space until it is drawn.
    float advance(char32_t code);
    int ascender() const;
    int lineHeight() const;
    int height() const { return height_; }
    // The texture of the packed glyphs; without a GL context it has the
    // atlas's size and name 0. Null while no glyph has been packed.
    Texture2D* texture();

private:
    explicit FontAtlas(std::shared_ptr<FontFace> face);
    bool reserve(int width, int height, int& x, int& y);

    std::shared_ptr<FontFace> face_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    std::unordered_map<char32_t, float> advances_;
    std::vector<uint8_t> pixels_;
    int height_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    // Counts packed glyphs, so the texture is uploaded again only after new ones.
    unsigned version_ = 0;
    unsigned uploadedVersion_ = ~0u;
    RefPtr<Texture2D> texture_;
};

} // namespace engine
