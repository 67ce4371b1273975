// From the main menu through the loading screen of the endless run into the
// run, frame by frame, with a cold texture cache: the benchmark's time is the
// longest frame on the way (the one that opens the run, as a rule), headless
// and drawn at 1280x720, frames shown each 1/60 s. Counters: that frame's and
// the longest frame's main-thread CPU time, and the CPU time of building the
// loading screen. Target: no frame above 50 ms.

#include "app/flow/AppDelegate.h"
#include "app/flow/GameManager.h"
#include "bench/support/ThreadClock.h"
#include "support/GameProcess.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::chrono::microseconds kFramePeriod(16667);
constexpr int kEndlessLevel = 8;
constexpr int kMenuFrames = 30;
// The loading screen waits half a second, then the run fades in.
constexpr int kLoadingFrames = 120;

struct FrameTimes {
    double seconds;
    double cpuSeconds;
};

// One frame as a display shows it: drawn to the end (llvmpipe rasterises on
// its own threads, and a frame left unfinished is paid for by whichever
// frame next waits for the GL), then held until its 1/60 s is up, so that
// the loading screen's wait is half a second of real time, as on a phone.
FrameTimes showFrame(engine::Director& director, bool drawn) {
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = threadCpuSeconds();
    director.mainLoop(kFrame);
    if (drawn) glFinish();
    const FrameTimes times{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                           threadCpuSeconds() - startCpu};
    std::this_thread::sleep_until(start + kFramePeriod);
    return times;
}

void forgetProcess() {
    forgetGameProcess();
    engine::UserDefault::destroyInstance();
    engine::TextureCache::destroyInstance();
}

// A later start with the tutorial and the first info panel already seen.
void storeSeenScreens(const std::string& writable) {
    std::filesystem::remove_all(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("SHOW_COMICS_COUNTER", 5);
    store->setIntegerForKey("HelpDisable", 1);
    store->setIntegerForKey("UPGRADE_INFO_LAYER", 1);
    store->flush();
    engine::UserDefault::destroyInstance();
}

void loadingToRun(benchmark::State& state, bool drawn) {
    const std::string writable = std::string(RUN_OPENING_BENCH_WRITABLE_DIR) + "/";
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    std::unique_ptr<engine::GLContext> context;
    if (drawn) {
        context = engine::GLContext::createHeadless(1280, 720, engine::GLView::getGLContextAttrs());
        if (!context) {
            state.SkipWithError("no headless GL context");
            return;
        }
        context->makeCurrent();
    }
    double openingFrame = 0.0;
    double openingFrameCpu = 0.0;
    double longestCpu = 0.0;
    double loadingScreenBuild = 0.0;
    int framesToRun = 0;
    for (auto _ : state) {
        forgetProcess();
        storeSeenScreens(writable);
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(1280, 720);
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(view);
        AppDelegate delegate;
        delegate.initGLContextAttrs();
        delegate.applicationDidFinishLaunching();
        for (int frame = 0; frame < kMenuFrames; ++frame) showFrame(*director, drawn);
        // In the game this happens inside the frame of the touch that asks for the level.
        const double buildStart = threadCpuSeconds();
        GameManager::getInstance()->openLoadingScene(kEndlessLevel);
        loadingScreenBuild = threadCpuSeconds() - buildStart;

        double longest = 0.0;
        longestCpu = 0.0;
        framesToRun = 0;
        for (int frame = 0; frame < kLoadingFrames; ++frame) {
            const bool running = GameManager::getInstance()->getRunningGameScene() != nullptr;
            const FrameTimes times = showFrame(*director, drawn);
            longest = std::max(longest, times.seconds);
            longestCpu = std::max(longestCpu, times.cpuSeconds);
            if (!running && GameManager::getInstance()->getRunningGameScene()) {
                openingFrame = times.seconds;
                openingFrameCpu = times.cpuSeconds;
                framesToRun = frame + 1;
            }
        }
        if (framesToRun == 0) {
            state.SkipWithError("the run did not open");
            break;
        }
        state.SetIterationTime(longest);
    }
    state.counters["opening_frame_ms"] = openingFrame * 1000.0;
    state.counters["opening_frame_cpu_ms"] = openingFrameCpu * 1000.0;
    state.counters["longest_frame_cpu_ms"] = longestCpu * 1000.0;
    state.counters["loading_screen_build_cpu_ms"] = loadingScreenBuild * 1000.0;
    state.counters["frames_to_run"] = framesToRun;
    forgetProcess();
    std::filesystem::remove_all(writable);
}

void BM_LoadingToRunHeadless(benchmark::State& state) { loadingToRun(state, false); }
void BM_LoadingToRunDrawn(benchmark::State& state) { loadingToRun(state, true); }

BENCHMARK(BM_LoadingToRunHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_LoadingToRunDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
