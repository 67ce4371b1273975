/*
 * Decodes UTF-8 and places the resulting code points on lines. Each stretch between line breaks
 * goes through LineBuilder, which wraps it word by word and records glyph positions and line
 * widths; layoutText then measures the result and shifts glyphs for the alignment, which has to
 * wait until the widths are final.
 */
#include "engine/labels/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text loses its lead byte here, which also keeps the
        // reads of text[i + k] in range.
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) {
            ++i;
            continue;
        }
        // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead is dropped, so an ordinary character that interrupted the sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

class LineBuilder {
public:
    LineBuilder(TextLayout& layout, const std::function<float(char32_t)>& advance, float maxWidth)
        : layout_(layout), advance_(advance), maxWidth_(maxWidth) {}

    // Each pass takes a run of spaces and the word after it. An empty range still adds a line,
    // which keeps blank lines in the height.
    void paragraph(const std::u32string& text, std::size_t begin, std::size_t end) {
        startLine();
        std::size_t i = begin;
        while (i < end) {
            std::size_t spacesEnd = i;
            while (spacesEnd < end && isSpace(text[spacesEnd])) ++spacesEnd;
            std::size_t wordEnd = spacesEnd;
            while (wordEnd < end && !isSpace(text[wordEnd])) ++wordEnd;
            float spaces = width(text, i, spacesEnd);
            float word = width(text, spacesEnd, wordEnd);
            // The first word of a line never wraps, as that would leave an empty line behind. With
            // a maximum of 100, a pen at 60, a space of 5 and a word of 40, the sum is 105: the
            // word starts the next line at 0, the space is not placed and the old width stays 60.
            bool overflows = maxWidth_ > 0.0f && lineHasInk_ && pen_ + spaces + word > maxWidth_;
            if (overflows) {
                startLine();
            } else {
                place(text, i, spacesEnd);
            }
            placeWord(text, spacesEnd, wordEnd);
            i = wordEnd;
        }
    }

private:
    float width(const std::u32string& text, std::size_t begin, std::size_t end) const {
        float w = 0.0f;
        // Rounded per glyph exactly as in placing, so the overflow test agrees with the final pen
        // positions.
        for (std::size_t k = begin; k < end; ++k) w += std::round(advance_(text[k]));
        return w;
    }

    void startLine() {
        line_ = static_cast<int>(layout_.lineWidths.size());
        layout_.lineWidths.push_back(0.0f);
        pen_ = 0.0f;
        lineHasInk_ = false;
    }

    // Used for spaces: they move the pen but leave lineWidths and lineHasInk_ alone, so trailing
    // ones add no width until a word follows.
    void place(const std::u32string& text, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
            layout_.glyphs.push_back({text[k], pen_, line_});
            pen_ += std::round(advance_(text[k]));
        }
    }

    // A word wider than the whole line is split where it overflows.
    void placeWord(const std::u32string& text, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
            float step = std::round(advance_(text[k]));
            // The ink test gives every line at least one glyph of the word, even one wider than
            // maxWidth.
            if (maxWidth_ > 0.0f && lineHasInk_ && pen_ + step > maxWidth_) startLine();
            layout_.glyphs.push_back({text[k], pen_, line_});
            pen_ += step;
            lineHasInk_ = true;
            layout_.lineWidths.back() = pen_;
        }
    }

    TextLayout& layout_;
    const std::function<float(char32_t)>& advance_;
    float maxWidth_;
    int line_ = 0;
    float pen_ = 0.0f;
    bool lineHasInk_ = false;
};

} // namespace

TextLayout layoutText(const std::u32string& text, const std::function<float(char32_t)>& advance,
                      float lineHeight, float maxWidth, TextHAlignment alignment) {
    TextLayout layout;
    // Empty text has no lines and a zero size; past this point there is at least one line, which
    // max_element relies on.
    if (text.empty()) return layout;
    LineBuilder builder(layout, advance, maxWidth);
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find(U'\n', begin);
        if (end == std::u32string::npos) end = text.size();
        builder.paragraph(text, begin, end);
        // A text ending in a line break runs one more empty paragraph first, so "a\n" has two
        // lines.
        if (end == text.size()) break;
        begin = end + 1;
    }
    float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    layout.measured = Size(widest, lineHeight * static_cast<float>(layout.lineWidths.size()));

    float box = maxWidth > 0.0f ? maxWidth : widest;
    for (PlacedGlyph& glyph : layout.glyphs) {
        float slack = box - layout.lineWidths[glyph.line];
        // Floor keeps centred glyphs on whole pixels: a slack of 7 shifts the line by 3.
        if (alignment == TextHAlignment::CENTER) glyph.x += std::floor(slack / 2.0f);
        else if (alignment == TextHAlignment::RIGHT) glyph.x += slack;
    }
    return layout;
}

} // namespace engine
