/*
 * Checks how level dictionaries and arrays turn property list text into booleans, numbers, points,
 * sizes, rectangles and colours, and what they answer when a key is absent or its value has the
 * wrong form. Most tests parse a short text with document() and read it back by key. The last one
 * converts whole containers into the engine's value types. Objects come from create functions as
 * raw pointers that no test releases; the autorelease pool is drained after each test, so they
 * must not be kept beyond it.
 */
#include "level/LevelArray.h"
#include "level/LevelDictionary.h"
#include "level/LevelTextForms.h"
#include "level/LevelUtils.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/data/Number.h"
#include "engine/data/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The body goes straight into the root dictionary, so it must be pairs of a key and a value
// element. Text that can't be parsed gives null.
LevelDictionary* document(const std::string& body) {
    return LevelDictionary::createWithDocument("<plist><dict>" + body + "</dict></plist>");
}

class LevelDataTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

// One text read in several ways; x and y are expected both as a point and as a size, and are 0
// where the text isn't a pair.
struct TextCase {
    const char* text;
    bool truth;
    float x, y;
};

TEST_F(LevelDataTest, ScalarsAndPointsFromTheirTexts) {
    // A point needs braces around exactly two numbers, with spaces allowed: "{ -1 , 2.25 }" is
    // read, while "12.5,30" and "{1,2,3}" give zero. As a boolean, a text that is neither empty,
    // "0" nor "false" counts as true here, even "{12.5,30}".
    const TextCase cases[] = {
        {"true", true, 0, 0},      {"1", true, 0, 0},           {"yes", true, 0, 0},
        {"false", false, 0, 0},    {"0", false, 0, 0},          {"", false, 0, 0},
        {"{12.5,30}", true, 12.5f, 30}, {"{ -1 , 2.25 }", true, -1, 2.25f}, {"12.5,30", true, 0, 0},
        {"{1,2,3}", true, 0, 0},   {"{{1,2},{3,4}}", true, 0, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        LevelDictionary* d = document("<key>v</key><string>" + std::string(c.text) + "</string>");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->boolForKey("v"), c.truth);
        EXPECT_EQ(d->pointForKey("v"), engine::Vec2(c.x, c.y));
        EXPECT_EQ(d->sizeForKey("v"), engine::Size(c.x, c.y));
    }
    // An absent key gives the type's zero value, but null for containers, so callers must check
    // those before use.
    LevelDictionary* empty = LevelDictionary::create();
    EXPECT_FALSE(empty->boolForKey("missing"));
    EXPECT_EQ(empty->pointForKey("missing"), engine::Vec2());
    EXPECT_EQ(empty->floatForKey("missing"), 0.0f);
    EXPECT_EQ(empty->intForKey("missing"), 0);
    EXPECT_EQ(empty->stringForKey("missing"), "");
    EXPECT_EQ(empty->dictForKey("missing"), nullptr);
    EXPECT_EQ(empty->arrayForKey("missing"), nullptr);
}

// Digits at the start count and the rest is dropped: "7px" is 7, and "abc", with no leading
// number, is 0.
TEST_F(LevelDataTest, NumbersFollowTheLeadingNumberRule) {
    LevelDictionary* d = document("<key>f</key><real>3.141592653</real><key>i</key><integer>42</integer>"
                                  "<key>t</key><string>7px</string><key>n</key><string>abc</string>");
    EXPECT_FLOAT_EQ(d->floatForKey("f"), 3.1415926f);
    EXPECT_EQ(d->intForKey("i"), 42);
    EXPECT_EQ(d->intForKey("t"), 7);
    EXPECT_EQ(d->floatForKey("n"), 0.0f);
    // The text is kept as written, with more digits than the float read from it can hold.
    EXPECT_EQ(d->stringForKey("f"), "3.141592653");
}

