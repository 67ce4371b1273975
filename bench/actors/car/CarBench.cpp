// The player's side of a run's frame: the car counting all nine powerups
// while it fires and its bullets are parked again, and the set-up of a car
// with its two bullet pools. Targets: the frame a small share of the 0.3 ms
// that every actor's update gets; the set-up well under the 50 ms of all
// pools of a level.

#include "actors/BulletAsset.h"
#include "actors/CarAsset.h"
#include "level/LevelGameWorldNode.h"
#include "level/LevelScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLContext.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The content pack's car gallery, drawn into a headless context where there is one.
class Gallery {
public:
    Gallery() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
        files->setSearchPaths({"hd"});
        context_ = engine::GLContext::createHeadless(960, 640, engine::GLView::getGLContextAttrs());
        if (context_) context_->makeCurrent();
        scene_ = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
    }
    engine::Node* world() const { return scene_ ? scene_->getGameWorldNode() : nullptr; }
    // The world's step ends each frame, as in a run: it takes up the moves the bodies buffered.
    void step() const { static_cast<LevelGameWorldNode*>(world())->step(1.0f / 60.0f); }

private:
    std::unique_ptr<engine::GLContext> context_;
    engine::RefPtr<LevelScene> scene_;
};

void enableEveryPowerup(CarAsset& car) {
    constexpr float kLong = 1e9f;
    car.setTotalTurboDistance(kLong);
    car.setTotalMagnetDistance(kLong);
    car.setTotalShieldDistance(kLong);
    car.setTotalDoubleCoinsDistance(kLong);
    car.setTotalBulletsPowerUpDistance(kLong);
    car.setTotal4xPowerUpDistance(kLong);
    car.setTotalPropellerCarPowerUpDistance(kLong);
    car.enableTurbo();
    car.enableMagnet();
    car.enableShield();
    car.enableDoubleCoins();
    car.enableBulletsPowerUp();
    car.enable4xPowerUp();
    car.enablePropellerCar();
}

void carFrameWithEveryPowerupAndFire(benchmark::State& state) {
    Gallery gallery;
    CarAsset* car = gallery.world() ? CarAsset::createWithName("GreenCarAsset", "GreenCarAsset.lvasset",
                                                               gallery.world(), kGunShotgun)
                                    : nullptr;
    if (!car) {
        state.SkipWithError("the car gallery or the car cannot be built");
        return;
    }
    car->setSpeed(400);
    car->setActive(true);
    enableEveryPowerup(*car);
    for (auto _ : state) {
        car->update(1.0f / 60.0f);
        // A shotgun blast of five and an automatic shot, then parked again.
        for (int pellet = 0; pellet < 5; ++pellet)
            if (BulletAsset* bullet = car->fireBullet()) bullet->setActive(false);
        if (BulletAsset* bullet = car->fireAutomaticBullet()) bullet->setActive(false);
        car->startFireAnim();
        benchmark::DoNotOptimize(car->getCurrentSpeed());
        state.PauseTiming();
        gallery.step();
        state.ResumeTiming();
    }
}
BENCHMARK(carFrameWithEveryPowerupAndFire)->Unit(benchmark::kMicrosecond);

void carSetUpWithItsPools(benchmark::State& state) {
    Gallery gallery;
    if (!gallery.world()) {
        state.SkipWithError("the car gallery cannot be built");
        return;
    }
    const auto gun = static_cast<GunType>(state.range(0));
    const char* names[] = {"YellowCarAsset", "GreenCarAsset", "CarrotyCarAsset"};
    const std::string name = names[gun];
    std::size_t assets = 0;
    for (auto _ : state) {
        CarAsset* car = CarAsset::createWithName(name, name + ".lvasset", gallery.world(), gun);
        if (!car) {
            state.SkipWithError("the car cannot be built");
            return;
        }
        assets = 1 + car->getBullets().size() + car->getAutomaticBullets().size();
        state.PauseTiming();
        car->removeWithBullets();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["assets"] = static_cast<double>(assets);
}
BENCHMARK(carSetUpWithItsPools)->Arg(kGunRedBullets)->Arg(kGunShotgun)->Unit(benchmark::kMillisecond);

} // namespace
