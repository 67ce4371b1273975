/*
 * Runs tables of input and expected text through the two label helpers, one replacing substrings
 * and one respelling numbers for a glyph atlas.
 */
#include "app/LabelText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Replacement {
    std::string text, search, replacement, expected;
};

TEST(LabelText, ReplaceStringReplacesLeftToRightWithoutRescanning) {
    // Matching goes on behind the text just handled: "aaa" with "aa" to "b" takes the first two
    // letters and leaves one, giving "ba". An empty search leaves the text as it is.
    const std::vector<Replacement> cases = {
        {"aba", "a", "aa", "aabaa"},             // inserted text is not searched again
        {"aaa", "aa", "b", "ba"},                // overlapping occurrences, left first
        {"line\\nbreak", "\\n", "\n", "line\nbreak"},
        {"nothing here", "x", "y", "nothing here"},
        {"", "a", "b", ""},
        {"abc", "", "x", "abc"},                 // an empty search would never end
        {"abcabc", "abc", "", ""},
    };
    for (const Replacement& c : cases) {
        EXPECT_EQ(replaceString(c.text, c.search, c.replacement), c.expected)
            << "\"" << c.text << "\" with \"" << c.search << "\" -> \"" << c.replacement << "\"";
    }
}

TEST(LabelText, NumberLabelsSpellPointsSpacesAndDollarsWithTheirAtlasGlyphs) {
    // A point and a space both become a colon and a dollar sign becomes a semicolon, so "1.99 $"
    // turns into "1:99:;". Digits keep their own characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.99 $", "1:99:;"}, {"2 500", "2:500"}, {"$4.99", ";4:99"}, {"", ""}, {"1234567890", "1234567890"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(getLabelFormatedString(text), expected) << text;
}

} // namespace
