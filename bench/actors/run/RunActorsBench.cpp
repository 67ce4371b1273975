// Every actor of a busy run on the generated content pack, headless: one
// frame of the updates of 160 active enemies of every kind (schools bobbing,
// mothers firing their children, runners, a quarter of all under the
// elephant's suction), the three vehicles and the car shooting with its
// bullets in flight; and the set-up of all pools of a level (about 250
// assets built from their files through the scene's asset cache, then
// parked), with the cache's hit rate as a counter. Targets: the frame under
// 0.3 ms, the set-up under 50 ms.

#include "actors/AmebaFish.h"
#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BluebberAsset.h"
#include "actors/BombAsset.h"
#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "actors/ChickenCarAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/EyeFish.h"
#include "actors/FishSchoolAsset.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/MotherFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/PropellerCarAsset.h"
#include "actors/RocketAsset.h"
#include "actors/RunnerFishes.h"

#include "level/LevelGameWorldNode.h"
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
    return [name](engine::Node* parent) -> ObstacleAsset* {
        Kind* enemy = Kind::createWithName(name, std::string(name) + ".lvasset", parent);
        if constexpr (std::is_same_v<Kind, MotherFishAsset>) {
            if (enemy) {
                enemy->createChilds();
                enemy->setChildDelay(0.3f);
                enemy->setNextVectorDelay(2.0f);
            }
        }
        return enemy;
    };
}

// Every enemy kind with how many of it a level's pools hold.
struct PooledKind {
    Factory create;
    int perLevel;
};

