// Asset files (".lvasset") as a damaged download or edit may hold them: any
// bytes as the asset "Fuzzed.lvasset", built by name at the centre of a
// small level on the content pack as the game builds its actors, then two
// seconds of frames with a stroke across it, then the scene released.
// The level runtime refuses what it cannot use with its messages; no input
// may crash it, trip one of Box2D's assertions, leak or hang it.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "level/LevelAsset.h"
#include "level/LevelScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int kFrames = 120;
constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr const char* kLevelFile = "AssetView.lvplist";

// One screen around a game world node; the asset is read beside it.
const std::string& levelPath() {
    static const std::string path = [] {
        const engine::ValueMap device{{"size", engine::Value("{960,640}")}, {"suffix", engine::Value("")},
                                      {"ratio", engine::Value(1)}};
        const engine::ValueMap world{{"nodeType", engine::Value("LevelGameWorldNode")},
                                     {"name", engine::Value("GameWorld")}};
        const engine::ValueMap level{{"designResolution", engine::Value("{960,640}")},
                                     {"devices", engine::Value(engine::ValueVector{engine::Value(device)})},
                                     {"children", engine::Value(engine::ValueVector{engine::Value(world)})}};
        const std::string made = fuzz::processFolder() + kLevelFile;
        FUZZ_CHECK(engine::FileUtils::getInstance()->writeValueMapToFile(level, made));
        return made;
    }();
    return path;
}

void touch(void (engine::GLView::*phase)(int, const intptr_t[], const float[], const float[]), float x, float y) {
    const intptr_t ids[] = {0};
    const float xs[] = {x}, ys[] = {y};
    (engine::Director::getInstance()->getOpenGLView()->*phase)(1, ids, xs, ys);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::writeInput("Fuzzed.lvasset.plist", data, size);
    engine::ManualClock clock;
    clock.install();
    fuzz::freshEngineOnContent();
    {
        engine::AutoreleasePool pool;
        engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(levelPath());
        FUZZ_CHECK(scene != nullptr);
        engine::Director::getInstance()->runWithScene(scene.get());
        if (LevelAsset* asset = LevelAsset::createWithName("Fuzzed", "Fuzzed.lvasset", scene->getGameWorldNode())) {
            asset->setPosition(scene->getDesignOffset() + engine::Vec2(480, 320));
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == 10) touch(&engine::GLView::handleTouchesBegin, 100, 320);
            if (frame == 12) touch(&engine::GLView::handleTouchesMove, 480, 300);
            if (frame == 14) touch(&engine::GLView::handleTouchesEnd, 860, 280);
            engine::Director::getInstance()->mainLoop(kFrameDelta);
            clock.advance(kFrameDelta);
        }
        scene = nullptr;
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    engine::Clock::useSystemClocks();
    return 0;
}
