#pragma once

#include "engine/base/Geometry.h"

class b2Body;

// Scales every fixture of the body by the ratio of its new world scale to
// the one it was built for, component by component: polygon vertices (their
// order reversed when the change mirrors them, so they stay
// counter-clockwise), circle centres and radii (by the horizontal ratio's
// size), edge vertices. A polygon that would come out degenerate keeps its
// old vertices. The mass and, for bodies that do not move, the broad phase
// are refreshed after. The world must not be stepping. False, with nothing
// changed, when a fixture would reach beyond a level's reach.
bool levelRescaleFixtures(b2Body* body, const engine::Vec2& ratio);
