// One frame of a generated level of 300 dynamic bodies (boxes and circles in
// a walled box), 20 distance joints and 50 animated nodes, without drawing:
// the game world's two physics sub-steps with their contact dispatch, every
// node following its body, the animations. Beside it Box2D's own two steps
// of the same world alone, so that the runtime's overhead shows as the
// ratio of the two. Target: a frame under 1 ms.

#include "level/LevelScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

namespace {

constexpr const char* kLevel = "Levels/physics300.lvplist";
constexpr float kFrame = 1.0f / 60.0f;
// The bodies settle into a pile first, so both measure the same steady state.
constexpr int kSettlingFrames = 240;

// The level's parts, to know that the frame measures what it says.
bool isWholeLevel(LevelScene* scene) {
    const b2World* world = scene->getBox2dWorld();
    const engine::Node* turning = scene->getChildNodeWithName("turning0");
    // 300 bodies, the floor and the four boundary edges.
    return world->GetBodyCount() == 305 && world->GetJointCount() == 20 && turning && turning->getRotation() != 0.0f;
}

LevelScene* runLevel() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PHYSICS_BENCH_DIR);
    LevelScene* scene = LevelScene::createWithContentOfFile(kLevel);
    if (!scene) return nullptr;
    director->runWithScene(scene);
    for (int i = 0; i < kSettlingFrames; ++i) director->mainLoop(kFrame);
    return isWholeLevel(scene) ? scene : nullptr;
}

void BM_FrameOfPhysicsLevel(benchmark::State& state) {
    if (!runLevel()) {
        state.SkipWithError("the generated level did not load whole");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrame);
    state.SetItemsProcessed(state.iterations() * 300);
    engine::Director::reset();
}
BENCHMARK(BM_FrameOfPhysicsLevel)->Unit(benchmark::kMicrosecond);

void BM_Box2dStepsOfPhysicsLevel(benchmark::State& state) {
    LevelScene* scene = runLevel();
    if (!scene) {
        state.SkipWithError("the generated level did not load whole");
        return;
    }
    b2World* world = scene->getBox2dWorld();
    // No contact listener: Box2D's work alone.
    world->SetContactListener(nullptr);
    for (auto _ : state) {
        world->Step(kFrame / 2.0f, 8, 8);
        world->Step(kFrame / 2.0f, 8, 8);
        world->ClearForces();
    }
    state.SetItemsProcessed(state.iterations() * 300);
    engine::Director::reset();
}
BENCHMARK(BM_Box2dStepsOfPhysicsLevel)->Unit(benchmark::kMicrosecond);

} // namespace
