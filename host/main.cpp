// The Linux host: owns the process and the main loop that a phone's activity
// would own, and steps the game with a fixed frame time.

#include "host/FrameStats.h"
#include "host/HostOptions.h"
#include "host/InitialStore.h"
#include "host/InputScript.h"
#include "host/LevelNodeTrace.h"
#include "host/LevelView.h"

#include "support/HeapTunables.h"

#include "level/LevelLoadTrace.h"
#include "level/LevelScene.h"

#include "engine/base/Log.h"
#include "engine/base/LogWriter.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/time/Clock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

// The game's library entry, when the game is linked in.
extern "C" void engine_library_entry(void* jniEnv) __attribute__((weak));
extern "C" void game_set_start_seed(long seed) __attribute__((weak));
extern "C" void game_set_start_level(int levelIndex) __attribute__((weak));
extern "C" void game_serve_download(const char* url, const char* file) __attribute__((weak));
extern "C" int game_first_screen_failed() __attribute__((weak));
extern "C" int game_is_stranded() __attribute__((weak));

namespace {

constexpr int kExitCannotRun = 1;
constexpr int kExitBadUsage = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "host: %s\n%s", message.c_str(), host::hostUsage().c_str());
    return kExitBadUsage;
}

void warn(const std::string& message) { std::fprintf(stderr, "host: %s\n", message.c_str()); }

// The file every content pack holds; the game without it runs on nothing.
constexpr const char* kContentMarker = "Files/AppConfig.plist";

// A folder that exists can still refuse files (permissions, a read-only
// mount); only writing one tells.
bool canWriteInto(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".host-write-probe";
    const bool written = static_cast<bool>(std::ofstream(probe, std::ios::binary) << 'x');
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The read-back frame, for the screenshots asked for this frame. Without a
// context there is nothing to read; say so rather than write an empty file.
// False when a screenshot that could be taken was not written.
bool saveScreenshots(const host::HostOptions& options, int64_t frame, engine::GLContext* context) {
    bool saved = true;
    for (const auto& [shotFrame, path] : options.screenshots) {
        if (shotFrame != frame) continue;
        if (!context) {
            engine::log("host: no GL context, screenshot \"%s\" not written", path.c_str());
            continue;
        }
        std::vector<uint8_t> pixels = context->readPixels();
        // The frame's alpha is the scene's coverage, not transparency.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        if (!engine::Image::savePNG(path, pixels.data(), context->width(), context->height())) {
            std::fprintf(stderr, "host: cannot write the screenshot %s\n", path.c_str());
            saved = false;
        }
    }
    return saved;
}

// Why the game cannot go on, when it cannot: its first screen (or the run
// --play asked for) could not be built, or no screen at all is left.
std::optional<std::string> gameCannotGoOn(const host::HostOptions& options, bool launching) {
    if (launching && game_first_screen_failed && game_first_screen_failed()) {
        return options.playLevel ? "the run of level " + std::to_string(*options.playLevel) + " cannot be opened"
                                 : std::string("the game's first screen cannot be built");
    }
    if (game_is_stranded && game_is_stranded()) return std::string("the game has no screen left to show");
    return std::nullopt;
}

