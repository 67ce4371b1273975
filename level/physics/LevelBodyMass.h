#pragma once

#include <box2d/box2d.h>

// A dynamic body whose fixtures give it no mass (density 0, zero-sized or
// skipped shapes) gets a mass of 1 about its centre, as Box2D 2.3 gave it.
// Box2D 2.4 leaves such a body massless, and a joint or contact on it then
// solves to NaN positions and stalls every later step. Call it after the
// body's fixtures change.
inline void levelKeepDynamicBodyMassive(b2Body& body) {
    if (body.GetType() != b2_dynamicBody || body.GetMass() > 0.0f) return;
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center = body.GetLocalCenter();
    mass.I = 0.0f;
    body.SetMassData(&mass);
}
