/*
 * Checks json::parse from both sides: one document holding each kind of value must read correctly,
 * and a table of malformed texts must be refused. The output value is replaced either way, by the
 * new root on success and by null on failure, when the error text also tells the byte position.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

TEST(JsonTest, ReadsEveryKindOfValue) {
    Value out;
    ASSERT_TRUE(json::parse(R"( {"bones": [{"name": "root", "length": 12.5, "x": -3},
                                           {"parent": "root", "flag": true, "none": null}],
                                 "empty": {}, "list": [], "text": "a\"b\\c\/\n\u00e9\ud83d\ude00",
                                 "big": 3000000000, "small": -2147483648, "exp": 2E2,
                                 "same": 1, "same": 2} )",
                            out));
    // These references point into out, so they must not be used after the second parse replaces
    // it.
    const ValueMap& root = out.asValueMap();
    const ValueVector& bones = root.at("bones").asValueVector();
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0].asValueMap().at("name"), Value("root"));
    EXPECT_EQ(bones[0].asValueMap().at("length"), Value(12.5));
    EXPECT_EQ(bones[0].asValueMap().at("x"), Value(-3));
    EXPECT_EQ(bones[1].asValueMap().at("flag"), Value(true));
    EXPECT_TRUE(bones[1].asValueMap().at("none").isNull());
    EXPECT_EQ(root.at("empty"), Value(ValueMap()));
    EXPECT_EQ(root.at("list"), Value(ValueVector()));
    EXPECT_EQ(root.at("text"), Value("a\"b\\c/\n\xC3\xA9\xF0\x9F\x98\x80"));
    // 3000000000 is above INT_MAX and is expected as a double, while -2147483648 is exactly
    // INT_MIN and still an int.
    EXPECT_EQ(root.at("big"), Value(3000000000.0));
    EXPECT_EQ(root.at("small"), Value(INT_MIN));
    EXPECT_EQ(root.at("exp"), Value(200.0));
    // For a repeated key the last value wins.
    EXPECT_EQ(root.at("same"), Value(2));

    ASSERT_TRUE(json::parse("  42 ", out));
    EXPECT_EQ(out, Value(42));
}

TEST(JsonTest, RefusesWhatIsNotStrictJson) {
    // The texts are std::string so that the NUL case can carry its full 7 bytes. The 100000 open
    // brackets must end in an error, not exhaust the stack.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only space", "  \n"},
        {"truncated object", R"({"a": 1)"},
        {"truncated string", R"({"a": "text)"},
        {"truncated escape", R"(["\u12)"},
        {"trailing comma", "[1, 2,]"},
        {"comment", "[1] // note"},
        {"text after", "{} {}"},
        {"single quotes", "{'a': 1}"},
        {"bare key", "{a: 1}"},
        {"missing colon", R"({"a" 1})"},
        {"bad escape", R"(["\x41"])"},
        {"lone high surrogate", R"(["\ud83d"])"},
        {"lone low surrogate", R"(["\ude00"])"},
        {"raw control character", "[\"a\tb\"]"},
        {"leading zero", "[012]"},
        {"bare minus", "[-]"},
        {"dot without digits", "[1.]"},
        {"exponent without digits", "[1e]"},
        {"infinite number", "[1e999]"},
        {"misspelt word", "[tru]"},
        {"nul inside", std::string("[1,\0 2]", 7)},
        {"deep nesting", std::string(100000, '[')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Starts as 7, so a null afterwards proves that the failed parse cleared it.
        Value out(7);
        std::string error;
        EXPECT_FALSE(json::parse(text, out, &error));
        EXPECT_TRUE(out.isNull());
        EXPECT_NE(error.find("at byte"), std::string::npos) << error;
    }
}

} // namespace
} // namespace engine
