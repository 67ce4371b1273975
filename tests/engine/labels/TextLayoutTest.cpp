/*
 * Checks line breaking, measuring and alignment of text, and the UTF-8 decoding that comes before
 * them, without opening a font. A simple advance function stands in for glyph metrics, so the
 * expected widths are sums of tens and fours. A table of wrap cases goes through decodeUtf8 and
 * layoutText, and the placed glyphs are gathered back into strings for comparison.
 */
#include "engine/labels/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character is 10 wide except "i" (4), so widths are easy to check by eye.
float advance(char32_t c) { return c == U'i' ? 4.0f : 10.0f; }

// Rebuilds the text of the lines from the glyphs. The result is sized by lineWidths, not by the
// glyphs, so a blank line shows up as an empty string. The cast to char keeps only ASCII intact,
// which is enough for the wrap cases.
std::vector<std::string> lines(const TextLayout& layout) {
    std::vector<std::string> out(layout.lineWidths.size());
    for (const PlacedGlyph& g : layout.glyphs) out[g.line].push_back(static_cast<char>(g.code));
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    // With 0 the text breaks at newlines only.
    float maxWidth;
    std::vector<std::string> lines;
    std::vector<float> widths;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksLinesAndMeasuresThem) {
    const WrapCase& c = GetParam();
    TextLayout layout = layoutText(decodeUtf8(c.text), advance, 20.0f, c.maxWidth, TextHAlignment::LEFT);
    EXPECT_EQ(lines(layout), c.lines);
    EXPECT_EQ(layout.lineWidths, c.widths);
    float widest = 0.0f;
    for (float w : c.widths) widest = std::max(widest, w);
    // Blank lines count towards the height: "a\n\nb" has three lines and measures 10 x 60.
    EXPECT_EQ(layout.measured, Size(widest, 20.0f * static_cast<float>(c.lines.size())));
}

// A line may fill the width exactly: "ab cd" takes 50 of 50, and only "ef" moves down. A space at
// a wrap leaves no glyph, whereas one at the end of the text keeps its glyph but adds nothing to
// the width.
INSTANTIATE_TEST_SUITE_P(
    Layout, WrapTest,
    ::testing::Values(
        WrapCase{"single_line", "abc", 0.0f, {"abc"}, {30.0f}},
        WrapCase{"narrow_glyphs", "iii", 0.0f, {"iii"}, {12.0f}},
        WrapCase{"newlines", "ab\ncde", 0.0f, {"ab", "cde"}, {20.0f, 30.0f}},
        WrapCase{"blank_line_kept", "a\n\nb", 0.0f, {"a", "", "b"}, {10.0f, 0.0f, 10.0f}},
        WrapCase{"wraps_before_overflowing_word", "ab cd ef", 50.0f, {"ab cd", "ef"}, {50.0f, 20.0f}},
        WrapCase{"space_at_wrap_dropped", "abc def", 40.0f, {"abc", "def"}, {30.0f, 30.0f}},
        WrapCase{"long_word_split", "abcdefg", 30.0f, {"abc", "def", "g"}, {30.0f, 30.0f, 10.0f}},
        WrapCase{"no_wrap_without_width", "ab cd ef", 0.0f, {"ab cd ef"}, {80.0f}},
        WrapCase{"trailing_space_not_measured", "ab ", 0.0f, {"ab "}, {20.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    TextLayout layout = layoutText(U"", advance, 20.0f, 100.0f, TextHAlignment::CENTER);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_EQ(layout.measured, Size());
}

TEST(TextLayoutTest, AlignsEachLineInTheBox) {
    struct Case {
        TextHAlignment alignment;
        float maxWidth;
        // Without a maximum width the box is the widest line, so centring gives (40 - 10) / 2 =
        // 15. In a box of 61 the exact value would be 25.5, and the expected 25 shows that the
        // start is rounded down to a whole position.
        float firstX;  // of "a" on the short line
    };
    // "a\nbbbb": the short line is 10 wide, the long one 40.
    for (const Case& c : {Case{TextHAlignment::LEFT, 0.0f, 0.0f}, Case{TextHAlignment::CENTER, 0.0f, 15.0f},
                          Case{TextHAlignment::RIGHT, 0.0f, 30.0f}, Case{TextHAlignment::CENTER, 61.0f, 25.0f},
                          Case{TextHAlignment::RIGHT, 60.0f, 50.0f}}) {
        TextLayout layout = layoutText(U"a\nbbbb", advance, 20.0f, c.maxWidth, c.alignment);
        // The newline leaves no glyph, so one and four characters make five.
        ASSERT_EQ(layout.glyphs.size(), 5u);
        EXPECT_EQ(layout.glyphs[0].x, c.firstX) << "alignment " << int(c.alignment) << " box " << c.maxWidth;
    }
}

TEST(TextLayoutTest, DecodesUtf8AndDropsMalformedBytes) {
    // The first text has sequences of one, two, three and four bytes. In the malformed one the
    // literal is split into pieces because a hex escape takes in every hex digit after it, and "b"
    // and "c" are such digits.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), std::u32string(U"a\u00E9\u20AC\U0001F600"));
    // A lone continuation byte, a truncated sequence at the end, a lead byte followed by ASCII.
    EXPECT_EQ(decodeUtf8("\x80" "b\xC3" "c\xE2\x82"), std::u32string(U"bc"));
}

} // namespace
} // namespace engine
