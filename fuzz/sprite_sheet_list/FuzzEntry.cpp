// Any file as the stage sheet lists "Files/Spritesheets.plist": the loading
// screen of the level the input's size names, on the content pack, through
// its half-second wait and its loads. Its list starts with the stage's
// entries of the file, each in its string form; nothing crashes or waits for
// ever: every image asked for is reported within the frames after the
// requests.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "screens/LoadingScene.h"
#include "support/CoreProcess.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
// The half-second wait, the frame of the requests and the frame of their reports.
constexpr int kFrames = static_cast<int>(LoadingScene::kLoadDelay / kFrameDelta) + 4;
constexpr int kLevelCount = 9;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::writeInput(LoadingScene::kSheetsFile, data, size);
    engine::ManualClock clock;
    clock.install();
    fuzz::freshEngineOnContent();
    fuzz::freshStoreInProcessFolder();
    {
        engine::AutoreleasePool pool;
        const int level = static_cast<int>(size % kLevelCount);
        engine::Scene* scene = LoadingScene::scene(level);
        FUZZ_CHECK(scene != nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        LoadingScene* loading = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<LoadingScene*>(child)) loading = found;
        }
        FUZZ_CHECK(loading != nullptr);
        engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile(LoadingScene::kSheetsFile);
        const engine::ValueVector& stage =
            file[level >= LoadingScene::kFirstCrashedShipLevel ? "CrashedShip" : "Submirine"].asValueVector();
        const std::vector<std::string>& sheets = loading->getSheetList();
        FUZZ_CHECK(sheets.size() >= stage.size());
        for (std::size_t at = 0; at < stage.size(); ++at) FUZZ_CHECK(sheets[at] == stage[at].asString());
        for (int frame = 0; frame < kFrames; ++frame) {
            engine::Director::getInstance()->mainLoop(kFrameDelta);
            clock.advance(kFrameDelta);
        }
        FUZZ_CHECK(loading->getLoadedCount() == static_cast<int>(loading->getSheetList().size()));
        FUZZ_CHECK(engine::TextureCache::getInstance()->getPendingAsyncCount() == 0);
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    forgetCoreProcess();
    engine::TextureCache::destroyInstance();
    engine::Clock::useSystemClocks();
    engine::UserDefault::destroyInstance();
    return 0;
}
