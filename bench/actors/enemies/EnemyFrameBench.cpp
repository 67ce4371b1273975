// The enemies of a busy run on the generated content pack, headless: one
// frame of the per-frame updates of 160 active enemies of every built kind
// (a quarter of them under the elephant's suction), and the set-up of the
// pools of a level (about 250 enemies built from their asset files through
// the scene's asset cache, then parked). Targets: the frame's updates under
// 0.3 ms, the set-up under 50 ms.

#include "actors/AmebaFish.h"
#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BluebberAsset.h"
#include "actors/BombAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"

#include "level/LevelScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Factory = std::function<ObstacleAsset*(engine::Node*)>;

template <class Kind>
Factory kind(const char* name) {
    return [name](engine::Node* parent) { return Kind::createWithName(name, std::string(name) + ".lvasset", parent); };
}

const std::vector<Factory>& kinds() {
    static const std::vector<Factory> all = {
        kind<GreenFishAsset>("GreenFish"),   kind<MonsterFish>("MonsterFish"),
        kind<CockFishAsset>("CockFish"),     kind<OctupusFish>("OctupusAsset"),
        kind<BombAsset>("Bomb"),             kind<RocketAsset>("SmallRocket"),
        kind<BeetleFishAsset>("Beetle"),     kind<BeetleBulletAsset>("BeetleBullet"),
        kind<AmebaFish>("AmebaAsset"),       kind<BluebberAsset>("Meduza"),
        kind<EyeFish>("EyeAsset"),           kind<FlowerFishAsset>("FlowerAsset"),
        kind<FlowerFishChildAsset>("FlowerChildAssets"),
    };
    return all;
}

LevelScene* openGallery() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    files->setSearchPaths({"hd"});
    engine::AudioEngine::setLengthReader([](const std::string&) { return 1.0f; });
    LevelScene* scene = LevelScene::createWithContentOfFile("Levels/EnemyGallery.lvplist");
    if (scene) engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

std::vector<ObstacleAsset*> buildPools(engine::Node* world, int count) {
    std::vector<ObstacleAsset*> pool;
    for (int i = 0; i < count; ++i)
        if (ObstacleAsset* enemy = kinds()[static_cast<std::size_t>(i) % kinds().size()](world)) pool.push_back(enemy);
    return pool;
}

void BM_FrameOfEnemyUpdates(benchmark::State& state) {
    LevelScene* scene = openGallery();
    if (!scene) {
        state.SkipWithError("the gallery level did not load");
        return;
    }
    const std::vector<ObstacleAsset*> enemies = buildPools(scene->getGameWorldNode(), 160);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ObstacleAsset* enemy = enemies[i];
        enemy->setActive(true);
        enemy->setPosition(engine::Vec2(100.0f + 5.0f * static_cast<float>(i), 80.0f + 3.0f * static_cast<float>(i)));
        if (i % 4 == 0) enemy->setMagnetizePoint(engine::Vec2(50.0f, 320.0f));
    }
    for (auto _ : state)
        for (ObstacleAsset* enemy : enemies) enemy->update(kFrame);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(enemies.size()));
    engine::AutoreleasePool::current().drain();
    engine::Director::reset();
}
BENCHMARK(BM_FrameOfEnemyUpdates)->Unit(benchmark::kMicrosecond);

void BM_SetUpOfEnemyPools(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelScene* scene = openGallery();
        if (!scene) {
            state.SkipWithError("the gallery level did not load");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(buildPools(scene->getGameWorldNode(), 250));
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        engine::Director::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetUpOfEnemyPools)->Unit(benchmark::kMillisecond);

} // namespace
