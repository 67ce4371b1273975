#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;

// Fills the rectangle (0, 0, size) under the transform with one colour
// (straight alpha; premultiplied here) through the position-colour program.
// Call from a custom command; counts one batch of four vertices.
void drawSolidQuad(Renderer* renderer, const Mat4& transform, const Size& size, const Color4F& color,
                   const BlendFunc& blend);

} // namespace engine
