#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;

// A rectangle (0, 0, size) filled with one colour, drawn in the renderer's
// batch as a quad of that colour (straight alpha; premultiplied here) on the
// white texture, so that it joins its neighbours' draw call when they are
// solid too. The owner keeps it alive until the frame is rendered.
class SolidQuad {
public:
    void draw(Renderer& renderer, float globalZOrder, const Mat4& transform, const Size& size, const Color4F& color,
              const BlendFunc& blend);

private:
    V3F_C4B_T2F_Quad quad_;
    QuadCommand command_;
};

} // namespace engine
