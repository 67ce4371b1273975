#pragma once

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace level::bench {

// A fresh director whose 960 by 640 view has the same design size under the
// game's screen-fit rule, as the level benchmarks' levels are laid out for.
inline engine::Director* resetDirectorWith960By640View() {
    engine::Director::reset();
    engine::GLView* view = engine::GLView::create();
    view->setFrameSize(960, 640);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    return director;
}

} // namespace level::bench
