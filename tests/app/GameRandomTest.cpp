/*
 * Checks that the game's random numbers depend on the seed alone and match a known generator.
 * GameRandom keeps one shared state, so the tests seed it before they draw, mostly through draws,
 * and the order of calls decides what each one sees.
 */
#include "app/GameRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Reseeds the shared generator and leaves it count draws further on, so a sequence under way is
// lost.
std::vector<std::uint32_t> draws(long seed, int count) {
    GameRandom::seed(seed);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(GameRandom::next());
    return values;
}

} // namespace

TEST(GameRandom, SeedFixesTheWholeRun) {
    EXPECT_EQ(draws(7, 16), draws(7, 16));
    EXPECT_NE(draws(7, 16), draws(8, 16));
}

TEST(GameRandom, DrawsAreTheC48BitFamilysFullWords) {
    // The same words the C library's mrand48 gives after srand48(seed).
    for (long seed : {0L, 1L, 12345L}) {
        srand48(seed);
        std::vector<std::uint32_t> expected;
        // mrand48 returns signed values. The cast keeps the same 32 bits as an unsigned word, so
        // negative draws compare correctly.
        for (int i = 0; i < 8; ++i) expected.push_back(static_cast<std::uint32_t>(mrand48()));
        EXPECT_EQ(draws(seed, 8), expected) << "seed " << seed;
    }
}

TEST(GameRandom, BelowTakesTheDrawModuloTheCount) {
    const std::vector<std::uint32_t> words = draws(3, 6);
    // Seeding again replays the six words, so below(counts[i]) has to use up exactly one word per
    // call to stay in step. The counts run from 1, which always gives 0, to the largest 32-bit
    // value.
    GameRandom::seed(3);
    const std::uint32_t counts[] = {1, 2, 3, 5, 7, 4294967295u};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(GameRandom::below(counts[i]), words[i] % counts[i]);
}

TEST(GameRandom, CountZeroDrawsNothing) {
    const std::uint32_t first = draws(5, 1)[0];
    GameRandom::seed(5);
    EXPECT_EQ(GameRandom::below(0), 0u);
    EXPECT_EQ(GameRandom::next(), first);
}

TEST(GameRandom, OtherStreamsNeverMoveIt) {
    // A sound accent's stream and the C library's stream draw beside it.
    const std::vector<std::uint32_t> alone = draws(11, 4);
    GameRandom::seed(11);
    engine::RandomStream sounds(11);
    std::vector<std::uint32_t> mixed;
    for (int i = 0; i < 4; ++i) {
        sounds.next();
        lrand48();
        mixed.push_back(GameRandom::next());
    }
    EXPECT_EQ(mixed, alone);
}

TEST(GameRandom, TheStartSeedsWithTheSeedSetBeforeIt) {
    GameRandom::setStartSeed(9);
    GameRandom::seedForStart();
    // Drawn before the comparison, since draws(9, 1) reseeds the generator.
    const std::uint32_t first = GameRandom::next();
    GameRandom::setStartSeed(0);
    EXPECT_EQ(draws(9, 1).front(), first);
}
