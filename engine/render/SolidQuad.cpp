/*
 * Expresses a solid rectangle as a textured quad so that it can share the batch program. The
 * renderer is handed the address of the member command, so one object serves one draw per frame: a
 * second would overwrite the first.
 */
#include "engine/render/SolidQuad.h"

#include "engine/render/Renderer.h"

namespace engine {

void SolidQuad::draw(Renderer& renderer, float globalZOrder, const Mat4& transform, const Size& size,
                     const Color4F& color, const BlendFunc& blend) {
    const float w = size.width, h = size.height;
    quad_.tl.vertices = {0, h, 0};
    quad_.bl.vertices = {0, 0, 0};
    quad_.tr.vertices = {w, h, 0};
    quad_.br.vertices = {w, 0, 0};
    // Converted once for all corners; `blend` must therefore suit premultiplied colour.
    const Color4B vertexColor = premultipliedColor(color);
    // Any coordinate samples the single texel.
    for (V3F_C4B_T2F* corner : {&quad_.tl, &quad_.bl, &quad_.tr, &quad_.br}) {
        corner->colors = vertexColor;
        corner->texCoords = {0.5f, 0.5f};
    }
    command_.init(globalZOrder, renderer.getWhiteTextureName(), renderer.getBatchProgramState(), blend, &quad_, 1,
                  transform);
    renderer.addCommand(&command_);
}

} // namespace engine
