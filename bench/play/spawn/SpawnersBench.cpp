// The spawners of a busy run on the generated content pack, headless: one
// frame of every lane-using family (plain kinds, rockets with their signs,
// runners, schools, the beetle, coins) with full pools and a spawn due for
// each kind every few frames, the physics step outside the timing. Target:
// under 0.1 ms a frame, a small share of the run's 1 ms.

#include "bench/actors/support/ActorBenchScene.h"

#include "play/SpawnBeetleThorn.h"
#include "play/SpawnCoins.h"
#include "play/SpawnPlainBombRocket.h"
#include "play/SpawnRunners.h"
#include "play/SpawnSchoolsAndMother.h"

#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BombAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/FishSchoolAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"
#include "actors/RunnerFishes.h"
#include "app/GameRandom.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelScene.h"
#include "overlays/DangerSign.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using actor_bench::kFrame;
// The loop divides this by 100, so one second of frame time covers 4 timeline units and a list
// spaced 1.0 has four entries in it.
constexpr float kCarSpeed = 400.0f;

// Kind has to be named by the caller; Pool is deduced. The asset file comes from the name, "Bomb"
// giving "Bomb.lvasset". A creation that returns null is skipped, so a pool can end up shorter
// than count.
template <class Kind, class Pool>
void fill(Pool& pool, const std::string& name, int count, engine::Node* world) {
    for (int i = 0; i < count; ++i)
        if (Kind* actor = Kind::createWithName(name, name + ".lvasset", world)) pool.pushBack(actor);
}

// An entry every spacing units, far beyond any benchmark's distance.
SpawnTimeline everyUnits(float spacing) {
    // The first entry is at 0.5, so a spacing of 5.0 gives 0.5, 5.5, 10.5 and so on, 4000 entries
    // in all. The spacing must be positive, or the loop never reaches its end.
    SpawnTimeline timeline;
    for (float distance = 0.5f; distance < 20000.0f; distance += spacing) timeline.times.emplace_back(distance);
    return timeline;
}

