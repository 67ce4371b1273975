/*
 * Times reading, freeing and writing one generated property list of about 1 MB. The benchmarks
 * share the text, which is built on first use, so each of them asks for it before its timed loop.
 * Two of them split the life of a ValueMap into parsing and clearing by pausing the clock around
 * the other half. The read into a Dictionary does not pause, so its figure also holds the release
 * of the objects at the end of each pass.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace engine {
namespace {

// About 1 MB shaped like the game's level table: many level dictionaries of
// mixed scalars with a few nested lists.
const std::string& levelTableDocument() {
    // The lambda runs once, on the first call; later calls return a reference to the same string.
    static const std::string text = [] {
        ValueVector levels;
        for (int level = 0; level < 1600; ++level) {
            // Level 37, for example, gets stage 3, distance 1971.75, 185 coins, Endless false and
            // background bg_1.
            ValueMap entry{{"Stage", level / 10},
                           {"Level", level},
                           {"Distance", 1500.0 + level * 12.75},
                           {"CoinsReward", level * 5},
                           {"Endless", level % 7 == 0},
                           {"Background", "Backgrounds/bg_" + std::to_string(level % 4) + ".png"},
                           {"FishSpeed", 0.3333333 * level},
                           {"Timeline", ValueVector{0.5, 1.25, 2.0, 3.5}},
                           {"Kills", ValueMap{{"Rocket", level % 3}, {"Shield", level % 5}}}};
            levels.push_back(std::move(entry));
        }
        return plist::write(ValueMap{{"Levels", std::move(levels)}});
    }();
    return text;
}

// Reading only: freeing the values happens whenever their owner lets go, and
// is measured on its own below.
void BM_ReadPropertyListIntoValues(benchmark::State& state) {
    const std::string& text = levelTableDocument();
    for (auto _ : state) {
        ValueMap map;
        benchmark::DoNotOptimize(plist::parse(text, map));
        state.PauseTiming();
        // Cleared while the clock is stopped, so the map's destructor, which runs in timed code,
        // finds it empty.
        map.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["documentBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadPropertyListIntoValues)->Unit(benchmark::kMillisecond);

void BM_FreeValuesOfPropertyList(benchmark::State& state) {
    const std::string& text = levelTableDocument();
    for (auto _ : state) {
        state.PauseTiming();
        // Filling the map is untimed, and only the clear below is measured.
        ValueMap map;
        plist::parse(text, map);
        state.ResumeTiming();
        map.clear();
    }
}
BENCHMARK(BM_FreeValuesOfPropertyList)->Unit(benchmark::kMillisecond);

void BM_ReadPropertyListIntoOlderForm(benchmark::State& state) {
    const std::string& text = levelTableDocument();
    for (auto _ : state) {
        // The pool lives for one pass, so the autoreleased dictionary and its contents do not pile
        // up over the iterations.
        AutoreleasePool pool;
        Dictionary* dictionary = Dictionary::create();
        benchmark::DoNotOptimize(plist::parse(text, *dictionary));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadPropertyListIntoOlderForm)->Unit(benchmark::kMillisecond);

void BM_WritePropertyList(benchmark::State& state) {
    ValueMap map;
    // Parsed once before the loop, so every pass writes the same values.
    plist::parse(levelTableDocument(), map);
    for (auto _ : state) benchmark::DoNotOptimize(plist::write(map));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * levelTableDocument().size()));
}
BENCHMARK(BM_WritePropertyList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
