#pragma once

#include "engine/base/RandomStream.h"

#include <cstdint>

// The one stream behind the game's draws: lanes, figures, orientations,
// random powerups, endless blocks. Sound accents and particles keep streams
// of their own, so a sound that plays or not never changes a run. Seeded
// with 0 until the start hook, a test or the host fixes another seed.
class GameRandom {
public:
    static void seed(long seed);
    // The seed the start hook uses (0 unless the host fixes another one).
    static void setStartSeed(long seed);
    // Seeds the stream for a new start and traces the seed.
    static void seedForStart();
    // An unsigned 32-bit draw.
    static std::uint32_t next();
    // A draw taken modulo the count; 0 when the count is 0 (no stream step).
    static std::uint32_t below(std::uint32_t count);

private:
    static engine::RandomStream& stream();
    static long& startSeed();
};
