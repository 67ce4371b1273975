/*
 * Opens a font file with FreeType at one pixel size and delivers advances and coverage bitmaps for
 * single characters. open() returns a font only after the size, the file and the line height have
 * passed its checks, so advance() and rasterize() can use the stored face without testing it. Both
 * load into the face's single glyph slot, where each load replaces the last, which is why
 * rasterize() copies the pixels out.
 */
#include "engine/labels/FontFace.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Every face keeps the library alive, so the order of static teardown does not matter.
std::shared_ptr<FT_LibraryRec_> library() {
    // Initialised once, failure included: if FreeType does not start, every later open() returns
    // null.
    static std::shared_ptr<FT_LibraryRec_> shared = [] {
        FT_Library raw = nullptr;
        if (FT_Init_FreeType(&raw) != 0) {
            log("ERROR: the font rasteriser could not start");
            return std::shared_ptr<FT_LibraryRec_>();
        }
        return std::shared_ptr<FT_LibraryRec_>(raw, [](FT_Library lib) { FT_Done_FreeType(lib); });
    }();
    return shared;
}

// FreeType gives these measures in 64ths of a pixel. 800 is 12.5 pixels and becomes 13, and -800
// becomes -13, since lround takes halves away from zero.
int fromFixed(FT_Pos value) { return static_cast<int>(std::lround(static_cast<double>(value) / 64.0)); }

} // namespace

struct FontFace::Handle {
    std::shared_ptr<FT_LibraryRec_> library;
    FT_Face face = nullptr;
    // The body runs before the members are destroyed, so the face is closed while its library is
    // still alive.
    ~Handle() {
        if (face) FT_Done_Face(face);
    }
};

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize) {
    auto lib = library();
    if (!lib) return nullptr;
    if (pixelSize <= 0) {
        log("ERROR: font size %d is not usable for %s", pixelSize, path.c_str());
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->library = lib;
    if (path.empty() || FT_New_Face(lib.get(), path.c_str(), 0, &handle->face) != 0) {
        // Keeps the destructor from closing a face that was never opened.
        handle->face = nullptr;
        log("ERROR: cannot open font file '%s'", path.c_str());
        return nullptr;
    }
    // Width 0 means the same as the height. From here on, an early return closes the face through
    // handle.
    if (FT_Set_Pixel_Sizes(handle->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log("ERROR: font '%s' has no size %d", path.c_str(), pixelSize);
        return nullptr;
    }
    const FT_Size_Metrics& metrics = handle->face->size->metrics;
    // A broken line gap in the file can make the distance between lines
    // negative, and with it every label's height.
    const int lineHeight = fromFixed(metrics.height);
    if (lineHeight <= 0) {
        log("ERROR: font '%s' has no line height at size %d", path.c_str(), pixelSize);
        return nullptr;
    }
    std::shared_ptr<FontFace> font(new FontFace());
    font->ascender_ = fromFixed(metrics.ascender);
    font->lineHeight_ = lineHeight;
    font->handle_ = std::move(handle);
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    return font;
}

float FontFace::advance(char32_t code) {
    FT_Face face = handle_->face;
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return 0.0f;
    return static_cast<float>(fromFixed(face->glyph->advance.x));
}

GlyphBitmap FontFace::rasterize(char32_t code, int maxWidth, int maxHeight) {
    GlyphBitmap out;
    FT_Face face = handle_->face;
    // Rendering follows the same hinted load as advance(), so both agree;
    // the glyph's size is known from the load, before any pixel is made.
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0) return out;
    const FT_GlyphSlot slot = face->glyph;
    out.advance = static_cast<float>(fromFixed(slot->advance.x));
    const int width = fromFixed(slot->metrics.width), height = fromFixed(slot->metrics.height);
    // Tested before rendering, which is what allocates the bitmap. The advance is already set, so
    // the pen still moves past the glyph that is left out.
    if (width > maxWidth || height > maxHeight) {
        log("ERROR: glyph U+%04X of '%s' at %d px is %dx%d pixels, larger than %dx%d", unsigned(code), path_.c_str(),
            pixelSize_, width, height, maxWidth, maxHeight);
        return out;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // pitch is the distance in bytes between rows and can exceed the width, so rows are copied
        // one at a time. With width 13 and pitch 16, row 2 is read from offset 32 and written at
        // 26.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return out;
}

} // namespace engine
