#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A tap on a scene the size of a level: branches of 50 nodes each, with a
// menu-like one-by-one listener on every 100th node and the scene's own
// all-at-once listener. The dispatcher ranks the listeners by drawing order
// on every event, so the cost grows with the tree.
void BM_TapOnLevelSizedScene(benchmark::State& state) {
    AutoreleasePool pool;
    Director::reset();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    RefPtr<Scene> scene = Scene::create();
    const int nodes = static_cast<int>(state.range(0));
    Node* branch = nullptr;
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        if (i % 50 == 0) {
            scene->addChild(node, i % 3 - 1);
            branch = node;
        } else {
            branch->addChild(node, i % 5);
        }
        if (i % 100 == 0) {
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        }
    }
    auto* sceneListener = EventListenerTouchAllAtOnce::create();
    int heard = 0;
    sceneListener->onTouchesBegan = [&heard](const std::vector<Touch*>&, Event*) { ++heard; };
    dispatcher->addEventListenerWithSceneGraphPriority(sceneListener, scene.get());
    scene->onEnter();

    RefPtr<Touch> touch = Touch::create();
    touch->setTouchInfo(0, 100.0f, 100.0f);
    EventTouch began;
    began.setEventCode(EventTouch::EventCode::BEGAN);
    began.setTouches({touch.get()});
    for (auto _ : state) dispatcher->dispatchEvent(&began);
    benchmark::DoNotOptimize(heard);

    scene->onExit();
    scene->cleanup();
    Director::reset();
}
BENCHMARK(BM_TapOnLevelSizedScene)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
