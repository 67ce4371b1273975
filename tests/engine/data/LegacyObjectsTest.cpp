/*
 * Checks the Dictionary and Array objects together with the text and number objects they hold. A
 * dictionary keeps its keys in the order of first insertion, both containers retain what they hold
 * and release it when it leaves, and nulls, absent keys and bad indices do no harm. The fixture
 * keeps an AutoreleasePool alive during each test, and the tests compare reference counts with a
 * starting value instead of a fixed number.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Number.h"
#include "engine/data/String.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class LegacyObjects : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so every test starts with its own
    // empty pool.
    AutoreleasePool pool;
};

std::string keysOf(const Dictionary& dictionary) {
    std::string keys;
    // Puts a comma after every key, the last one too, so the expected texts end in a comma.
    for (const auto& [key, object] : dictionary) keys += key + ",";
    return keys;
}

TEST_F(LegacyObjects, DictionaryKeepsFirstInsertionOrder) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(String::create("1"), "zeta");
    dictionary->setObject(String::create("2"), "alpha");
    dictionary->setObject(String::create("3"), "mid");
    dictionary->setObject(String::create("4"), "zeta");  // replaced in place
    EXPECT_EQ(keysOf(*dictionary), "zeta,alpha,mid,");
    EXPECT_STREQ(dictionary->valueForKey("zeta")->getCString(), "4");

    // Removal gives up the key's place, so setting it again puts it at the end. The later lookup
    // of "mid" checks that the remaining keys still find their own values.
    dictionary->removeObjectForKey("zeta");
    dictionary->setObject(String::create("5"), "zeta");
    EXPECT_EQ(keysOf(*dictionary), "alpha,mid,zeta,");
    EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_STREQ(dictionary->valueForKey("mid")->getCString(), "3");
    EXPECT_EQ(dictionary->count(), 3u);
}

TEST_F(LegacyObjects, DictionaryRetainsWhileHoldingAndReleasesOnReplaceAndRemove) {
    Dictionary* dictionary = Dictionary::create();
    String* first = String::create("a");
    String* second = String::create("b");
    // Taken before the dictionary holds anything, so base + 1 means exactly one reference from the
    // dictionary.
    const unsigned base = first->getReferenceCount();

    dictionary->setObject(first, "key");
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    dictionary->setObject(second, "key");
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(second->getReferenceCount(), base + 1);
    dictionary->removeObjectForKey("key");
    EXPECT_EQ(second->getReferenceCount(), base);

    // A null object is not stored, so the count stays 0, and removing an absent key changes
    // nothing.
    dictionary->setObject(nullptr, "null");
    EXPECT_EQ(dictionary->count(), 0u);
    dictionary->removeObjectForKey("absent");
}

TEST_F(LegacyObjects, DictionaryLookupsOfAbsentOrNonTextEntriesAreQuiet) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(Dictionary::create(), "nested");
    dictionary->setObject(Integer::create(7), "boxed");

    EXPECT_EQ(dictionary->objectForKey("absent"), nullptr);
    // For a missing key or an entry that is not text, valueForKey gives an empty String and not
    // null, so its result can be read without a check; objectForKey gives null for the missing
    // key.
    for (const char* key : {"absent", "nested", "boxed"}) {
        const String* text = dictionary->valueForKey(key);
        ASSERT_NE(text, nullptr) << key;
        EXPECT_STREQ(text->getCString(), "") << key;
    }
    auto* boxed = dynamic_cast<Integer*>(dictionary->objectForKey("boxed"));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getValue(), 7);
    EXPECT_EQ(dynamic_cast<Float*>(dictionary->objectForKey("boxed")), nullptr);
}

TEST_F(LegacyObjects, ArrayHoldsInOrderAndIgnoresBadIndices) {
    Array* array = Array::create();
    String* text = String::create("x");
    const unsigned base = text->getReferenceCount();
    array->addObject(text);
    array->addObject(Double::create(2.5));
    // The null is dropped, so the count is 2 and index 2 lies outside.
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(text->getReferenceCount(), base + 1);
    EXPECT_EQ(array->objectAtIndex(0), text);
    EXPECT_EQ(dynamic_cast<Double*>(array->objectAtIndex(1))->getValue(), 2.5);
    EXPECT_EQ(array->objectAtIndex(2), nullptr);

    // Index 5 is out of range and ignored; only the next call removes something.
    array->removeObjectAtIndex(5);
    array->removeObjectAtIndex(0);
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(text->getReferenceCount(), base);
}

} // namespace
} // namespace engine
