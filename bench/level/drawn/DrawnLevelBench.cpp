// A generated level of 1,000 drawn nodes under its game world: 700 sprites
// of one sheet (frames with editor bodies), 299 textured shapes and one
// bezier of ten pieces. Loading it (parsing, building, the sheet parsed
// once for the scene), one frame of visit without drawing, and one drawn
// frame on the headless context, finished so that the rasteriser counts.
// Beside it, one frame of a turbulent water of 100 lines with a splash,
// whose strip is rebuilt every visit.

#include "level/LevelDictionary.h"
#include "level/LevelScene.h"
#include "level/LevelWater.h"

#include "bench/level/support/LevelBenchDirector.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Generates a level, its sprite sheet and a ground texture on disk, then times loading, visiting
// and drawing that level, and visiting a water node made from an inline dictionary. Each benchmark
// calls content() first, whose static object writes the files once and sets up the director and
// resource root; each then creates scenes of its own. Sprites and shapes make 1,000 nodes together
// with the single bezier: 700 + 299 + 1.
constexpr int kSprites = 700;
constexpr int kShapes = 299;
constexpr int kFrames = 16;
constexpr int kScreen = 512;
const char* const kLevel = "Levels/drawn.lvplist";

std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

// Stays from 0 up to but not including 1: fraction(40, 37) is 3 / 37, written as 0.081081. Callers
// pair two different prime periods for x and y, so a position recurs only after their product, 37
// * 23 = 851 for the sprites.
std::string fraction(int i, int period) { return std::to_string(float(i % period) / float(period)); }

