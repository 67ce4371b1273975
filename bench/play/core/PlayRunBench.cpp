// The play scene of the endless run on the generated content pack: its
// set-up (the world file, the overlays, the car and vehicles, then every pool
// of all 22 kinds, about 160 enemies), and one frame of a busy run with every
// enemy in play on screen, without drawing and drawn at 1280x720 on the
// machine's GL, with its draw calls. Targets: the set-up under 100 ms; the
// frame under 0.5 ms without drawing and under 2 ms drawn, in at most 15
// draw calls.

#include "play/SubmarineLayer.h"

#include "actors/CarBuilding.h"
#include "actors/ObstacleAsset.h"
#include "app/CarBlueprint.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEndlessLevel = 8;

void setUpProcess() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    files->setSearchPaths({"hd"});
    std::string writable = (std::filesystem::temp_directory_path() / "play_run_bench").string();
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable + "/");
    engine::AudioEngine::setLengthReader([](const std::string&) { return 1.0f; });
    installCarBuilder();
}

engine::ValueMap endlessEntry() {
    return engine::FileUtils::getInstance()->getValueVectorFromFile("Files/Levels.plist").at(kEndlessLevel).asValueMap();
}

SubmarineLayer* buildRun(const engine::ValueMap& entry) {
    SubmarineLayer* scene = SubmarineLayer::createSceneWithContentsOfFile("Levels/crashed.lvplist");
    if (!scene) return nullptr;
    scene->setLevel(entry);
    scene->setEndless(true);
    return scene;
}

void BM_RunSetUp(benchmark::State& state) {
    setUpProcess();
    engine::ValueMap entry = endlessEntry();
    std::size_t enemies = 0;
    for (auto _ : state) {
        engine::RefPtr<SubmarineLayer> scene = buildRun(entry);
        if (!scene) {
            state.SkipWithError("the endless run cannot be built");
            return;
        }
        enemies = scene->getEnemies().size();
        scene = nullptr;
        engine::AutoreleasePool::current().drain();
    }
    state.counters["enemies"] = static_cast<double>(enemies);
}
BENCHMARK(BM_RunSetUp)->Unit(benchmark::kMillisecond);

// Every enemy of the run in play, spread over the screen's lanes.
void putEveryEnemyInPlay(SubmarineLayer& scene) {
    const auto& enemies = scene.getEnemies();
    float width = scene.getVisibleSize().width;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ObstacleAsset* enemy = enemies[i];
        enemy->setActive(true);
        enemy->setPosition({200.0f + static_cast<float>(i * 37 % static_cast<std::size_t>(width - 250.0f)),
                            static_cast<float>(scene.getSpawnLanes()[i % scene.getSpawnLanes().size()])});
    }
}

void runBusyFrames(benchmark::State& state, bool drawn) {
    setUpProcess();
    std::unique_ptr<engine::GLContext> context;
    if (drawn) {
        context = engine::GLContext::createHeadless(1280, 720, engine::GLContextAttrs());
        if (!context) {
            state.SkipWithError("no headless GL context");
            return;
        }
        context->makeCurrent();
    }
    engine::RefPtr<SubmarineLayer> scene = buildRun(endlessEntry());
    if (!scene) {
        state.SkipWithError("the endless run cannot be built");
        return;
    }
    putEveryEnemyInPlay(*scene);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene.get());
    director->mainLoop(kFrame);
    // Those of the frame after the first, however many frames the benchmark runs.
    if (const engine::Renderer* renderer = director->getRenderer()) {
        state.counters["draw_calls"] = static_cast<double>(renderer->getDrawnBatches());
    }
    for (auto _ : state) {
        director->mainLoop(kFrame);
        if (drawn) glFinish();
    }
    state.counters["enemies"] = static_cast<double>(scene->getEnemies().size());
    engine::Director::reset();
}

void BM_BusyRunFrame(benchmark::State& state) { runBusyFrames(state, false); }
BENCHMARK(BM_BusyRunFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyRunDrawnFrame(benchmark::State& state) { runBusyFrames(state, true); }
BENCHMARK(BM_BusyRunDrawnFrame)->Unit(benchmark::kMicrosecond);

} // namespace
