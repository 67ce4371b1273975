#include "level/LevelCast.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Mixin {
    virtual ~Mixin() = default;
    int mixin = 2;
};
struct Other {
    virtual ~Other() = default;
};
// Mixin sits after Base, so the cross cast moves the pointer.
struct Both : Base, Mixin {
    double padding = 0.0;
};
struct Deeper : Both {};
struct Alone : Base {};
// Two Base subobjects: the cast from Mixin to Base is ambiguous.
struct Left : Base {};
struct Right : Base {};
struct Twice : Left, Right, Mixin {};

// Types whose mixin lies further out each, and types without one: an answer
// kept for the wrong type would point into the wrong place or at nothing.
template <int N>
struct Pad {
    std::array<char, 8 * N> bytes{};
};
template <int N>
struct Numbered : Base, Pad<N>, Mixin {};
template <int N>
struct Plain : Base, Pad<N> {};

template <int... N>
std::vector<std::unique_ptr<Base>> manyTypes(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> objects;
    (objects.push_back(std::make_unique<Numbered<N + 1>>()), ...);
    (objects.push_back(std::make_unique<Plain<N + 1>>()), ...);
    return objects;
}

// Asked twice: the first answer is the full cast's, the second the table's.
template <class To, class From>
void expectCastTwice(From* object, const std::string& name) {
    To* expected = dynamic_cast<To*>(object);
    EXPECT_EQ(levelCast<To>(object), expected) << name;
    EXPECT_EQ(levelCast<To>(object), expected) << name;
}

TEST(LevelCast, AnswersAsTheDynamicCastForEachKindOfObject) {
    Both both;
    Deeper deeper;
    Alone alone;
    Twice twice;
    const std::vector<std::pair<std::string, Base*>> bases = {
        {"both", &both}, {"deeper", &deeper}, {"alone", &alone}, {"null", nullptr}};
    for (const auto& [name, object] : bases) {
        expectCastTwice<Mixin>(object, name + " to the mixin");
        expectCastTwice<Both>(object, name + " down");
        expectCastTwice<Other>(object, name + " to an unrelated class");
        expectCastTwice<const Mixin>(static_cast<const Base*>(object), name + " const");
    }
    expectCastTwice<Base>(static_cast<Mixin*>(&twice), "ambiguous base");
    expectCastTwice<Left>(static_cast<Mixin*>(&twice), "one side of it");
    EXPECT_NE(levelCast<Mixin>(static_cast<Base*>(&both)), nullptr);
    EXPECT_EQ(levelCast<Mixin>(static_cast<Base*>(&both))->mixin, 2);
}

TEST(LevelCast, KeepsAnswersApartForMoreTypesThanItsTable) {
    // Many types in turn share the table's slots; no answer may come from another type.
    const std::vector<std::unique_ptr<Base>> objects = manyTypes(std::make_integer_sequence<int, 100>{});
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < objects.size(); ++i)
            expectCastTwice<Mixin>(objects[i].get(), "object " + std::to_string(i));
    }
}

} // namespace