TEST_F(LevelDataTest, RectanglesAndColours) {
    LevelDictionary* d = document(
        "<key>r</key><string>{{1,2},{3.5,-4}}</string><key>bad</key><string>{{1,2}{3,4}}</string>"
        "<key>c</key><string>{{1,0.5},{0.25,1}}</string><key>white</key><string>{{1,1},{1,0}}</string>"
        "<key>over</key><string>{{1.004,-0.5},{2,1}}</string>");
    EXPECT_EQ(d->rectForKey("r"), engine::Rect(1, 2, 3.5f, -4));
    // The comma between the two pairs is absent, which rejects the whole rectangle instead of
    // keeping the first half.
    EXPECT_EQ(d->rectForKey("bad"), engine::Rect());
    // The order is red and green, then blue and alpha. Channels are cut off, not rounded: 0.5 *
    // 255 = 127.5 gives 127, and 0.25 * 255 = 63.75 gives 63.
    EXPECT_EQ(d->colorForKey("c"), (engine::Color3B{255, 127, 63}));
    // Alpha is never read: opacity comes from the node's "alpha".
    EXPECT_EQ(d->colorForKey("white"), engine::Color3B::WHITE);
    EXPECT_EQ(d->colorForKey("bad"), engine::Color3B::BLACK);
    EXPECT_EQ(d->colorForKey("missing"), engine::Color3B::BLACK);
    // A fraction just above 1 is full, not wrapped to 0; a negative one is 0.
    EXPECT_EQ(d->colorForKey("over"), (engine::Color3B{255, 0, 255}));
}

// Asking for a value as another kind never converts it: a container read as text is empty, and a
// container of the other kind, or a text read as a container, is null.
TEST_F(LevelDataTest, ContainersOfTheWrongKindAreNone) {
    LevelDictionary* d = document("<key>dict</key><dict><key>a</key><string>1</string></dict>"
                                  "<key>list</key><array><string>x</string><dict/></array>");
    EXPECT_EQ(d->stringForKey("dict"), "");
    EXPECT_EQ(d->arrayForKey("dict"), nullptr);
    EXPECT_EQ(d->dictForKey("list"), nullptr);
    LevelArray* list = d->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->stringAtIndex(0), "x");
    EXPECT_EQ(list->dictAtIndex(0), nullptr);
    EXPECT_NE(list->dictAtIndex(1), nullptr);
    EXPECT_EQ(list->stringAtIndex(1), "");
}

TEST_F(LevelDataTest, MalformedDocumentsGiveNone) {
    EXPECT_EQ(LevelDictionary::createWithDocument(""), nullptr);
    EXPECT_EQ(LevelDictionary::createWithDocument("<plist><dict><key>a</key>"), nullptr);
    // Well-formed, but the root is an array, and only a dictionary can become the result.
    EXPECT_EQ(LevelDictionary::createWithDocument("<plist><array/></plist>"), nullptr);
    EXPECT_EQ(LevelDictionary::createWithContentsOfFile("/nonexistent/level.lvplist"), nullptr);
}

TEST_F(LevelDataTest, ConversionToValuesKeepsDepthAndNumberKinds) {
    LevelDictionary* d = document("<key>list</key><array><dict><key>a</key><string>1</string></dict></array>"
                                  "<key>text</key><string>t</string>");
    const engine::ValueMap map = LevelUtils::Dictionary_To_ValueMap(d);
    ASSERT_EQ(map.size(), 2u);
    const engine::ValueVector& list = map.at("list").asValueVector();
    ASSERT_EQ(list.size(), 1u);
    // Text stays text: "1" becomes a string value, not the number 1.
    EXPECT_EQ(list[0].asValueMap().at("a"), engine::Value("1"));
    EXPECT_EQ(map.at("text"), engine::Value("t"));

    // Containers built in code hold boxed numbers, which stay numbers.
    engine::Dictionary* built = engine::Dictionary::create();
    built->setObject(engine::Double::create(2.5), "double");
    built->setObject(engine::Float::create(1.5f), "float");
    built->setObject(engine::Integer::create(7), "int");
    built->setObject(engine::Bool::create(true), "bool");
    const engine::ValueMap numbers = LevelUtils::Dictionary_To_ValueMap(built);
    // The type is checked as well as converted, so a float must not be widened to a double on the
    // way.
    EXPECT_EQ(numbers.at("double").getType(), engine::Value::Type::DOUBLE);
    EXPECT_EQ(numbers.at("float").getType(), engine::Value::Type::FLOAT);
    EXPECT_EQ(numbers.at("int"), engine::Value(7));
    EXPECT_EQ(numbers.at("bool"), engine::Value(true));
    // Null input counts as an empty container.
    EXPECT_TRUE(LevelUtils::Dictionary_To_ValueMap(nullptr).empty());
    EXPECT_TRUE(LevelUtils::Array_To_ValueVector(nullptr).empty());
}

} // namespace