// --level: the file in a plain level scene, laid out as the game lays out
// its levels (the file's design resolution, widened to the screen's shape).
bool startLevelView(const host::HostOptions& options, engine::GLView& view) {
    engine::FileUtils::getInstance()->setSearchPaths({"hd"});
    const host::DesignSize design = host::designSizeOfLevelFile(options.levelFile);
    view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    LevelScene* scene = host::openLevelView(options.levelFile);
    if (!scene) {
        std::fprintf(stderr, "host: cannot load the level %s\n", options.levelFile.c_str());
        return false;
    }
    if (options.physicsShapes) host::showPhysicsShapes(*scene);
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

bool tracesNodesAfter(const host::HostOptions& options, int64_t frame) {
    for (int64_t asked : options.nodeFrames) {
        if (asked == frame) return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    keepHeapPagesForMeasuring();
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, options, error)) return fail(error);
    if (options.help) {
        std::fputs(host::hostUsage().c_str(), stdout);
        return 0;
    }

    std::vector<host::InputEvent> script;
    if (!options.inputScript.empty()) {
        std::error_code kindError;
        if (std::filesystem::is_directory(options.inputScript, kindError)) {
            return fail("--input names a folder, not an input script: " + options.inputScript);
        }
        std::string text;
        if (!readFile(options.inputScript, text)) return fail("cannot read input script " + options.inputScript);
        if (!host::parseInputScript(text, script, error)) return fail(options.inputScript + ": " + error);
    }
    std::error_code fsError;
    if (!std::filesystem::is_directory(options.resourceRoot, fsError)) {
        return fail("resource root is not a folder: " + options.resourceRoot);
    }
    for (const auto& [url, file] : options.served) {
        std::string ignored;
        if (!readFile(file, ignored) || std::filesystem::is_directory(file, fsError)) {
            return fail("cannot read the file " + file + " that --serve answers " + url + " with");
        }
    }
    if (!options.writableDir.empty()) {
        std::filesystem::create_directories(options.writableDir, fsError);
        if (!std::filesystem::is_directory(options.writableDir, fsError)) {
            return fail("cannot create writable folder " + options.writableDir);
        }
        if (!canWriteInto(options.writableDir)) {
            warn("the writable folder " + options.writableDir +
                 " cannot be written: nothing the game saves will be kept");
        }
    }
    if (!options.traceFile.empty() && !engine::trace::open(options.traceFile)) {
        return fail("cannot write trace file " + options.traceFile);
    }
    const bool viewingLevel = !options.levelFile.empty();
    const std::filesystem::path contentMarker = std::filesystem::path(options.resourceRoot) / kContentMarker;
    if (engine_library_entry && !viewingLevel && !std::filesystem::exists(contentMarker, fsError)) {
        warn("the resource root " + options.resourceRoot + " holds no game content (no " + kContentMarker +
             "); the game runs without its files. scripts/make_content.py DIR makes the content pack (the build "
             "writes one to build/content)");
    }
    engine::trace::setFrame(0);

    // Installed before the game starts, so its first timestamps come from it too.
    std::optional<engine::ManualClock> clock;
    if (options.clockStart) {
        clock.emplace(*options.clockStart);
        clock->install();
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Absolute, so that a path the files found can be looked up again as it is
    // (particle and sheet files hand their found paths on).
    files->setDefaultResourceRootPath(std::filesystem::absolute(options.resourceRoot, fsError).string());
    // Absolute too: a relative one would be looked up under the resource root.
    if (!options.writableDir.empty()) {
        files->setWritablePath(std::filesystem::absolute(options.writableDir, fsError).string());
    }
    // Traced paths name the folders, not where they are on this machine.
    engine::trace::setPathAlias(files->getWritablePath(), "<writable>");
    engine::trace::setPathAlias(files->getDefaultResourceRootPath(), "<resources>");

    if (!options.storeFile.empty()) {
        std::string storeError;
        if (!host::loadInitialStore(options.storeFile, storeError)) {
            engine::trace::close();
            return fail(storeError);
        }
    }
    if (options.seed && game_set_start_seed) game_set_start_seed(*options.seed);
    if (options.playLevel && game_set_start_level) game_set_start_level(*options.playLevel);
    for (const auto& [url, file] : options.served) {
        if (game_serve_download) game_serve_download(url.c_str(), file.c_str());
    }
    if (engine_library_entry && !viewingLevel) {
        warn("no Java side here: every Java call takes its quiet default (ads, sharing, downloads that --serve "
             "does not answer, translations); the trace records each call");
        if (!options.debugLog) engine::setLogShownFrom(engine::ANDROID_LOG_INFO);
    }
    // A level on view runs without the game.
    if (engine_library_entry && !viewingLevel) engine_library_entry(nullptr);
    engine::Application* application = viewingLevel ? nullptr : engine::Application::getInstance();
    if (application) application->initGLContextAttrs();

    std::unique_ptr<engine::GLContext> context;
    if (!options.headless) {
        context = engine::GLContext::createHeadless(options.width, options.height,
                                                    engine::GLView::getGLContextAttrs());
        if (!context && engine::GLContext::lastCreateFailure() == engine::GLContext::Failure::ScreenTooLarge) {
            std::fprintf(stderr, "host: the screen of %dx%d is larger than this GL can draw; choose a smaller --size\n",
                         options.width, options.height);
            return kExitCannotRun;
        }
        // Without EGL the run goes on headless; the context logged why.
        if (context) context->makeCurrent();
    }

    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::GLView> view = engine::GLView::create();
    view->setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    director->setOpenGLView(view);

    LevelLoadTrace::setLoadTimesTraced(options.loadTimes);
    if (viewingLevel) {
        if (!startLevelView(options, *view)) {
            engine::trace::close();
            return kExitCannotRun;
        }
    } else if (application) {
        application->applicationDidFinishLaunching();
        if (std::optional<std::string> reason = gameCannotGoOn(options, true)) {
            std::fprintf(stderr, "host: %s; see the ERROR lines above\n", reason->c_str());
            engine::trace::close();
            return kExitCannotRun;
        }
    } else {
        director->runWithScene(engine::Scene::create());
    }

    host::FrameStats stats;
    if (!options.frameStatsFile.empty() && !stats.open(options.frameStatsFile)) {
        engine::trace::close();
        return fail("cannot write frame statistics file " + options.frameStatsFile);
    }
    host::InputPlayer input(std::move(script), view.get(), application);
    bool screenshotsSaved = true;
    for (int64_t frame = 0; frame < options.frames; ++frame) {
        stats.frameBegins();
        engine::trace::setFrame(static_cast<uint64_t>(frame));
        input.deliver(frame);
        director->mainLoop(options.delta);
        if (tracesNodesAfter(options, frame) && director->getRunningScene()) {
            host::traceLevelNodes(*director->getRunningScene());
        }
        screenshotsSaved = saveScreenshots(options, frame, context.get()) && screenshotsSaved;
        if (context) context->endFrame();
        stats.frameEnds(frame, director->getRunningScene());
        if (clock) clock->advance(options.delta);
        if (std::optional<std::string> reason = gameCannotGoOn(options, false)) {
            std::fprintf(stderr, "host: %s at frame %lld; see the ERROR lines above\n", reason->c_str(),
                         static_cast<long long>(frame));
            engine::trace::close();
            return kExitCannotRun;
        }
    }
    engine::trace::close();
    return screenshotsSaved ? 0 : kExitCannotRun;
}
