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

#include "bench/actors/support/ActorBenchScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using actor_bench::Factory;
using actor_bench::kFrame;
using actor_bench::kind;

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

constexpr const char* kGalleryLevel = "Levels/EnemyGallery.lvplist";

LevelScene* openGallery() { return actor_bench::openGallery(kGalleryLevel); }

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
    actor_bench::activateAcrossScreen(enemies);
    for (auto _ : state)
        for (ObstacleAsset* enemy : enemies) enemy->update(kFrame);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(enemies.size()));
    engine::AutoreleasePool::current().drain();
    engine::Director::reset();
}
BENCHMARK(BM_FrameOfEnemyUpdates)->Unit(benchmark::kMicrosecond);

void BM_SetUpOfEnemyPools(benchmark::State& state) {
    actor_bench::timeSetUps(state, kGalleryLevel, [](LevelScene& scene) {
        benchmark::DoNotOptimize(buildPools(scene.getGameWorldNode(), 250));
    });
}
BENCHMARK(BM_SetUpOfEnemyPools)->Unit(benchmark::kMillisecond);

} // namespace