// Fills the picture with a pattern that wraps at 256, and creates the parent folder if needed. The
// index counts bytes, so pixel 10 has i = 40 and gets red 280 - 256 = 24, green 120 and blue 40,
// fully opaque.
void writePng(const std::string& path, int size) {
    std::vector<uint8_t> rgba(std::size_t(size) * size * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(i * 7);
        rgba[i + 1] = uint8_t(i * 3);
        rgba[i + 2] = uint8_t(i);
        rgba[i + 3] = 255;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Image::savePNG(path, rgba.data(), size, size);
}

// A 64 by 64 sheet of 16 frames, each with a body of one circle.
std::string sheetDocument() {
    std::string frames;
    for (int f = 0; f < kFrames; ++f) {
        // Frames fill a grid of four columns row by row: frame 6 has its corner at x 16 * 2 = 32
        // and y 16 * 1 = 16. Radius 8 makes the circle as wide as the frame.
        frames += "<key>f" + std::to_string(f) + ".png</key><dict>" +
                  entry("frame", "{{" + std::to_string(16 * (f % 4)) + "," + std::to_string(16 * (f / 4)) +
                                     "},{16,16}}") +
                  "<key>body</key><dict><key>shapes</key><array><dict>" + entry("type", "circle") +
                  entry("radius", "8") + "</dict></array></dict></dict>";
    }
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

std::string vertex(const std::string& point) {
    return "<dict>" + entry("point", point) + entry("uv", "{0,0}") + entry("color", "{{1,1},{1,1}}") +
           entry("alpha", "255") + "</dict>";
}

std::string levelDocument() {
    std::string nodes;
    for (int i = 0; i < kSprites; ++i) {
        // The sprite names must match the frame keys of sheetDocument; i % kFrames cycles through
        // them, so sprite 20 shows f4.png.
        nodes += "<dict>" + entry("nodeType", "LevelSprite") + entry("name", "sprite" + std::to_string(i)) +
                 entry("imageFileName", "sheet.png") + entry("relativeImagePath", "Levels/") +
                 entry("spriteName", "f" + std::to_string(i % kFrames) + ".png") +
                 entry("generalPosition", "{" + fraction(i, 37) + "," + fraction(i, 23) + "}") +
                 entry("rotation", std::to_string(i % 360)) + "</dict>";
    }
    // Two triangles of three vertices each, sharing the diagonal from {-20,-20} to {20,20}, cover
    // the 40 by 40 square.
    const std::string square = vertex("{-20,-20}") + vertex("{20,-20}") + vertex("{20,20}") + vertex("{20,20}") +
                               vertex("{-20,20}") + vertex("{-20,-20}");
    // The periods 17 and 13 give 221 different positions, fewer than the 299 shapes, so shape 221
    // lies exactly on shape 0 and the last 78 overlap earlier ones.
    for (int i = 0; i < kShapes; ++i) {
        nodes += "<dict>" + entry("nodeType", "LevelTexturedShape") + entry("name", "shape" + std::to_string(i)) +
                 entry("size", "{40,40}") +
                 entry("generalPosition", "{" + fraction(i, 17) + "," + fraction(i, 13) + "}") +
                 entry("relativeImagePath", "/editor/res-hd/Textures/ground.png") + entry("tileTexture", "true") +
                 entry("tileScale", "{1,1}") + "<key>triangles</key><array>" + square +
                 "</array><key>points</key><array><dict>" + entry("point", "{-20,-20}") + "</dict><dict>" +
                 entry("point", "{20,-20}") + "</dict><dict>" + entry("point", "{20,20}") + "</dict></array></dict>";
    }
    std::string controlPoints;
    // The bound is inclusive because ten pieces need eleven points. They zigzag in y: point 3 is
    // at {240,40} with its ctrl2 at {270,0}.
    for (int p = 0; p <= 10; ++p) {
        controlPoints +=
            "<dict>" + entry("mainPt", "{" + std::to_string(80 * p) + "," + std::to_string(40 * (p % 2)) + "}") +
            entry("ctrl2", "{" + std::to_string(80 * p + 30) + ",0}") + entry("hasCtrl2", "true") + "</dict>";
    }
    nodes += "<dict>" + entry("nodeType", "LevelBezier") + entry("name", "path") +
             entry("generalPosition", "{0.1,0.5}") + entry("colorOverlay", "{{1,1},{0,1}}") + entry("alpha", "255") +
             "<key>points</key><array>" + controlPoints + "</array></dict>";
    return "<plist version=\"1.0\"><dict>" + entry("designResolution", "{960,640}") +
           "<key>devices</key><array><dict>" + entry("size", "{960,640}") + entry("suffix", "") +
           "</dict></array><key>children</key><array><dict>" + entry("nodeType", "LevelGameWorldNode") +
           entry("name", "world") + "<key>children</key><array>" + nodes + "</array></dict></array></dict></plist>";
}

// The generated content in a folder of its own, the resource root of a
// director with a 960 by 640 view.
class DrawnLevelContent {
public:
    DrawnLevelContent() {
        char folder[] = "/tmp/level-drawn-bench-XXXXXX";
        root_ = mkdtemp(folder) ? folder : std::filesystem::temp_directory_path().string();
        const std::string at = root_ + "/";
        // The picture goes first, since writePng creates the Spritesheets folder and an ofstream
        // would not create it for the sheet file.
        writePng(at + "Spritesheets/sheet.png", 64);
        std::ofstream(at + "Spritesheets/sheet.plist") << sheetDocument();
        writePng(at + "Textures/ground.png", 64);
        // No picture is written to this folder, so it has to be made explicitly before the level
        // file is opened.
        std::filesystem::create_directories(at + "Levels");
        std::ofstream(at + kLevel) << levelDocument();

        level::bench::resetDirectorWith960By640View();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(root_);
    }
    ~DrawnLevelContent() { std::filesystem::remove_all(root_); }

private:
    std::string root_;
};

// Builds the content on the first call and keeps it until the program exits, so the benchmarks
// share one set of files and the time to generate them falls outside the timed loops.
DrawnLevelContent& content() {
    static DrawnLevelContent made;
    return made;
}

void BM_LoadDrawnLevelOf1000Nodes(benchmark::State& state) {
    content();
    for (auto _ : state) {
        LevelScene* scene = LevelScene::createWithContentOfFile(kLevel);
        if (!scene) {
            state.SkipWithError("the generated level did not load");
            return;
        }
        benchmark::DoNotOptimize(scene);
        // Draining in each iteration keeps autoreleased objects of earlier loads from piling up,
        // and its cost counts towards the load time.
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_LoadDrawnLevelOf1000Nodes)->Unit(benchmark::kMillisecond);

void BM_VisitDrawnLevelWithoutDrawing(benchmark::State& state) {
    content();
    // The scene is held across all iterations, so the loop times visits alone.
    engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(kLevel);
    if (!scene) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    for (auto _ : state) scene->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
}
BENCHMARK(BM_VisitDrawnLevelWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_DrawDrawnLevelFrame(benchmark::State& state) {
    content();
    // Declared before the scene and the renderer, the context is destroyed after both of them when
    // the function returns.
    auto context = engine::GLContext::createHeadless(kScreen, kScreen, engine::GLContextAttrs());
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(kLevel);
    if (!scene) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    engine::Renderer renderer;
    // The projection spans the level's 960 by 640 units, not the 512 by 512 pixels of the context.
    renderer.setProjection(engine::Mat4::orthographic(0, 960, 0, 640, -1024, 1024));
    renderer.setVisibleRect(engine::Rect(0, 0, 960, 640));
    for (auto _ : state) {
        context->bindFramebuffer();
        renderer.clear(engine::Color4F(0, 0, 0, 1));
        scene->visit(&renderer, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
        renderer.render();
        // Waits until GL has completed the frame; without it the loop could time little more than
        // handing over the commands.
        glFinish();
    }
    state.counters["draw calls"] = double(renderer.getDrawnBatches());
}
BENCHMARK(BM_DrawDrawnLevelFrame)->Unit(benchmark::kMillisecond);

void BM_TurbulentWaterFrame(benchmark::State& state) {
    content();
    engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(kLevel);
    LevelDictionary* dictionary = LevelDictionary::createWithDocument(
        "<plist version=\"1.0\"><dict>" + entry("width", "960") + entry("height", "200") + entry("numLines", "100") +
        entry("turbulence", "true") + entry("turbulenceH", "6") + entry("turbulenceL", "40") +
        entry("turbulenceV", "0.05") + entry("alpha", "200") + "</dict></plist>");
    // A scene that failed to load also leaves water null, so the one check below covers both
    // failures.
    LevelWater* water = scene ? LevelWater::nodeWithDictionary(dictionary, scene->getGameWorldNode()) : nullptr;
    if (!water) {
        state.SkipWithError("the water was not made");
        return;
    }
    for (auto _ : state) {
        // Splashes are added only while fewer than two waves exist, so the list does not grow by a
        // splash in every iteration. The splash is at x 480, half the water's width of 960.
        if (water->getWaves().size() < 2) water->createSplash(480.0f, 20.0f, 120.0f, 60.0f);
        water->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    }
}
BENCHMARK(BM_TurbulentWaterFrame)->Unit(benchmark::kMicrosecond);

} // namespace
