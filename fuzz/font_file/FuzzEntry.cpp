// Any bytes as a TrueType font file, as far as the game reads one: a label of
// digits, punctuation, letters and a line break set in it at two sizes and
// measured at a third, and the glyphs packed into the font's atlas. A font is
// refused (no label) or gives a label of a finite, non-negative size, and
// every packed glyph lies inside the atlas.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/labels/FontAtlas.h"
#include "engine/labels/Label.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kText = "Level 12: 3;4 \xc3\x9c" "ber\n0123456789 AaBb";
constexpr char32_t kCodes[] = {U'0', U'9', U':', U';', U'A', U'a', U' ', U'\u00dc', U'\u4e2d', U'\U0001F600'};

void checkSize(const engine::Size& size) {
    FUZZ_CHECK(std::isfinite(size.width) && std::isfinite(size.height));
    FUZZ_CHECK(size.width >= 0.0f && size.height >= 0.0f);
}

void checkAtlas(const std::string& path, int pixelSize) {
    const std::shared_ptr<engine::FontAtlas> atlas = engine::FontAtlas::cached(path, pixelSize);
    if (!atlas) return;
    for (char32_t code : kCodes) {
        const engine::AtlasGlyph& glyph = atlas->glyph(code);
        FUZZ_CHECK(std::isfinite(glyph.advance));
        if (glyph.width == 0 || glyph.height == 0) continue;
        FUZZ_CHECK(glyph.x >= 0 && glyph.y >= 0 && glyph.width > 0 && glyph.height > 0);
        FUZZ_CHECK(glyph.x + glyph.width <= engine::FontAtlas::WIDTH && glyph.y + glyph.height <= atlas->height());
        FUZZ_CHECK(atlas->height() <= engine::FontAtlas::MAX_HEIGHT);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeInput("Fonts/fuzzed.ttf", data, size);
    {
        engine::AutoreleasePool pool;
        for (float fontSize : {40.0f, 12.0f}) {
            engine::Label* label = engine::Label::createWithTTF(kText, path, fontSize);
            if (!label) continue;
            checkSize(label->getContentSize());
            if (const std::optional<engine::Size> measured = label->measureAtFontSize(25.0f)) checkSize(*measured);
            label->setString("99:99");
            checkSize(label->getContentSize());
        }
        checkAtlas(path, 40);
    }
    engine::AutoreleasePool::current().drain();
    engine::FontAtlas::purgeCache();
    return 0;
}
