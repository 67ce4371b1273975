#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

class GLProgram;
class Renderer;

// Draws a list of triangles (three vertices each) from client memory at once,
// for use inside a custom command: the program with its built-in uniforms,
// the blend pair, and the texture on unit 0 when one is given (without one
// the texture coordinates are not fed). Counts one batch on the renderer.
void drawTriangleList(Renderer& renderer, GLProgram& program, const Mat4& modelView, const BlendFunc& blend,
                      unsigned textureName, const std::vector<V2F_C4B_T2F>& vertices);

// A vertex colour from a float colour, multiplied by its alpha as the
// premultiplied blend pair expects.
Color4B premultipliedColor(const Color4F& color);

} // namespace engine
