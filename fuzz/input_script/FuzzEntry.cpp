// Any text as the host's input script. A script is refused at its first bad
// line, the error naming that line; a script read gives its absolute events
// in frame order and its scene-relative ones after them, each with finite
// numbers, and they reach a running scene with a touch listener (its lines
// are those of "Scene"), frame by frame, as the host delivers them.

#include "fuzz/FuzzCheck.h"

#include "host/InputScript.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/nodes/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
// Scripts drive a few thousand frames; past these the delivery only waits.
constexpr int64_t kLastDeliveredFrame = 600;

void freshEngine() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    engine::Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
}

// A scene that takes every touch, as the game's screens do.
engine::Scene* touchedScene() {
    engine::Scene* scene = engine::Scene::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    return scene;
}

std::size_t lineCount(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')) + 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::InputEvent> events;
    std::string error;
    if (!host::parseInputScript(text, events, error)) {
        std::size_t line = 0;
        FUZZ_CHECK(std::sscanf(error.c_str(), "line %zu: ", &line) == 1);
        FUZZ_CHECK(line >= 1 && line <= lineCount(text));
        FUZZ_CHECK(error.size() > std::string("line : ").size());
        return 0;
    }
    for (std::size_t at = 0; at < events.size(); ++at) {
        const host::InputEvent& event = events[at];
        FUZZ_CHECK(event.frame >= 0 && event.period >= 0);
        FUZZ_CHECK(event.period == 0 || !event.scene.empty());
        if (at > 0 && event.scene.empty()) {
            FUZZ_CHECK(events[at - 1].scene.empty() && events[at - 1].frame <= event.frame);
        }
        FUZZ_CHECK(std::isfinite(event.x) && std::isfinite(event.y));
        FUZZ_CHECK(std::isfinite(event.scrollX) && std::isfinite(event.scrollY));
    }
    freshEngine();
    {
        engine::AutoreleasePool pool;
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(touchedScene());
        host::InputPlayer player(std::move(events), director->getOpenGLView(), nullptr);
        for (int64_t frame = 0; frame <= kLastDeliveredFrame; ++frame) {
            player.deliver(frame);
            director->mainLoop(kFrameDelta);
        }
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
