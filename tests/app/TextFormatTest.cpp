/*
 * Checks formatText, which puts one number into a text that may come from a translation. The
 * tables cover whole numbers, fractions and malformed placeholders. The common rule is that the
 * first usable placeholder takes the number and whatever cannot be filled stays as plain text.
 */
#include "app/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct WholeCase {
    std::string text;
    int number;
    std::string expected;
};

TEST(TextFormat, PutsAWholeNumberIntoTheFirstPlaceholder) {
    const std::vector<WholeCase> cases = {
        {"You earned %d coins", 339, "You earned 339 coins"},
        {"%i", -7, "-7"},
        {"Level %ld", 12, "Level 12"},
        {"%lld and %hd", 5, "5 and %hd"},        // one number: a second placeholder stays text
        {"%s coins", 40, "40 coins"},
        {"%@ coins", 40, "40 coins"},
        {"%1$d coins", 8, "8 coins"},
        {"%05d", 42, "00042"},
        {"%-4d|", 3, "3   |"},
        {"%+d", 3, "+3"},
        {"%.1f km", 3, "3.0 km"},
        {"%u", -1, "-1"},                        // no wrap to a huge unsigned value
        {"no placeholder", 9, "no placeholder"},
        {"", 9, ""},
    };
    for (const WholeCase& c : cases) EXPECT_EQ(formatText(c.text, c.number), c.expected) << c.text;
}

struct RealCase {
    std::string text;
    double number;
    std::string expected;
};

TEST(TextFormat, FractionsFollowThePlaceholderKind) {
    // The placeholder decides the form: %d cuts off the fraction, while %s and %@ keep it when
    // there is one, so 2.0 gives "2" and 2.5 gives "2.5". Under %d, a NaN gives 0 and values
    // beyond long long stop at its limits.
    const std::vector<RealCase> cases = {
        {"%.1f", 30.94, "30.9"},
        {"%.2f%%", 12.5, "12.50%"},
        {"%f", 0.5, "0.500000"},
        {"%g", 0.25, "0.25"},
        {"%d", 30.9, "30"},                      // truncated toward zero
        {"%d", -2.7, "-2"},
        {"%s", 2.0, "2"},
        {"%@", 2.5, "2.5"},
        {"%d", std::nan(""), "0"},
        {"%d", 1e300, std::to_string(std::numeric_limits<long long>::max())},
        {"%d", -1e300, std::to_string(std::numeric_limits<long long>::min())},
    };
    for (const RealCase& c : cases) EXPECT_EQ(formatText(c.text, c.number), c.expected) << c.text;
}

TEST(TextFormat, HostileOrBrokenTranslationsStayText) {
    // In the last case the explicit lengths keep the zero byte, where a plain C string would end.
    // The expected literal is split because "\01" would be read as one octal escape.
    const std::vector<WholeCase> cases = {
        {"100%% sure, %d", 7, "100% sure, 7"},
        {"%n%d", 1, "%n1"},                      // %n would write memory
        {"%d %n %s %s %x", 1, "1 %n %s %s %x"},  // only one argument exists
        {"%x%d", 1, "%x1"},
        {"%p", 1, "%p"},
        {"50%", 1, "50%"},
        {"%", 1, "%"},
        {"%%", 1, "%"},
        {"%%d", 1, "%d"},
        {"%.", 1, "%."},
        {"%1$", 1, "%1$"},
        {"%2$d", 1, "%2$d"},                     // no second argument to point at
        {"%999999999d", 1, "%999999999d"},       // a width no layout asks for
        {"%.500f", 1, "%.500f"},
        {"%#x", 1, "%#x"},
        {std::string("a\0%d", 4), 1, std::string("a\0" "1", 3)},
    };
    for (const WholeCase& c : cases) EXPECT_EQ(formatText(c.text, c.number), c.expected) << c.text;
}

TEST(TextFormat, WidePrecisionsOfHugeNumbersAreNotCut) {
    const std::string text = formatText("%.64f", 1e308);
    // 1e308 has 309 digits before the point, then come the point and 64 decimals, 374 characters
    // in all. A result cut to a smaller buffer would be shorter.
    EXPECT_EQ(text.size(), 309u + 1u + 64u);
    EXPECT_EQ(text.substr(0, 1), "1");
}

} // namespace
