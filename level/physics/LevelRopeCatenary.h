#pragma once

#include "engine/base/Geometry.h"

#include <vector>

// The curve of a rope of a given length hanging between two points under
// gravity, sampled for drawing and for finding where a stroke crosses it.
namespace LevelCatenary {

// The free functions of the solve. `f` and `fcat` read their parameters from
// `data`: (x1, y1, x2, y2, L) for f, (x0, y0, a) for fcat.
using Function = double (*)(double x, const double* data);

// Halves [low, high] until it is narrower than the tolerance or the function
// is 0 at the middle; the last middle. Stops on an interval that is not
// finite and after a bound of halvings, so no input can make it spin.
double bisection(double low, double high, double tolerance, Function function, const double* data);
// sinh(z) / z minus the ratio of the rope's length along the curve to the
// span: zero at the curve's shape parameter.
double f(double z, const double* data);
// The catenary with its lowest point at (x0, y0) and parameter a.
double fcat(double x, const double* data);
double asinh(double q);

// The samples from a to b (both in one space), with gravity pointing
// `gravityAngle` whole degrees from straight down, and whether the ends
// were swapped to run left to right in gravity's frame. A length not above
// the straight distance draws a strip 0.01 longer than that distance.
std::vector<engine::Vec2> points(const engine::Vec2& a, const engine::Vec2& b, float length, float segments,
                                 int gravityAngle, bool& flipped);

} // namespace LevelCatenary
