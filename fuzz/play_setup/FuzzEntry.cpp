// Any file as the level table "Files/Levels.plist", a run of one of its
// levels opened by the game manager on the content pack as the game opens
// it, then two seconds of play. Nothing crashes or hangs, and neither the
// car nor an enemy in play, nor any of their parts, ever stands at a NaN
// or infinite place.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "actors/CarAsset.h"
#include "actors/CarBuilding.h"
#include "actors/ObstacleAsset.h"
#include "app/CarBlueprint.h"
#include "app/flow/GameManager.h"
#include "play/SubmarineLayer.h"
#include "support/GameProcess.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Clock.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kFrames = 120;
// Every story and endless level of the packaged table.
constexpr int kLevelCount = 9;

// The node and everything under it.
void checkPlaced(const engine::Node* node) {
    if (!node) return;
    FUZZ_CHECK(std::isfinite(node->getPositionX()) && std::isfinite(node->getPositionY()));
    for (const engine::Node* child : node->getChildren()) checkPlaced(child);
}

void checkRun(const SubmarineLayer& play) {
    checkPlaced(play.getCar());
    for (const ObstacleAsset* enemy : play.getEnemies()) {
        if (enemy->isActive()) checkPlaced(enemy);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::writeInput("Files/Levels.plist", data, size);
    engine::ManualClock clock;
    clock.install();
    fuzz::freshEngineOnContent();
    std::remove((fuzz::processFolder() + "UserDefault.xml").c_str());
    engine::UserDefault::destroyInstance();
    // The tutorial and the one-time panels already seen, as after a first run.
    engine::UserDefault::getInstance()->setIntegerForKey("HelpDisable", 1);
    engine::UserDefault::getInstance()->setIntegerForKey("UPGRADE_INFO_LAYER", 1);
    installCarBuilder();
    {
        engine::AutoreleasePool pool;
        const int level = size > 0 ? data[size - 1] % kLevelCount : 0;
        GameManager::getInstance()->openPlayForLevel(level);
        auto* play = dynamic_cast<SubmarineLayer*>(GameManager::getInstance()->getRunningGameScene());
        for (int frame = 0; play && frame < kFrames; ++frame) {
            engine::Director::getInstance()->mainLoop(kFrameDelta);
            clock.advance(kFrameDelta);
            checkRun(*play);
        }
        forgetGameProcess();
        setCarBuilder(nullptr);
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    engine::Clock::useSystemClocks();
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
    return 0;
}
