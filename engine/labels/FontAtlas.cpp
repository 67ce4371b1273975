/*
 * Packs glyph bitmaps from a FontFace into one coverage image in memory and turns that image into
 * a texture on request. glyph() rasterises a character on its first use, gets a place from
 * reserve(), copies the pixels in and raises version_. texture() compares that count with
 * uploadedVersion_ to see whether the image has to be uploaded again.
 */
#include "engine/labels/FontAtlas.h"

#include "engine/base/Log.h"
#include "engine/labels/FontFace.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <map>
#include <utility>

namespace engine {

namespace {

// Empty pixels round every glyph, so linear filtering never pulls in a neighbour.
constexpr int PADDING = 2;
constexpr int FIRST_HEIGHT = 128;

using AtlasCache = std::map<std::pair<std::string, int>, std::shared_ptr<FontAtlas>>;

AtlasCache& atlasCache() {
    static AtlasCache cache;
    return cache;
}

} // namespace

std::shared_ptr<FontAtlas> FontAtlas::cached(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    AtlasCache& cache = atlasCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto face = FontFace::open(path, pixelSize);
    // A failed open is not remembered, so the next request for the same font tries again.
    if (!face) return nullptr;
    std::shared_ptr<FontAtlas> atlas(new FontAtlas(std::move(face)));
    cache.emplace(key, atlas);
    return atlas;
}

// Labels that hold an atlas keep it alive; later requests build a new one.
void FontAtlas::purgeCache() { atlasCache().clear(); }

FontAtlas::FontAtlas(std::shared_ptr<FontFace> face) : face_(std::move(face)) {}

FontAtlas::~FontAtlas() = default;

int FontAtlas::ascender() const { return face_->ascender(); }

int FontAtlas::lineHeight() const { return face_->lineHeight(); }

// Fills a shelf from left to right and starts the next one below the tallest glyph so far. In an
// empty atlas a 30x20 glyph goes to (2, 2) and leaves shelfX_ at 32 and shelfHeight_ at 22, so a
// second one goes to (34, 2).
bool FontAtlas::reserve(int width, int height, int& x, int& y) {
    if (width + PADDING > WIDTH) return false;
    if (shelfX_ + width + PADDING > WIDTH) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    int needed = shelfY_ + height + PADDING;
    if (needed > height_) {
        // The height doubles until the glyph fits: from 128, a need of 300 gives 512.
        int grown = std::max(height_, FIRST_HEIGHT);
        while (grown < needed) grown *= 2;
        if (grown > MAX_HEIGHT) return false;
        height_ = grown;
        // The width is fixed, so new rows are added at the end and packed pixels keep their
        // offsets.
        pixels_.resize(static_cast<std::size_t>(WIDTH) * height_, 0);
    }
    x = shelfX_ + PADDING;
    y = shelfY_ + PADDING;
    shelfX_ += width + PADDING;
    shelfHeight_ = std::max(shelfHeight_, height + PADDING);
    return true;
}

float FontAtlas::advance(char32_t code) {
    auto packed = glyphs_.find(code);
    if (packed != glyphs_.end()) return packed->second.advance;
    auto it = advances_.find(code);
    if (it != advances_.end()) return it->second;
    return advances_[code] = face_->advance(code);
}

const AtlasGlyph& FontAtlas::glyph(char32_t code) {
    auto it = glyphs_.find(code);
    if (it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = face_->rasterize(code, WIDTH - PADDING, MAX_HEIGHT - PADDING);
    // The entry is made before packing, so an empty or unplaceable glyph is remembered too and is
    // not rasterised or logged again. References into an unordered_map survive later insertions,
    // so callers may hold the result while other glyphs are added.
    AtlasGlyph& out = glyphs_[code];
    out.advance = bitmap.advance;
    out.left = bitmap.left;
    out.top = bitmap.top;
    if (bitmap.width == 0 || bitmap.height == 0) return out;
    int x = 0, y = 0;
    if (!reserve(bitmap.width, bitmap.height, x, y)) {
        log("ERROR: glyph atlas of %s at %d px is full", face_->path().c_str(), face_->pixelSize());
        return out;
    }
    for (int row = 0; row < bitmap.height; ++row) {
        auto src = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
        std::copy(src, src + bitmap.width, pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * WIDTH + x);
    }
    out.x = x;
    out.y = y;
    out.width = bitmap.width;
    out.height = bitmap.height;
    ++version_;
    return out;
}

Texture2D* FontAtlas::texture() {
    if (height_ == 0) return nullptr;
    if (uploadedVersion_ == version_ && texture_ && texture_->isUploadedToCurrentContext()) return texture_.get();
    // White with the coverage as alpha, premultiplied: the vertex colour tints it.
    std::vector<uint8_t> rgba(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) std::fill_n(rgba.begin() + i * 4, 4, pixels_[i]);
    if (!texture_) {
        auto* fresh = new Texture2D();
        texture_ = fresh;
        fresh->release();
    }
    if (!texture_->initWithData(rgba.data(), Texture2D::PixelFormat::RGBA8888, WIDTH, height_, true)) {
        // Drops the failed texture, so the next call starts with a fresh one.
        texture_.reset();
        return nullptr;
    }
    uploadedVersion_ = version_;
    return texture_.get();
}

} // namespace engine
