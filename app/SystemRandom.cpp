/*
 * Both calls work on one shared engine stream, seeded from a random_device word on first use and
 * restarted by fixSeed().
 */
#include "app/SystemRandom.h"

#include "engine/base/RandomStream.h"

#include <random>

namespace {

engine::RandomStream& stream() {
    static engine::RandomStream systemStream(static_cast<long>(std::random_device()()));
    return systemStream;
}

} // namespace

std::uint32_t SystemRandom::next() { return stream().nextWord(); }

void SystemRandom::fixSeed(long seed) { stream().reseed(seed); }
