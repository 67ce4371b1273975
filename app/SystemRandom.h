#pragma once

#include <cstdint>

// The system's unseeded 32-bit random source, for the few choices that are
// meant to differ from one run to the next (the map's fish lanes and drifts,
// the result screen's share-or-invite). Kept apart from GameRandom so that
// they never shift the game's reproducible draws; fixSeed() makes them
// reproducible too, for tests and scripted host runs.
class SystemRandom {
public:
    static std::uint32_t next();
    // From now on the draws follow this seed.
    static void fixSeed(long seed);
};
