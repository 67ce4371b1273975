// One frame (physics step and visit, no drawing) of a generated level of 40
// boxes joined by 20 joints of every kind, two of them drawn ropes; beside
// it Box2D's own step of the same world, so the runtime's overhead shows as
// a ratio, and the rope strip alone, which is rebuilt every frame.

#include "level/LevelGameWorldNode.h"
#include "level/LevelScene.h"
#include "level/physics/LevelRopeJointNode.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

#include <benchmark/benchmark.h>

namespace {

// A director with a 960 by 640 view and the generated level loaded.
class JointLevel {
public:
    JointLevel() {
        engine::Director::reset();
        engine::GLView* view = engine::GLView::create();
        view->setFrameSize(960, 640);
        engine::Director::getInstance()->setOpenGLView(view);
        view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
        engine::FileUtils::getInstance()->setSearchPaths({});
        scene_ = LevelScene::createWithContentOfFile(JOINT_BENCH_FILE);
    }
    ~JointLevel() {
        scene_ = nullptr;
        engine::Director::reset();
        engine::AutoreleasePool::current().drain();
    }
    LevelScene* scene() const { return scene_.get(); }
    LevelGameWorldNode* world() const { return static_cast<LevelGameWorldNode*>(scene_->getGameWorldNode()); }

private:
    engine::RefPtr<LevelScene> scene_;
};

constexpr float kFrame = 1.0f / 60.0f;

void BM_FrameOfTwentyJoints(benchmark::State& state) {
    JointLevel level;
    if (!level.scene()) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    for (auto _ : state) {
        level.world()->update(kFrame);
        level.scene()->visit(nullptr, engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    }
}
BENCHMARK(BM_FrameOfTwentyJoints)->Unit(benchmark::kMicrosecond);

// The same two sub-steps of 1/120 s that a frame takes, straight on Box2D.
void BM_Box2dStepOfTheSameWorld(benchmark::State& state) {
    JointLevel level;
    if (!level.scene()) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    b2World* world = level.world()->getBox2dWorld();
    for (auto _ : state) {
        world->Step(kFrame / 2.0f, 8, 8);
        world->Step(kFrame / 2.0f, 8, 8);
    }
}
BENCHMARK(BM_Box2dStepOfTheSameWorld)->Unit(benchmark::kMicrosecond);

// One rope's strip: the catenary solve, its samples, the outline and the
// triangles handed to the draw node.
void BM_RopeStrip(benchmark::State& state) {
    JointLevel level;
    auto* rope = level.scene() ? dynamic_cast<LevelRopeJointNode*>(level.scene()->getChildNodeWithName("joint7"))
                               : nullptr;
    if (!rope || !rope->getWholeRopeDrawNode()) {
        state.SkipWithError("the generated level has no drawn rope");
        return;
    }
    const engine::Vec2 a = rope->getAnchorA();
    const engine::Vec2 b = rope->getAnchorB();
    for (auto _ : state) rope->drawRopeShape(rope->getWholeRopeDrawNode(), a, b, rope->getLength(), rope->getSegments());
}
BENCHMARK(BM_RopeStrip)->Unit(benchmark::kMicrosecond);

} // namespace
