// Any file as the coins per level "Files/CoinsCountOnLevels.plist": the
// result screen on the content pack with its packaged offers, shown for a
// run of levels of both stages and the endless run (past the end of a short
// list) with coins earned, then a second of its animations. Nothing crashes or overflows; the
// video offer (the whole of the larger of the earned and the listed coins)
// never pays less than the run earned, nor less than nothing.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "app/flow/GameManager.h"
#include "overlays/GameOverMenu.h"
#include "support/GameProcess.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Clock.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kFrames = 60;

engine::ValueMap runOf(int level) {
    return engine::ValueMap{{"Stage", engine::Value(level > 3 ? 1 : 0)}, {"Level", engine::Value(level)},
                            {"Distance", engine::Value(420.0f)},       {"LevelDistance", engine::Value(1000.0f)},
                            {"Time", engine::Value(30.0f)},            {"CollectedCoins", engine::Value(12)},
                            {"DistanceReward", engine::Value(0.5f)},   {"EnemyKilledByRocket", engine::Value(2)}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::writeInput("Files/CoinsCountOnLevels.plist", data, size);
    engine::ManualClock clock;
    clock.install();
    fuzz::freshStoreInProcessFolder();
    for (int level : {0, 3, 4, 7, 8}) {
        fuzz::freshEngineOnContent();
        engine::AutoreleasePool pool;
        GameManager::getInstance()->setCurrentLevelIndex(level);
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        GameOverMenu* results = GameOverMenu::create();
        FUZZ_CHECK(results != nullptr);
        scene->addChild(results);
        results->setEnemyKilledByRocketBonus(3.0f);
        results->setStats(runOf(level));
        const int earned = results->getRewards().earnedCoins;
        const int video = results->getOfferRewards().video;
        FUZZ_CHECK(earned >= 0 && video >= earned);
        results->showWithAnimation();
        for (int frame = 0; frame < kFrames; ++frame) {
            engine::Director::getInstance()->mainLoop(kFrameDelta);
            clock.advance(kFrameDelta);
        }
        engine::Director::reset();
    }
    forgetGameProcess();
    engine::Clock::useSystemClocks();
    engine::UserDefault::destroyInstance();
    return 0;
}
