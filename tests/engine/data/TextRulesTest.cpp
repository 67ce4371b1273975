/*
 * Checks that String and Value turn the same text into an int, float, double or bool by the same
 * rules. A table row gives a text and its expected readings; the parameterized test builds both
 * objects from that text and holds them to the same four answers, so a rule changed in one class
 * alone makes a row fail. A separate test covers printf-style formatting into a String.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/String.h"
#include "engine/data/Value.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Level files and settings hold numbers and flags as text; the older text
// object and the tagged value must read a text the same way.
struct TextCase {
    const char* text;
    int asInt;
    float asFloat;
    double asDouble;
    bool asBool;
};

class TextRules : public testing::TestWithParam<TextCase> {
protected:
    // String::create returns an object that the test never releases, so a pool has to be open
    // while the test body runs.
    AutoreleasePool pool;
};

TEST_P(TextRules, StringAndValueReadTheTextAlike) {
    const TextCase& c = GetParam();
    const String* text = String::create(c.text);
    const Value value(c.text);
    EXPECT_EQ(text->intValue(), c.asInt);
    EXPECT_FLOAT_EQ(text->floatValue(), c.asFloat);
    EXPECT_DOUBLE_EQ(text->doubleValue(), c.asDouble);
    EXPECT_EQ(text->boolValue(), c.asBool);
    EXPECT_EQ(value.asInt(), c.asInt);
    EXPECT_FLOAT_EQ(value.asFloat(), c.asFloat);
    EXPECT_DOUBLE_EQ(value.asDouble(), c.asDouble);
    EXPECT_EQ(value.asBool(), c.asBool);
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// The int reading stops at the point or the exponent, while float and double read on:
// "1.123456789e2" gives 1 but 112.34567. The bool reading ignores the number: "-" and "{12.5,30}"
// read as 0 yet are true, and the false rows are "false", "0" and the empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, TextRules,
    testing::Values(TextCase{"42", 42, 42.0f, 42.0, true},
                    TextCase{"-12.75", -12, -12.75f, -12.75, true},
                    TextCase{"+3", 3, 3.0f, 3.0, true},
                    TextCase{" \t7 apples", 7, 7.0f, 7.0, true},
                    TextCase{".5", 0, 0.5f, 0.5, true},
                    TextCase{"5.", 5, 5.0f, 5.0, true},
                    // At most seven digits after the point are read.
                    TextCase{"0.123456789", 0, 0.1234567f, 0.1234567, true},
                    TextCase{"1.123456789e2", 1, 112.34567f, 112.34567, true},
                    TextCase{"2.5E-1", 2, 0.25f, 0.25, true},
                    TextCase{"1e", 1, 1.0f, 1.0, true},
                    TextCase{"99999999999", kIntMax, 99999999999.0f, 99999999999.0, true},
                    TextCase{"{12.5,30}", 0, 0.0f, 0.0, true},
                    TextCase{"-", 0, 0.0f, 0.0, true},
                    TextCase{"true", 0, 0.0f, 0.0, true},
                    TextCase{"yes", 0, 0.0f, 0.0, true},
                    TextCase{"1", 1, 1.0f, 1.0, true},
                    TextCase{"false", 0, 0.0f, 0.0, false},
                    TextCase{"0", 0, 0.0f, 0.0, false},
                    TextCase{"", 0, 0.0f, 0.0, false}));

TEST(String, CreateWithFormatFormatsLikePrintf) {
    AutoreleasePool pool;
    EXPECT_STREQ(String::createWithFormat("%s_%d", "Score", 12)->getCString(), "Score_12");
    EXPECT_STREQ(String::createWithFormat("%s", "")->getCString(), "");
    // The result is 5001 characters long and must come back whole, so a short fixed buffer would
    // not do.
    const std::string longText(5000, 'x');
    EXPECT_EQ(String::createWithFormat("%s!", longText.c_str())->getString(), longText + "!");
}

} // namespace
} // namespace engine
