/*
 * Checks plist::parse and plist::write for both kinds of container: Value maps and vectors, where
 * numbers and flags keep their types, and the older Dictionary and Array, where every scalar
 * becomes text. Good documents are parsed, compared and written again, and the result must match
 * the source text exactly. Bad input must return false and leave the given container empty, even
 * if it held something before. Tests that make Dictionary or Array objects keep an AutoreleasePool
 * alive meanwhile, and the file tests write into the current directory.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/data/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <fstream>

namespace engine {
namespace {

// The round trip compares the writer's output with this text byte for byte, so the header and line
// breaks must be the writer's own. The body has to bring its final newline, since the closing tag
// follows directly.
std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "</plist>\n";
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// ---- documents that read into values and write back to the same text ------

struct RoundTripCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string body;
    Value expected;  // a MAP or a VECTOR: the root
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReadsTheValuesAndWritesTheSameDocument) {
    const RoundTripCase& c = GetParam();
    const std::string text = document(c.body);
    // The expected root picks the overload, since a document with the other root kind is refused.
    if (c.expected.getType() == Value::Type::MAP) {
        ValueMap map;
        ASSERT_TRUE(plist::parse(text, map));
        // The values are compared before anything is written: a mistake that the reader and the
        // writer share would cancel out in a comparison of texts alone.
        EXPECT_EQ(Value(map), c.expected);
        EXPECT_EQ(plist::write(map), text);
    } else {
        ValueVector vector;
        ASSERT_TRUE(plist::parse(text, vector));
        EXPECT_EQ(Value(vector), c.expected);
        EXPECT_EQ(plist::write(vector), text);
    }
}

// The keys of each case stand in byte order, as the written text must have them. An empty
// container is written as one short tag, but an empty string as an open and a close tag. The
// carriage return is written as &#13; because an XML reader may turn a plain CR LF into LF, and
// the strings made of or padded with blanks check that white space in text is kept.
INSTANTIATE_TEST_SUITE_P(
    Documents, RoundTrip,
    testing::Values(
        RoundTripCase{"everyScalarKind",
                      "<dict>\n"
                      "\t<key>false</key>\n\t<false/>\n"
                      "\t<key>integer</key>\n\t<integer>-42</integer>\n"
                      "\t<key>real</key>\n\t<real>12.5</real>\n"
                      "\t<key>smallReal</key>\n\t<real>1e-300</real>\n"
                      "\t<key>string</key>\n\t<string>text</string>\n"
                      "\t<key>true</key>\n\t<true/>\n"
                      "</dict>\n",
                      ValueMap{{"false", false},
                               {"integer", -42},
                               {"real", 12.5},
                               {"smallReal", 1e-300},
                               {"string", "text"},
                               {"true", true}}},
        RoundTripCase{"nesting",
                      "<dict>\n"
                      "\t<key>levels</key>\n"
                      "\t<array>\n"
                      "\t\t<dict>\n"
                      "\t\t\t<key>points</key>\n"
                      "\t\t\t<array>\n"
                      "\t\t\t\t<string>{1,2}</string>\n"
                      "\t\t\t</array>\n"
                      "\t\t</dict>\n"
                      "\t</array>\n"
                      "</dict>\n",
                      ValueMap{{"levels", ValueVector{ValueMap{{"points", ValueVector{"{1,2}"}}}}}}},
        RoundTripCase{"emptyContainersAndText",
                      "<dict>\n"
                      "\t<key>array</key>\n\t<array/>\n"
                      "\t<key>dict</key>\n\t<dict/>\n"
                      "\t<key>text</key>\n\t<string></string>\n"
                      "</dict>\n",
                      ValueMap{{"array", ValueVector{}}, {"dict", ValueMap{}}, {"text", ""}}},
        RoundTripCase{"emptyRootDict", "<dict/>\n", ValueMap{}},
        RoundTripCase{"emptyRootArray", "<array/>\n", ValueVector{}},
        RoundTripCase{"rootArray",
                      "<array>\n"
                      "\t<integer>1</integer>\n"
                      "\t<string>two</string>\n"
                      "\t<array/>\n"
                      "\t<dict>\n"
                      "\t\t<key>k</key>\n\t\t<true/>\n"
                      "\t</dict>\n"
                      "</array>\n",
                      ValueVector{1, "two", ValueVector{}, ValueMap{{"k", true}}}},
        RoundTripCase{"unicodeKeys",
                      "<dict>\n"
                      "\t<key>ключ</key>\n\t<string>значение</string>\n"
                      "\t<key>鍵</key>\n\t<string>値</string>\n"
                      "\t<key>🚗</key>\n\t<integer>1</integer>\n"
                      "</dict>\n",
                      ValueMap{{"ключ", "значение"}, {"鍵", "値"}, {"🚗", 1}}},
        RoundTripCase{"escaping",
                      "<dict>\n"
                      "\t<key>a&amp;b&lt;c&gt;</key>\n"
                      "\t<string>&lt;tag&gt; &amp; \"quoted\" 'apos'&#13;\nnext line</string>\n"
                      "\t<key>blanks</key>\n\t<string>  </string>\n"
                      "\t<key>padded</key>\n\t<string> x </string>\n"
                      "</dict>\n",
                      ValueMap{{"a&b<c>", "<tag> & \"quoted\" 'apos'\r\nnext line"},
                               {"blanks", "  "},
                               {"padded", " x "}}}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(PropertyList, NumbersSurviveWritingAndReadingExactly) {
    // Values that are easily lost in decimal text: 1/3 has no finite decimal form, DBL_MAX is the
    // largest double and 5e-324 the smallest above zero.
    const std::vector<double> doubles = {1.0 / 3.0, 0.1, DBL_MAX, -DBL_MAX, 5e-324, -0.0, 123456789.125};
    const std::vector<float> floats = {1.0f / 3.0f, 0.1f, FLT_MAX, FLT_MIN, -7.25f};
    const std::vector<int> ints = {INT_MAX, INT_MIN, 0};
    ValueVector written;
    for (double d : doubles) written.push_back(d);
    for (float f : floats) written.push_back(f);
    for (int i : ints) written.push_back(i);

    ValueVector read;
    ASSERT_TRUE(plist::parse(plist::write(written), read));
    // Must stop the test on a mismatch, because the loops below index without a check.
    ASSERT_EQ(read.size(), written.size());
    // Runs on through all three loops, so they must follow the order of writing: 7 doubles at 0 to
    // 6, 5 floats at 7 to 11, then the ints from 12.
    std::size_t at = 0;
    for (double d : doubles) EXPECT_EQ(read[at++].asDouble(), d);
    for (float f : floats) EXPECT_EQ(read[at++].asFloat(), f);
    for (int i : ints) EXPECT_EQ(read[at++], Value(i));
}

TEST(PropertyList, EveryByteOfAStringSurvivesWritingAndReading) {
    // NUL and the other control bytes once made a document the reader refused
    // whole: one such string cost every value beside it.
    std::string everyByte;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) everyByte += char(c);
    // The key's length of 12 is given because a string made from the bare literal would stop at
    // the NUL and be just "key". The last entry only looks like entities: it is plain text, so the
    // writer has to escape each ampersand for it to come back unchanged.
    const ValueMap map{{"every byte", everyByte},
                       {std::string("key\0with NUL", 12), "x"},
                       {"entities", "&amp; &#65; &#x42; &bogus; & &#;"}};
    const std::string written = plist::write(map);
    ValueMap read;
    ASSERT_TRUE(plist::parse(written, read));
    EXPECT_EQ(Value(read), Value(map));
    // The NULs must stand in the document in some escaped form, not as raw bytes.
    EXPECT_EQ(written.find('\0'), std::string::npos);

    ValueMap entities;
    ASSERT_TRUE(plist::parse(document("<dict><key>k</key><string>a&amp;b&lt;&#65;&#x263A;&nope;&#0;z</string>"
                                      "<key>c</key><string><![CDATA[&amp;]]>&amp;</string></dict>"),
                             entities));
    // Known entities and character numbers are decoded, &#x263A; into three UTF-8 bytes and &#0;
    // into a NUL, while the unknown &nope; stays as written. That makes 16 bytes, and the length
    // is needed because of the NUL.
    EXPECT_EQ(entities["k"].asString(), std::string("a&b<A\xE2\x98\xBA&nope;\0z", 16));
    // Inside CDATA nothing is decoded, so the first &amp; keeps its five characters and only the
    // second becomes an ampersand.
    EXPECT_EQ(entities["c"].asString(), "&amp;&");
}

TEST(PropertyList, WritingLeavesOutNullsAndWritesIntKeysAsText) {
    // A null has no form in the document, so its key disappears, and in a list the later elements
    // move up: null, 1 reads back as just 1. Int keys come back as text keys, so this map does not
    // return in its first type.
    const ValueMap map{{"gone", Value()},
                       {"list", ValueVector{Value(), 1}},
                       {"byNumber", ValueMapIntKey{{3, "three"}, {-1, "minus"}}}};
    ValueMap read;
    ASSERT_TRUE(plist::parse(plist::write(map), read));
    EXPECT_EQ(Value(read), Value(ValueMap{{"list", ValueVector{1}},
                                          {"byNumber", ValueMap{{"-1", "minus"}, {"3", "three"}}}}));
}

TEST(PropertyList, ScalarsWithoutTheirOwnTypeReadQuietly) {
    const std::string text = document(
        "<dict>\n"
        "<key>date</key><date>2024-01-01T00:00:00Z</date>\n"
        "<key>data</key><data>\n\tAAEC\n\t</data>\n"
        "<key>beyondInt</key><integer>4294967296</integer>\n"
        "<key>paddedInt</key><integer> +12 </integer>\n"
        "<key>badInt</key><integer>many</integer>\n"
        "<key>badReal</key><real>abc</real>\n"
        "<key>cdata</key><string><![CDATA[<raw>]]></string>\n"
        "</dict>\n");
    ValueMap map;
    ASSERT_TRUE(plist::parse(text, map));
    // Dates and data are kept as their raw text, line breaks and tabs included. 4294967296 is 2 to
    // the power 32, too large for an int, so it becomes a double. Blanks and a plus sign around a
    // number are accepted, and an unreadable number gives the zero of its kind without failing the
    // parse.
    EXPECT_EQ(Value(map), Value(ValueMap{{"date", "2024-01-01T00:00:00Z"},
                                         {"data", "\n\tAAEC\n\t"},
                                         {"beyondInt", 4294967296.0},
                                         {"paddedInt", 12},
                                         {"badInt", 0},
                                         {"badReal", 0.0},
                                         {"cdata", "<raw>"}}));
}

TEST(PropertyList, StrayElementsAreSkippedWithoutLosingTheRest) {
    AutoreleasePool pool;
    // No <plist> wrapper; an unknown element, a value without key, a repeated
    // key and a key without value.
    const std::string text =
        "<dict><key>a</key><unknown/><key>b</key><integer>1</integer><string>orphan</string>"
        "<key>b</key><integer>2</integer><key>c</key><array><mystery/><string>kept</string></array>"
        "<key>dangling</key></dict>";
    ValueMap map;
    ASSERT_TRUE(plist::parse(text, map));
    // The key "a" is left without a value because the unknown element gives none. The string
    // "orphan" is dropped because the key "b" was already used by the 1 before it, the second "b"
    // replaces 1 with 2, and "dangling" has nothing after it.
    EXPECT_EQ(Value(map), Value(ValueMap{{"b", 2}, {"c", ValueVector{"kept"}}}));

    Dictionary* dictionary = Dictionary::create();
    ASSERT_TRUE(plist::parse(text, *dictionary));
    // Replacing the value of "b" keeps its first place, ahead of "c".
    EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_STREQ(dictionary->valueForKey("b")->getCString(), "2");
}

// ---- bad input: every form gives an empty container and false -----------

struct BadInputCase {
    const char* name;
    std::string bytes;
};

class BadInput : public testing::TestWithParam<BadInputCase> {
protected:
    // Holds the objects that the test body makes until the fixture is destroyed.
    AutoreleasePool pool;
};

TEST_P(BadInput, GivesAnEmptyContainerInEveryForm) {
    const std::string& bytes = GetParam().bytes;

    // The old entry is there to show that a failed parse empties the container and does not just
    // leave it alone.
    ValueMap map{{"stale", 1}};
    EXPECT_FALSE(plist::parse(bytes, map));
    EXPECT_TRUE(map.empty());

    ValueVector vector{1};
    EXPECT_FALSE(plist::parse(bytes, vector));
    EXPECT_TRUE(vector.empty());

    // The older overloads fill an object that the caller already has, so it is this same object
    // that must lose its old entry.
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("stale"), "stale");
    EXPECT_FALSE(plist::parse(bytes, *dictionary));
    EXPECT_EQ(dictionary->count(), 0u);

    Array* array = Array::create();
    array->addObject(String::create("stale"));
    EXPECT_FALSE(plist::parse(bytes, *array));
    EXPECT_EQ(array->count(), 0u);
}

// A well-formed document with a dictionary root, cut short for the truncated cases and used whole
// where an array is wanted.
const std::string kValidMap = document("<dict>\n\t<key>name</key>\n\t<string>value</string>\n</dict>\n");

// The second cut ends two letters into the text, after "va". Inputs with NUL bytes are given a
// length, since a bare literal would end at the first one. The 400 nested arrays are all closed
// properly, so only their depth can be the reason for refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    testing::Values(
        BadInputCase{"empty", ""},
        BadInputCase{"blank", " \n\t"},
        BadInputCase{"notXml", "plain words"},
        BadInputCase{"truncated", kValidMap.substr(0, kValidMap.size() / 2)},
        BadInputCase{"truncatedInsideText", kValidMap.substr(0, kValidMap.find("value") + 2)},
        BadInputCase{"mismatchedTags", "<plist><dict><key>a</key><string>x</dict></plist>"},
        BadInputCase{"binaryPropertyList", std::string("bplist00\xd1\x01\x02Q\x00\x08\x00\x00", 16)},
        BadInputCase{"bytesWithNul", std::string("\x00\xff\xfe<dict>\x00", 9)},
        BadInputCase{"noContainer", "<plist version=\"1.0\"></plist>"},
        BadInputCase{"scalarRoot", "<plist><string>x</string></plist>"},
        BadInputCase{"nestedTooDeep",
                     "<plist>" + repeated("<array>", 400) + repeated("</array>", 400) + "</plist>"}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST(PropertyList, RealisticNestingIsWithinTheDepthLimit) {
    // 100 levels must pass while 400 are refused above, so a change of the limit has to stay
    // between the two.
    const std::string text = "<plist>" + repeated("<array>", 100) + repeated("</array>", 100) + "</plist>";
    ValueVector vector;
    EXPECT_TRUE(plist::parse(text, vector));
    // The root holds just one array; the other levels are inside that one.
    EXPECT_EQ(vector.size(), 1u);
}

TEST(PropertyList, TheOtherRootKindIsRefusedInEveryForm) {
    AutoreleasePool pool;
    // The text is well formed, so the parse fails only because its root does not suit the
    // container.
    const std::string arrayText = document("<array>\n\t<integer>1</integer>\n</array>\n");
    ValueMap map;
    EXPECT_FALSE(plist::parse(arrayText, map));
    Dictionary* dictionary = Dictionary::create();
    EXPECT_FALSE(plist::parse(arrayText, *dictionary));

    ValueVector vector;
    EXPECT_FALSE(plist::parse(kValidMap, vector));
    Array* array = Array::create();
    EXPECT_FALSE(plist::parse(kValidMap, *array));
}

// ---- files ------------------------------------------------------------------

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line ends as they are on every platform. The temporary stream closes at
    // the end of the statement, so the file is complete when a test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PropertyList, FilesThatCannotBeReadGiveEmptyContainers) {
    AutoreleasePool pool;
    // 30 bytes end inside the XML declaration, before any element.
    writeFile("plist-broken.plist", kValidMap.substr(0, 30));
    // The dot is the current directory: it exists but cannot be read as a file.
    for (const char* path : {"plist-missing.plist", ".", "plist-broken.plist"}) {
        EXPECT_TRUE(plist::readValueMap(path).empty()) << path;
        EXPECT_TRUE(plist::readValueVector(path).empty()) << path;
        Dictionary* dictionary = Dictionary::createWithContentsOfFile(path);
        // A failed read gives an empty object and not null, so a caller can use the result
        // directly.
        ASSERT_NE(dictionary, nullptr) << path;
        EXPECT_EQ(dictionary->count(), 0u) << path;
        Array* array = Array::createWithContentsOfFile(path);
        ASSERT_NE(array, nullptr) << path;
        EXPECT_EQ(array->count(), 0u) << path;
    }
}

// ---- the older form: containers stay containers, scalars become text --------

TEST(PropertyList, OlderFormHoldsEveryScalarAsItsTextInFileOrder) {
    AutoreleasePool pool;
    // The keys are out of alphabetical order on purpose of the check, as sorted keys could not be
    // told from file order. The real is spelled 12.50 so that a trip through a number, which would
    // drop the last zero, would show.
    writeFile("plist-older.plist",
              document("<dict>\n"
                       "<key>zeta</key><integer>42</integer>\n"
                       "<key>alpha</key><real>12.50</real>\n"
                       "<key>on</key><true/>\n"
                       "<key>off</key><false/>\n"
                       "<key>when</key><date>2024-01-01T00:00:00Z</date>\n"
                       "<key>blob</key><data>AAEC</data>\n"
                       "<key>point</key><string>{12.5,30}</string>\n"
                       "<key>nested</key><dict><key>inner</key>"
                       "<array><string>a</string><integer>1</integer></array></dict>\n"
                       "</dict>\n"));
    Dictionary* dictionary = Dictionary::createWithContentsOfFile("plist-older.plist");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->allKeys(),
              (std::vector<std::string>{"zeta", "alpha", "on", "off", "when", "blob", "point", "nested"}));

    // The "nested" entry is missing here because it is a container and is examined separately
    // below.
    const std::pair<const char*, const char*> texts[] = {
        {"zeta", "42"},  {"alpha", "12.50"}, {"on", "true"},      {"off", "false"},
        {"when", "2024-01-01T00:00:00Z"},    {"blob", "AAEC"},    {"point", "{12.5,30}"},
    };
    for (const auto& [key, text] : texts) {
        // The cast proves that a String is really stored; valueForKey would hide another type
        // behind an empty text.
        const auto* entry = dynamic_cast<String*>(dictionary->objectForKey(key));
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_STREQ(entry->getCString(), text) << key;
    }
    // The text turns into a number or a flag only when it is asked for, and "false" must give
    // false although it is not empty.
    EXPECT_EQ(dictionary->valueForKey("zeta")->intValue(), 42);
    EXPECT_FLOAT_EQ(dictionary->valueForKey("alpha")->floatValue(), 12.5f);
    EXPECT_TRUE(dictionary->valueForKey("on")->boolValue());
    EXPECT_FALSE(dictionary->valueForKey("off")->boolValue());

    auto* nested = dynamic_cast<Dictionary*>(dictionary->objectForKey("nested"));
    ASSERT_NE(nested, nullptr);
    auto* inner = dynamic_cast<Array*>(nested->objectForKey("inner"));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->count(), 2u);
    EXPECT_STREQ(dynamic_cast<String*>(inner->objectAtIndex(0))->getCString(), "a");
    // An integer inside a nested array becomes text as well.
    EXPECT_STREQ(dynamic_cast<String*>(inner->objectAtIndex(1))->getCString(), "1");
}

TEST(PropertyList, OlderFormReadsARootArray) {
    AutoreleasePool pool;
    writeFile("plist-older-array.plist",
              document("<array><dict><key>k</key><real>0.5</real></dict><string>s</string></array>\n"));
    Array* array = Array::createWithContentsOfFile("plist-older-array.plist");
    // Stops the test if the array is shorter, since the elements are used right after.
    ASSERT_EQ(array->count(), 2u);
    auto* first = dynamic_cast<Dictionary*>(array->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->valueForKey("k")->getCString(), "0.5");
    EXPECT_STREQ(dynamic_cast<String*>(array->objectAtIndex(1))->getCString(), "s");
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A reader's own container classes, to see which ones a parse builds.
class OwnDictionary : public Dictionary {
public:
    // Autoreleasing hands the first reference to the current pool, so a pool must exist and a
    // container that keeps the object must retain it. The cast is needed because autorelease()
    // does not return the derived type.
    static Dictionary* make() { return static_cast<Dictionary*>((new OwnDictionary())->autorelease()); }
};
class OwnArray : public Array {
public:
    static Array* make() { return static_cast<Array*>((new OwnArray())->autorelease()); }
};

TEST(PropertyList, OlderFormBuildsNestedContainersWithTheGivenMakers) {
    AutoreleasePool pool;
    // This local hides the document() function, so the text brings its own plist wrapper.
    const std::string document = "<plist><dict><key>list</key><array><dict/><string>x</string></array>"
                                 "<key>inner</key><dict><key>a</key><string>1</string></dict></dict></plist>";
    Dictionary* root = OwnDictionary::make();
    // The dictionary maker comes first, then the array maker. They serve the nested containers
    // only; the root is made by the caller.
    const plist::LegacyContainers own{&OwnDictionary::make, &OwnArray::make};
    ASSERT_TRUE(plist::parse(document, *root, own));
    auto* list = dynamic_cast<OwnArray*>(root->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    // The empty dictionary within the list shows that the makers are also used below the first
    // level.
    EXPECT_NE(dynamic_cast<OwnDictionary*>(list->objectAtIndex(0)), nullptr);
    EXPECT_NE(dynamic_cast<OwnDictionary*>(root->objectForKey("inner")), nullptr);

    // A parse without makers goes back to the engine's own classes.
    Dictionary* plain = Dictionary::create();
    // The makers hold for one call only: the same text now gives an Array that is not an OwnArray.
    ASSERT_TRUE(plist::parse(document, *plain));
    EXPECT_EQ(dynamic_cast<OwnArray*>(plain->objectForKey("list")), nullptr);
    EXPECT_NE(dynamic_cast<Array*>(plain->objectForKey("list")), nullptr);
}

} // namespace
} // namespace engine
