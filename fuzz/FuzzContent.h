#pragma once

#include "fuzz/FuzzFiles.h"

#include "level/LevelScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/time/Clock.h"

#include <string>

namespace fuzz {

// A fresh engine on the generated content pack (GAME_CONTENT_DIR), the
// files of the process folder found before the content's own and the store
// kept there. No GL context: frames update and visit the tree without
// drawing; sounds have a length and never play.
inline void freshEngineOnContent() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    engine::Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    files->setSearchPaths({processFolder(), "hd"});
    files->setWritablePath(processFolder());
    files->purgeCachedEntries();
    engine::AudioEngine::setLengthReader([](const std::string&) { return 1.0f; });
}

// Runs `play` on the game world of the level file `levelFile`, running on a
// fresh engine on the content pack under a manual clock, then takes it all
// down again so that the next input starts alike.
template <class Play>
void onLevelWorld(const char* levelFile, Play play) {
    engine::ManualClock clock;
    clock.install();
    freshEngineOnContent();
    {
        engine::AutoreleasePool pool;
        engine::RefPtr<LevelScene> scene = LevelScene::createWithContentOfFile(levelFile);
        FUZZ_CHECK(scene != nullptr);
        engine::Director::getInstance()->runWithScene(scene.get());
        engine::Node* world = scene->getGameWorldNode();
        FUZZ_CHECK(world != nullptr);
        play(world);
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    engine::Clock::useSystemClocks();
    engine::AudioEngine::end();
}

} // namespace fuzz
