#pragma once

#include "engine/base/Geometry.h"
#include "engine/labels/TextAlignment.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Code points of a UTF-8 text; malformed bytes are dropped rather than
// guessed at, so a broken string still lays out what it can.
std::u32string decodeUtf8(const std::string& text);

struct PlacedGlyph {
    char32_t code = 0;
    // Pen position of the glyph's origin: x from the left edge of the text
    // box, line counted from the top.
    float x = 0.0f;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    // The widest line and the height of all lines: the label's measured size.
    Size measured;
};

// Places the glyphs of a text on lines. Lines break at "\n" and, when
// maxWidth > 0, before the word that would overflow (a word longer than a
// whole line is split between characters). Spaces at a wrap are not counted
// in the line's width. Alignment is applied within maxWidth when it is given,
// else within the widest line. Pen positions are whole pixels so that glyphs
// land on the same pixels however the text is moved.
TextLayout layoutText(const std::u32string& text, const std::function<float(char32_t)>& advance,
                      float lineHeight, float maxWidth, TextHAlignment alignment);

} // namespace engine
