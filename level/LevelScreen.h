#pragma once

#include "engine/base/Geometry.h"

#include <string>

// The running screen as level files key it.

// The view's frame size in pixels; zero without a view.
engine::Size levelScreenFrameSize();

// The key of screen-keyed level values ("gameWorld", "physicsBoundaries"):
// both sides as the standard stream writes floats, joined by "x"
// ("1280x720", "640.5x360.5").
std::string levelScreenKey(const engine::Size& frameSize);
