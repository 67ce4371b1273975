// Loading a generated level of 1,000 generic nodes, and one frame of it
// (scheduled updates and the visit of every node, without drawing).
// Targets: load under 20 ms, frame under 0.5 ms.

#include "level/LevelDictionary.h"
#include "level/LevelScene.h"

#include "bench/level/support/LevelBenchDirector.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kLevel = "Levels/generic1000.lvplist";

void prepareEngine() {
    level::bench::resetDirectorWith960By640View();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(LEVEL_BENCH_DIR);
}

void BM_LoadLevelOf1000GenericNodes(benchmark::State& state) {
    prepareEngine();
    for (auto _ : state) {
        engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(kLevel);
        if (!scene) {
            state.SkipWithError("the generated level did not load");
            break;
        }
        engine::AutoreleasePool::current().drain();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadLevelOf1000GenericNodes)->Unit(benchmark::kMillisecond);

// The file read alone, to tell reading from building in the load above.
void BM_ReadLevelFileOf1000GenericNodes(benchmark::State& state) {
    prepareEngine();
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(kLevel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelDictionary::createWithContentsOfFile(fullPath));
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_ReadLevelFileOf1000GenericNodes)->Unit(benchmark::kMillisecond);

void BM_FrameOfLevelOf1000GenericNodes(benchmark::State& state) {
    prepareEngine();
    engine::Director* director = engine::Director::getInstance();
    LevelScene* scene = LevelScene::createWithContentOfFile(kLevel);
    if (!scene) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Director::reset();
}
BENCHMARK(BM_FrameOfLevelOf1000GenericNodes)->Unit(benchmark::kMicrosecond);

} // namespace
