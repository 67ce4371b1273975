// Start-up to the first drawn frame on the stand-in content, as a fresh
// install and as a later start (the first scene differs). Target: under 50 ms.

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/storage/UserDefault.h"
#include "app/flow/AppDelegate.h"
#include "support/GameProcess.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

void forgetProcess() {
    forgetGameProcess();
    engine::UserDefault::destroyInstance();
}

void startToFirstFrame(benchmark::State& state, bool freshInstall) {
    // Under the build folder, wherever the benchmark is run from.
    const std::string writable = std::string(STARTUP_BENCH_WRITABLE_DIR) + "/";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    // The frame is drawn, as on a device; without EGL it is only visited.
    std::unique_ptr<engine::GLContext> context =
        engine::GLContext::createHeadless(1280, 720, engine::GLView::getGLContextAttrs());
    if (context) context->makeCurrent();
    for (auto _ : state) {
        state.PauseTiming();
        forgetProcess();
        if (freshInstall) std::filesystem::remove_all(writable);
        files->setWritablePath(writable);
        if (!freshInstall) {
            engine::UserDefault::getInstance()->setIntegerForKey("SHOW_COMICS_COUNTER", 5);
            engine::UserDefault::getInstance()->flush();
            engine::UserDefault::destroyInstance();
        }
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(1280, 720);
        engine::Director::getInstance()->setOpenGLView(view);
        AppDelegate delegate;
        state.ResumeTiming();

        delegate.initGLContextAttrs();
        delegate.applicationDidFinishLaunching();
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine::Director::getInstance()->getRunningScene());
    }
    forgetProcess();
    std::filesystem::remove_all(writable);
}

void BM_StartupFreshInstall(benchmark::State& state) { startToFirstFrame(state, true); }
void BM_StartupToMainMenu(benchmark::State& state) { startToFirstFrame(state, false); }

BENCHMARK(BM_StartupFreshInstall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

} // namespace
