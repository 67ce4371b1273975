#include "app/GameRandom.h"

engine::RandomStream& GameRandom::stream() {
    static engine::RandomStream gameStream(0);
    return gameStream;
}

void GameRandom::seed(long seed) { stream().reseed(seed); }

std::uint32_t GameRandom::next() { return stream().nextWord(); }

std::uint32_t GameRandom::below(std::uint32_t count) { return count == 0 ? 0 : next() % count; }
