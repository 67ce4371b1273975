#pragma once

#include "engine/base/Geometry.h"

#include <string_view>

// The editor's brace texts: a point {x,y}, a size {w,h}, a rectangle
// {{x,y},{w,h}}. Numbers read as by the level getters' float rule; a text
// without the expected form gives the zero value.
engine::Vec2 levelPointFromText(std::string_view text);
engine::Size levelSizeFromText(std::string_view text);
engine::Rect levelRectFromText(std::string_view text);