const std::vector<PooledKind>& kinds() {
    static const std::vector<PooledKind> all = {
        {kind<GreenFishAsset>("GreenFish"), 7},      {kind<MonsterFish>("MonsterFish"), 7},
        {kind<CockFishAsset>("CockFish"), 7},        {kind<OctupusFish>("OctupusAsset"), 7},
        {kind<BombAsset>("Bomb"), 7},                {kind<RocketAsset>("SmallRocket"), 7},
        {kind<BeetleFishAsset>("Beetle"), 5},        {kind<BeetleBulletAsset>("BeetleBullet"), 10},
        {kind<AmebaFish>("AmebaAsset"), 5},          {kind<BluebberAsset>("Meduza"), 3},
        {kind<EyeFish>("EyeAsset"), 5},              {kind<FlowerFishAsset>("FlowerAsset"), 3},
        {kind<FlowerFishChildAsset>("FlowerChildAssets"), 3},
        {kind<PiraniaFishAsset>("PiraniaFish"), 5},  {kind<ThroneFishAsset>("ThroneFish"), 5},
        {kind<ZombiFish>("ZombiAsset"), 5},          {kind<MotherFishAsset>("MotherFish"), 2},
        {kind<TurtleFish>("TurtleAsset"), 7},        {kind<FrontalFish>("FrontalAsset"), 7},
        {kind<ManiacFish>("ManiacFish"), 7},         {kind<SamuraiFish>("SamuraiAsset"), 7},
        {kind<ElectricFish>("ElectricFish"), 7},     {kind<HiddenFish>("HiddenFish"), 7},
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
    LevelScene* scene = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
    if (scene) engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

// One of each kind in turn until the count is reached.
std::vector<ObstacleAsset*> mixedEnemies(engine::Node* world, int count) {
    std::vector<ObstacleAsset*> enemies;
    for (int i = 0; static_cast<int>(enemies.size()) < count && i < 10 * count; ++i)
        if (ObstacleAsset* enemy = kinds()[static_cast<std::size_t>(i) % kinds().size()].create(world))
            enemies.push_back(enemy);
    return enemies;
}

// The play scene's part of a bullet's flight: along its direction, parked past the right edge.
void flyBullets(const engine::RefVector<BulletAsset>& bullets) {
    for (BulletAsset* bullet : bullets) {
        if (!bullet->isActive()) continue;
        bullet->setPosition(bullet->getPosition() + bullet->getDirection() * (bullet->getSpeed() * kFrame));
        if (bullet->getPositionX() > 1200.0f) bullet->setActive(false);
    }
}

void frameOfEveryActor(benchmark::State& state) {
    LevelScene* scene = openGallery();
    engine::Node* world = scene ? scene->getGameWorldNode() : nullptr;
    CarAsset* car = world ? CarAsset::createWithName("GreenCarAsset", "GreenCarAsset.lvasset", world, kGunShotgun)
                          : nullptr;
    const DriverType driver = kDriverAviator;
    PropellerCarAsset* propeller = world ? PropellerCarAsset::createWithName("PropellerCar", "PropellerCar.lvasset",
                                                                             world, driver)
                                         : nullptr;
    ElephantCarAsset* elephant =
        world ? ElephantCarAsset::createWithName("ElephantCar", "ElephantCar.lvasset", world, driver) : nullptr;
    ChickenCarAsset* chicken =
        world ? ChickenCarAsset::createWithName("ChickenCar", "ChickenCar.lvasset", world, driver) : nullptr;
    if (!car || !propeller || !elephant || !chicken) {
        state.SkipWithError("the gallery, the car or a vehicle cannot be built");
        return;
    }
    const std::vector<ObstacleAsset*> enemies = mixedEnemies(world, 160);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ObstacleAsset* enemy = enemies[i];
        enemy->setActive(true);
        enemy->setPosition(engine::Vec2(100.0f + 5.0f * static_cast<float>(i), 80.0f + 3.0f * static_cast<float>(i)));
        if (i % 4 == 0) enemy->setMagnetizePoint(engine::Vec2(50.0f, 320.0f));
    }
    car->setSpeed(400);
    car->setActive(true);
    car->setPosition(engine::Vec2(200, 300));
    for (VehicleAsset* vehicle : {static_cast<VehicleAsset*>(propeller), static_cast<VehicleAsset*>(elephant),
                                  static_cast<VehicleAsset*>(chicken)}) {
        vehicle->setActive(true);
        vehicle->setPosition(engine::Vec2(200, 300));
    }
    int frame = 0;
    for (auto _ : state) {
        car->update(kFrame);
        // A shotgun blast every tenth of a second, the pellets flying until they leave.
        if (frame++ % 6 == 0) {
            for (int pellet = 0; pellet < 5; ++pellet) car->fireBullet();
            car->startFireAnim();
        }
        flyBullets(car->getBullets());
        propeller->update(kFrame);
        elephant->update(kFrame);
        chicken->update(kFrame);
        for (ObstacleAsset* enemy : enemies) enemy->update(kFrame);
        state.PauseTiming();
        // The world's step ends each frame, as in a run: it takes up the moves the bodies buffered.
        static_cast<LevelGameWorldNode*>(world)->step(kFrame);
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(enemies.size());
    engine::AutoreleasePool::current().drain();
    engine::Director::reset();
}
BENCHMARK(frameOfEveryActor)->Unit(benchmark::kMicrosecond);

// The pools of one level as the run's set-up builds them: every enemy kind
// its level count, the car with its bullets, the three vehicles, coin
// patterns of every figure.
std::size_t buildLevelPools(engine::Node* world) {
    std::size_t assets = 0;
    for (const PooledKind& pooled : kinds())
        for (int i = 0; i < pooled.perLevel; ++i)
            if (ObstacleAsset* enemy = pooled.create(world)) {
                assets += 1;
                if (auto* mother = dynamic_cast<MotherFishAsset*>(enemy)) assets += mother->getChildren().size();
            }
    if (CarAsset* car = CarAsset::createWithName("YellowCarAsset", "YellowCarAsset.lvasset", world, kGunRedBullets))
        assets += 1 + car->getBullets().size() + car->getAutomaticBullets().size();
    const DriverType driver = kDriverSergeant;
    assets += PropellerCarAsset::createWithName("PropellerCar", "PropellerCar.lvasset", world, driver) != nullptr;
    assets += ElephantCarAsset::createWithName("ElephantCar", "ElephantCar.lvasset", world, driver) != nullptr;
    assets += ChickenCarAsset::createWithName("ChickenCar", "ChickenCar.lvasset", world, driver) != nullptr;
    for (int figure = 1; figure <= 6; ++figure)
        for (const char* pattern : {"Coin_%d", "Bonus_Coin_%d"})
            for (int copy = 0; copy < 3; ++copy) {
                char name[32];
                std::snprintf(name, sizeof name, pattern, figure);
                assets += CoinsAsset::createWithName(name, std::string(name) + ".lvasset", world) != nullptr;
            }
    return assets;
}

void setUpOfAllPools(benchmark::State& state) {
    std::size_t assets = 0;
    std::size_t lookups = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelScene* scene = openGallery();
        if (!scene) {
            state.SkipWithError("the gallery level did not load");
            return;
        }
        const std::size_t lookupsBefore = scene->getAssetCacheLookups();
        const std::size_t hitsBefore = scene->getAssetCacheHits();
        state.ResumeTiming();
        assets = buildLevelPools(scene->getGameWorldNode());
        state.PauseTiming();
        lookups += scene->getAssetCacheLookups() - lookupsBefore;
        hits += scene->getAssetCacheHits() - hitsBefore;
        engine::AutoreleasePool::current().drain();
        engine::Director::reset();
        state.ResumeTiming();
    }
    state.counters["assets"] = static_cast<double>(assets);
    state.counters["assetCacheHitRate"] = lookups ? static_cast<double>(hits) / static_cast<double>(lookups) : 0.0;
}
BENCHMARK(setUpOfAllPools)->Unit(benchmark::kMillisecond);

} // namespace
