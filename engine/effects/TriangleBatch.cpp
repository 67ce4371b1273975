/*
 * Issues an immediate GL draw of a triangle list held in client memory, and converts float colours
 * to premultiplied bytes for such vertices. The draw sets program, uniforms, blending, texture and
 * vertex attributes in turn before the draw call, then adds to the renderer's counts.
 */
#include "engine/effects/TriangleBatch.h"

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

void drawTriangleList(Renderer& renderer, GLProgram& program, const Mat4& modelView, const BlendFunc& blend,
                      unsigned textureName, const std::vector<V2F_C4B_T2F>& vertices) {
    if (vertices.empty()) return;
    program.use();
    program.setUniformsForBuiltins(modelView);
    GLStateCache::blendFunc(blend.src, blend.dst);
    uint32_t attributes = GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR;
    if (textureName != 0) {
        GLStateCache::bindTexture2D(textureName);
        attributes |= GLStateCache::VERTEX_ATTRIB_FLAG_TEX_COORD;
    }
    GLStateCache::enableVertexAttribs(attributes);
    // With no buffer bound, GL takes the pointers below as memory addresses; with one bound it
    // would read them as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const auto* base = reinterpret_cast<const char*>(vertices.data());
    constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V2F_C4B_T2F, vertices));
    // GL_TRUE scales the bytes 0-255 to 0.0-1.0 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V2F_C4B_T2F, colors));
    if (textureName != 0) {
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(V2F_C4B_T2F, texCoords));
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    renderer.addDrawnBatches(1);
    renderer.addDrawnVertices(vertices.size());
}

Color4B premultipliedColor(const Color4F& color) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Clamped before the multiplication, so an alpha above 1 cannot brighten the colour: red 0.5
    // with alpha 2 gives 128, not 255.
    float a = std::clamp(color.a, 0.0f, 1.0f);
    return Color4B(byte(color.r * a), byte(color.g * a), byte(color.b * a), byte(a));
}

} // namespace engine
