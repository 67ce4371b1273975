// One frame's worth of the two hot paths of the scene core: visiting a large
// tree and running many per-node updates. Target: each under 0.5 ms.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/time/Scheduler.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Node;

// Each tick turns the node by 90 degrees a second, so a step of 1/60 s adds 1.5 degrees and writes
// a new rotation every time.
class Spinner : public Node {
public:
    void update(float dt) override { setRotation(getRotation() + 90.0f * dt); }
};

// A root with 50 groups of 99 leaves: 5,000 nodes.
engine::RefPtr<Node> makeTree() {
    engine::RefPtr<Node> root = Node::create();
    for (int g = 0; g < 50; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g), 0.0f);
        // Groups get local orders -1, 0 and 1 in turn, so children are not added in ascending
        // order.
        root->addChild(group, g % 3 - 1);
        for (int i = 0; i < 99; ++i) {
            Node* leaf = Node::create();
            leaf->setPosition(static_cast<float>(i), static_cast<float>(g));
            leaf->setRotation(static_cast<float>(i));
            // Leaves cycle through orders -2 to 2: leaf 0 gets -2, leaf 4 gets 2, leaf 5 gets -2
            // again.
            group->addChild(leaf, i % 5 - 2);
        }
    }
    // Draining here drops the pool's references before timing starts; the root lives on through
    // the RefPtr and the rest through their parents.
    engine::AutoreleasePool::current().drain();
    return root;
}

void BM_VisitTreeOf5000Nodes_AllMoving(benchmark::State& state) {
    engine::RefPtr<Node> root = makeTree();
    float x = 0.0f;
    for (auto _ : state) {
        // Moving every group dirties every world transform below it.
        for (Node* group : root->getChildren()) group->setPositionX(x);
        x += 1.0f;
        root->visit(nullptr, engine::Mat4::identity(), 0);
    }
    // The 50 groups and their 4,950 leaves make 5,000; the root itself is not counted.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_VisitTreeOf5000Nodes_AllMoving)->Unit(benchmark::kMicrosecond);

void BM_VisitTreeOf5000Nodes_Still(benchmark::State& state) {
    engine::RefPtr<Node> root = makeTree();
    // Nothing moves between visits and no dirty flag is passed in, so this is the cost of the walk
    // alone.
    for (auto _ : state) root->visit(nullptr, engine::Mat4::identity(), 0);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_VisitTreeOf5000Nodes_Still)->Unit(benchmark::kMicrosecond);

void BM_SchedulerFrameWith1000Updates(benchmark::State& state) {
    engine::Director::reset();
    engine::RefPtr<Node> root = Node::create();
    for (int i = 0; i < 1000; ++i) {
        auto* spinner = new Spinner();
        root->addChild(spinner);
        // The parent holds its own reference from addChild, so the one from new is given up; the
        // pointer stays valid while the root keeps the child.
        spinner->release();
        spinner->scheduleUpdateWithPriority(i % 7 - 3);
    }
    // No scene runs this tree, so onEnter is called by hand before the ticks, and onExit matches
    // it before the children are removed.
    root->onEnter();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (auto _ : state) scheduler->update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
    root->onExit();
    root->removeAllChildren();
}
BENCHMARK(BM_SchedulerFrameWith1000Updates)->Unit(benchmark::kMicrosecond);

} // namespace
