/*
 * Keeps the stream and the start seed as function-local statics, so each is made at its first use
 * and is ready however early a caller comes.
 */
#include "app/GameRandom.h"

#include "engine/base/Trace.h"

engine::RandomStream& GameRandom::stream() {
    static engine::RandomStream gameStream(0);
    return gameStream;
}

long& GameRandom::startSeed() {
    static long seed = 0;
    return seed;
}

void GameRandom::seed(long seed) { stream().reseed(seed); }

void GameRandom::setStartSeed(long seed) { startSeed() = seed; }

void GameRandom::seedForStart() {
    seed(startSeed());
    engine::trace::Event("app.seed").field("seed", static_cast<int64_t>(startSeed()));
}

std::uint32_t GameRandom::next() { return stream().nextWord(); }

// Zero is tested first because a modulo by zero is undefined. A word of 20 with a count of 6 gives
// 2.
std::uint32_t GameRandom::below(std::uint32_t count) { return count == 0 ? 0 : next() % count; }
