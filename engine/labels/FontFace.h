#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One rasterised glyph: an 8-bit coverage bitmap and where it sits relative
// to the pen on the baseline (left is rightwards, top is upwards).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

// A TrueType face at one pixel size, rasterised with FreeType on the engine
// thread.
class FontFace {
public:
    // Null (and a log line) when the file is absent, not a font, or has no
    // positive line height at the size.
    static std::shared_ptr<FontFace> open(const std::string& path, int pixelSize);
    ~FontFace();

    // An empty bitmap for a character the face cannot draw, and for one
    // whose bitmap would be wider or higher than given (with its advance,
    // and a log line): a broken file can make every glyph gigabytes large.
    GlyphBitmap rasterize(char32_t code, int maxWidth, int maxHeight);
    // The pen advance alone, as rasterize() gives it, without drawing: 0 for
    // a character the face cannot load.
    float advance(char32_t code);
    int ascender() const { return ascender_; }
    int lineHeight() const { return lineHeight_; }
    int pixelSize() const { return pixelSize_; }
    const std::string& path() const { return path_; }

private:
    FontFace() = default;

    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::string path_;
    int pixelSize_ = 0;
    int ascender_ = 0;
    int lineHeight_ = 0;
};

} // namespace engine
