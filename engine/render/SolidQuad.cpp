#include "engine/render/SolidQuad.h"

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

namespace engine {

void drawSolidQuad(Renderer* renderer, const Mat4& transform, const Size& size, const Color4F& color,
                   const BlendFunc& blend) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    if (!program) return;
    const float w = size.width, h = size.height;
    const GLfloat positions[] = {0, 0, w, 0, 0, h, w, h};
    const float a = color.a, r = color.r * a, g = color.g * a, b = color.b * a;
    const GLfloat colors[] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    program->use();
    program->setUniformsForBuiltins(transform);
    GLStateCache::blendFunc(blend.src, blend.dst);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(4);
}

} // namespace engine
