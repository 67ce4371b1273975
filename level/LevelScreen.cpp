/*
 * Measures the running view and formats a size as lookup text.
 */
#include "level/LevelScreen.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

#include <sstream>

engine::Size levelScreenFrameSize() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : engine::Size();
}

std::string levelScreenKey(const engine::Size& frameSize) {
    std::ostringstream key;
    // Default stream precision keeps six significant digits, so 1234.567 is written as 1234.57.
    key << frameSize.width << "x" << frameSize.height;
    return key.str();
}
