// Level files as a player's damaged or hand-edited download may hold them:
// any bytes loaded as a level, then two seconds of frames with touches,
// strokes, pinches and scrolls, then the scene released. The level runtime
// refuses what it cannot use with its messages; no input may crash it, trip
// one of Box2D's assertions (they abort), leak or hang it.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "level/LevelScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "engine/files/FileUtils.h"
#include "engine/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFrames = 120;
constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr const char* kLevelFile = "fuzzed.lvplist";

// A 960x640 screen for a 960x640 design, no GL context: frames update and
// visit the tree without drawing.
void freshEngine() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    engine::Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({});
    files->setDefaultResourceRootPath(fuzz::processFolder());
    files->purgeCachedEntries();
}

using TouchPhase = void (engine::GLView::*)(int, const intptr_t[], const float[], const float[]);

void touch(TouchPhase phase, float x1, float y1) {
    const intptr_t ids[] = {0};
    const float xs[] = {x1}, ys[] = {y1};
    (engine::Director::getInstance()->getOpenGLView()->*phase)(1, ids, xs, ys);
}

void twoTouches(TouchPhase phase, float x1, float y1, float x2, float y2) {
    const intptr_t ids[] = {0, 1};
    const float xs[] = {x1, x2}, ys[] = {y1, y2};
    (engine::Director::getInstance()->getOpenGLView()->*phase)(2, ids, xs, ys);
}

void scroll(float amount) {
    engine::EventMouse event(engine::EventMouse::MouseEventType::SCROLL);
    event.setScrollData(0, amount);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// The input of one frame: a stroke across the screen (it cuts any rope on
// its way), a cancelled touch, a pinch apart and together, scrolls both ways.
void deliverInput(int frame) {
    using engine::GLView;
    switch (frame) {
    case 10: touch(&GLView::handleTouchesBegin, 100, 320); break;
    case 12: touch(&GLView::handleTouchesMove, 480, 300); break;
    case 14: touch(&GLView::handleTouchesEnd, 860, 280); break;
    case 20: touch(&GLView::handleTouchesBegin, 480, 100); break;
    case 21: touch(&GLView::handleTouchesMove, 480, 540); break;
    case 22: touch(&GLView::handleTouchesEnd, 480, 600); break;
    case 30: touch(&GLView::handleTouchesBegin, 200, 200); break;
    case 31: touch(&GLView::handleTouchesCancel, 210, 210); break;
    case 40: twoTouches(&GLView::handleTouchesBegin, 400, 320, 560, 320); break;
    case 41: twoTouches(&GLView::handleTouchesMove, 390, 320, 570, 320); break;
    case 42: twoTouches(&GLView::handleTouchesMove, 380, 316, 580, 324); break;
    case 43: twoTouches(&GLView::handleTouchesMove, 390, 320, 570, 320); break;
    case 44: twoTouches(&GLView::handleTouchesEnd, 390, 320, 570, 320); break;
    case 60: scroll(3.0f); break;
    case 61: scroll(-1.0f); break;
    case 62: scroll(-2.0f); break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::ofstream(fuzz::processFolder() + kLevelFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Key frames and timed camera moves read the clock: each input runs the
    // same way every time.
    engine::ManualClock clock;
    clock.install();
    freshEngine();
    {
        engine::AutoreleasePool pool;
        engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(kLevelFile);
        if (scene) {
            engine::Director::getInstance()->runWithScene(scene.get());
            for (int frame = 0; frame < kFrames; ++frame) {
                deliverInput(frame);
                engine::Director::getInstance()->mainLoop(kFrameDelta);
                clock.advance(kFrameDelta);
            }
        }
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    engine::Clock::useSystemClocks();
    return 0;
}