void frameOfEverySpawner(benchmark::State& state) {
    LevelScene* scene = actor_bench::openGallery("Levels/EnemyGallery.lvplist");
    engine::Node* world = scene ? scene->getGameWorldNode() : nullptr;
    // Catches both a scene that did not open and a scene without a world. It returns before the
    // timed loop, so nothing below has to check again.
    if (!world) {
        state.SkipWithError("the gallery cannot be opened");
        return;
    }
    // The library may call this function several times while it looks for an iteration count;
    // seeding here starts each call from the same random sequence.
    GameRandom::seed(1);
    engine::RefVector<GreenFishAsset> greenFishes;
    engine::RefVector<BombAsset> bombs;
    engine::RefVector<MonsterFish> monsters;
    engine::RefVector<TurtleFish> turtles;
    engine::RefVector<ElectricFish> electrics;
    engine::RefVector<PiraniaFishAsset> schools;
    engine::RefVector<RocketAsset> rockets;
    engine::RefVector<DangerSign> signs;
    engine::RefVector<CoinsAsset> coins;
    engine::RefVector<BeetleBulletAsset> thorns;
    fill<GreenFishAsset>(greenFishes, "GreenFish", 7, world);
    fill<BombAsset>(bombs, "Bomb", 7, world);
    fill<MonsterFish>(monsters, "MonsterFish", 7, world);
    fill<TurtleFish>(turtles, "TurtleAsset", 7, world);
    fill<ElectricFish>(electrics, "ElectricFish", 7, world);
    fill<PiraniaFishAsset>(schools, "PiraniaFish", 5, world);
    fill<RocketAsset>(rockets, "SmallRocket", 6, world);
    fill<BeetleBulletAsset>(thorns, "BeetleBullet", 3, world);
    // One coin of each name, Coin_1 to Coin_6, all in a single pool of six.
    for (int i = 1; i <= 6; ++i) fill<CoinsAsset>(coins, "Coin_" + std::to_string(i), 1, world);
    // As many signs as rockets. They are children of the scene, not of the world node that holds
    // the actors.
    for (int i = 0; i < 6; ++i) {
        DangerSign* sign = DangerSign::create();
        scene->addChild(sign);
        signs.pushBack(sign);
    }
    BeetleFishAsset* beetle = BeetleFishAsset::createWithName("Beetle", "Beetle.lvasset", world);

    // The unequal spacings spread the work: all lists share the entry at 0.5, but the next green
    // fish is due at 1.5 and the next bomb at 1.8. The segmented list stays empty, so coins come
    // from the coin list alone.
    SpawnTimeline green = everyUnits(1.0f), bomb = everyUnits(1.3f), monster = everyUnits(1.1f),
                  turtle = everyUnits(1.2f), electric = everyUnits(1.4f), school = everyUnits(2.0f),
                  rocket = everyUnits(3.0f), beetleTimes = everyUnits(5.0f), coin = everyUnits(1.5f), segmented;
    // The bag starts out as a full copy of the five lanes.
    std::vector<int> lanes{106, 213, 320, 426, 533}, bag = lanes;
    // These two live outside the loop because the BeetleRun that takes them is built anew in each
    // frame.
    float shotTimer = 0.0f;
    int volley = 0;

    SpawnFrame frame;
    frame.dt = kFrame;
    frame.visibleWidth = 960.0f;
    frame.carSpeed = kCarSpeed;
    // The height of 320 puts the car on the middle lane.
    frame.carPosition = engine::Vec2(180.0f, 320.0f);
    const spawn::Lanes shared{bag, lanes};
    for (auto _ : state) {
        // The distance moves on before the spawners run, so they all see the same new value. With
        // a frame of 1/60 s this adds about 0.067 units, or one unit in 15 frames.
        frame.timelineDistance += kCarSpeed * kFrame / 100.0f;
        frame.travelledDistance = frame.timelineDistance;
        spawn::updateGreenFishes(spawn::spawnKind("GreenFish", green, greenFishes, 80.0f, -100.0f), shared, frame);
        spawn::updateLaneKind(spawn::spawnKind("Bomb", bomb, bombs, 0.0f, -100.0f), shared, frame);
        spawn::updateLaneKind(spawn::spawnKind("MonsterFish", monster, monsters, 60.0f, -150.0f), shared, frame);
        spawn::updateRocketKind(spawn::spawnKind("Rocket", rocket, rockets, 200.0f, -100.0f), signs, frame);
        spawn::updateRunners(spawn::spawnKind("TurtleFish", turtle, turtles, 40.0f, -200.0f), {400.0f, 150.0f}, shared,
                             frame);
        spawn::updateElectricFishes(spawn::spawnKind("ElectricFish", electric, electrics, 30.0f, -100.0f), shared,
                                    frame);
        spawn::updateSchools(spawn::spawnKind("Pirania", school, schools, 50.0f, -100.0f), {1, 3}, lanes, frame);
        // Both beetle calls take the same run, the fish first and then its bullets.
        const spawn::BeetleRun beetleRun{beetle, beetleTimes, 60.0f, thorns, 300.0f, shotTimer, volley};
        spawn::updateBeetleFish(beetleRun, shared, frame);
        spawn::updateBeetleFishBullets(beetleRun, frame);
        spawn::updateCoins({coin, segmented, coins}, shared, frame);
        // The physics step of the frame clears what the moves queued for the broad phase.
        state.PauseTiming();
        // The world is held as a plain Node, so the cast is what gives access to step(). It is
        // unchecked and relies on the gallery's world being a LevelGameWorldNode.
        static_cast<LevelGameWorldNode*>(world)->step(kFrame);
        state.ResumeTiming();
    }
    // Reported beside the time to show how full the pools were at the end. Rockets, signs, thorns
    // and the beetle are left out, so the figure is at most 46.
    int active = 0;
    auto count = [&active](const auto& pool) {
        for (const auto* actor : pool) active += actor->isActive() ? 1 : 0;
    };
    count(greenFishes);
    count(bombs);
    count(monsters);
    count(turtles);
    count(electrics);
    count(schools);
    count(coins);
    state.counters["inPlay"] = active;
    engine::AutoreleasePool::current().drain();
    engine::Director::reset();
}
// In this unit the target of 0.1 ms reads as 100.
BENCHMARK(frameOfEverySpawner)->Unit(benchmark::kMicrosecond);

} // namespace
