#pragma once

#include "actors/ObstacleAsset.h"
#include "level/LevelScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the actor benchmarks share: a gallery level of the content pack as the
// running scene, and enemies built by kind and spread over the screen.
namespace actor_bench {

inline constexpr float kFrame = 1.0f / 60.0f;

using Factory = std::function<ObstacleAsset*(engine::Node*)>;

// Builds one enemy of the kind from "<name>.lvasset"; prepare, when given,
// finishes what the run's set-up does to that kind after building it.
template <class Kind>
Factory kind(const char* name, std::function<void(Kind&)> prepare = {}) {
    return [name, prepare](engine::Node* parent) -> ObstacleAsset* {
        Kind* enemy = Kind::createWithName(name, std::string(name) + ".lvasset", parent);
        if (enemy && prepare) prepare(*enemy);
        return enemy;
    };
}

// The level running in a fresh 960 by 640 director, every sound one second
// long; null when the level does not load.
inline LevelScene* openGallery(const char* levelFile) {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    files->setSearchPaths({"hd"});
    // The game's store writes here, not into whatever folder the benchmark runs in.
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "actor_bench";
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable.string() + "/");
    engine::AudioEngine::setLengthReader([](const std::string&) { return 1.0f; });
    LevelScene* scene = LevelScene::createWithContentOfFile(levelFile);
    if (scene) engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

// Each iteration times only build(scene) on the freshly opened gallery; the
// opening and the tearing down are not timed.
template <class Build>
void timeSetUps(benchmark::State& state, const char* levelFile, Build build) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelScene* scene = openGallery(levelFile);
        if (!scene) {
            state.SkipWithError("the gallery level did not load");
            return;
        }
        state.ResumeTiming();
        build(*scene);
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        engine::Director::reset();
        state.ResumeTiming();
    }
}

// Every enemy on, each at its own place along a diagonal, every fourth
// under the elephant's suction.
inline void activateAcrossScreen(const std::vector<ObstacleAsset*>& enemies) {
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ObstacleAsset* enemy = enemies[i];
        enemy->setActive(true);
        enemy->setPosition(engine::Vec2(100.0f + 5.0f * static_cast<float>(i), 80.0f + 3.0f * static_cast<float>(i)));
        if (i % 4 == 0) enemy->setMagnetizePoint(engine::Vec2(50.0f, 320.0f));
    }
}

} // namespace actor_bench
