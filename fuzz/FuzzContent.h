#pragma once

#include "fuzz/FuzzFiles.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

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

} // namespace fuzz
