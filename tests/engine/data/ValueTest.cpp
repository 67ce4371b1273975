/*
 * Pins down how Value converts between types, copies, moves and compares. A table drives one
 * parameterized test that reads a value as bool, int, float, double and string, and single tests
 * cover what a table cannot show: NaN, access as the wrong container type, deep copies, the state
 * after a move, and equality. Code that reads loosely typed data depends on these results, since a
 * conversion that makes no sense yields a zero, an empty text or an empty container.
 */
#include "engine/data/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The name also becomes part of the test's name through the generator at the end of the table, so
// it must be unique and made of letters, digits or underscores.
struct ConversionCase {
    const char* name;
    Value value;
    bool asBool;
    int asInt;
    float asFloat;
    double asDouble;
    std::string asString;
};

class ValueConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversion, FollowsTheUsualRules) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Numbers too large for an int stop at its limits, so 1e10 gives kIntMax, while -1e300 as a float
// becomes minus infinity. Fractions are cut toward zero: -2.9 gives -2. Containers convert to
// false, zero and empty text even when they hold elements.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversion,
    testing::Values(
        ConversionCase{"null", Value(), false, 0, 0.0f, 0.0, ""},
        ConversionCase{"true", Value(true), true, 1, 1.0f, 1.0, "true"},
        ConversionCase{"false", Value(false), false, 0, 0.0f, 0.0, "false"},
        ConversionCase{"negativeInt", Value(-7), true, -7, -7.0f, -7.0, "-7"},
        ConversionCase{"zeroInt", Value(0), false, 0, 0.0f, 0.0, "0"},
        ConversionCase{"floatWithFraction", Value(12.5f), true, 12, 12.5f, 12.5, "12.5"},
        ConversionCase{"floatShortestText", Value(0.1f), true, 0, 0.1f, static_cast<double>(0.1f), "0.1"},
        ConversionCase{"wholeDoubleHasNoTrailingZeros", Value(3.0), true, 3, 3.0f, 3.0, "3"},
        ConversionCase{"negativeDoubleTruncatesTowardZero", Value(-2.9), true, -2, -2.9f, -2.9, "-2.9"},
        ConversionCase{"hugeDoubleSaturatesInt", Value(1e10), true, kIntMax, 1e10f, 1e10, "1e+10"},
        ConversionCase{"hugeNegativeSaturatesInt", Value(-1e300), true, kIntMin,
                       -std::numeric_limits<float>::infinity(), -1e300, "-1e+300"},
        ConversionCase{"decimalText", Value("12.5"), true, 12, 12.5f, 12.5, "12.5"},
        ConversionCase{"textWithLeadingBlanksAndTail", Value("  -3abc"), true, -3, -3.0f, -3.0, "  -3abc"},
        ConversionCase{"wordText", Value("abc"), true, 0, 0.0f, 0.0, "abc"},
        ConversionCase{"falseText", Value("false"), false, 0, 0.0f, 0.0, "false"},
        ConversionCase{"emptyText", Value(""), false, 0, 0.0f, 0.0, ""},
        ConversionCase{"exponentText", Value("1e3"), true, 1, 1000.0f, 1000.0, "1e3"},
        ConversionCase{"map", Value(ValueMap{{"a", Value(1)}}), false, 0, 0.0f, 0.0, ""},
        ConversionCase{"vector", Value(ValueVector{Value(1)}), false, 0, 0.0f, 0.0, ""}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// Casting NaN to int is undefined in C++, so the conversion needs its own rule beside the limits
// for huge numbers.
TEST(Value, NaNConvertsToZeroInt) { EXPECT_EQ(Value(std::nan("")).asInt(), 0); }

TEST(Value, ContainerOfAnotherTypeIsEmptyAndWritesToItAreLost) {
    Value text("not a map");
    // Asking for the wrong container type must still return something writable, but the write may
    // not reach the value nor show up later in another one, which is what the checks on a second
    // value look for.
    text.asValueMap()["lost"] = Value(1);
    text.asValueVector().push_back(Value(2));
    text.asIntKeyMap()[3] = Value(3);

    Value other(5);
    EXPECT_TRUE(other.asValueMap().empty());
    EXPECT_TRUE(other.asValueVector().empty());
    EXPECT_TRUE(other.asIntKeyMap().empty());
    EXPECT_EQ(text, Value("not a map"));
    // The const reference selects the const overload, which must also give an empty map.
    const Value& constant = text;
    EXPECT_TRUE(constant.asValueMap().empty());
}

TEST(Value, CopiesAreDeepAndMovesLeaveNull) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    // The change is made two levels down, so a copy that shared its inner list would show 3
    // elements in the original as well.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3.0));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): the documented state
    EXPECT_EQ(moved.getType(), Value::Type::MAP);

    // Assigning to a moved-from value must make it fully usable again.
    copy = original;
    EXPECT_EQ(copy, original);
}

TEST(Value, EqualityComparesTypeAndContent) {
    // There is no numeric promotion in comparisons: int 1, float 1 and double 1 all differ because
    // their types do.
    EXPECT_NE(Value(1), Value(1.0f));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(ValueMap{{"k", Value(ValueVector{Value(true)})}}),
              Value(ValueMap{{"k", Value(ValueVector{Value(true)})}}));
    EXPECT_NE(Value(ValueMap{{"k", Value(1)}}), Value(ValueMap{{"k", Value(2)}}));
    EXPECT_TRUE(Value::Null.isNull());
    // A null C string becomes an empty text, not a null value.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)), Value(""));
}

} // namespace
} // namespace engine
