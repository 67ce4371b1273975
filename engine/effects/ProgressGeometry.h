#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

// Shapes of a progress timer in the unit square of its sprite ((0, 0) is the
// bottom-left corner, (1, 1) the top-right); percentages are clamped to 0-100.

// The filled sector as a triangle fan: the centre (the midpoint) first, then
// the rim from 12 o'clock round to the sweep's end, clockwise unless reversed.
// Empty at 0 percent.
std::vector<Vec2> radialProgressFan(float percentage, Vec2 midpoint, bool reverse);

// The visible part of a bar. Along an axis whose change rate is 1 the bar
// grows with the percentage, at 0 it is always whole; the midpoint is where
// the growth starts (0 one edge, 1 the other, 0.5 from the middle out).
Rect barProgressRect(float percentage, Vec2 midpoint, Vec2 changeRate);

} // namespace engine
