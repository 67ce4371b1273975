#pragma once

#include <cstdlib>

namespace engine {

// A random stream of its own in the C library's 48-bit family: a draw here
// moves neither the game's seeded stream (srand48/lrand48) nor any other.
// Seeded as srand48 seeds, so seed s gives the draws srand48(s) would.
class RandomStream {
public:
    explicit RandomStream(long seed = 0) { reseed(seed); }

    void reseed(long seed) {
        state_[0] = 0x330E;
        state_[1] = static_cast<unsigned short>(seed & 0xFFFF);
        state_[2] = static_cast<unsigned short>((seed >> 16) & 0xFFFF);
    }
    // Uniform in [0, 2^31).
    long next() { return nrand48(state_); }
    // Uniform over all 32-bit words; one step of the same sequence.
    unsigned nextWord() { return static_cast<unsigned>(jrand48(state_)); }

private:
    unsigned short state_[3];
};

} // namespace engine
