#pragma once

#include "engine/base/Mat4.h"

#include <cstdint>

namespace engine {

// Cached GL state, so that repeated binds of the same program, texture, blend
// pair or attribute set cost nothing. Everything that draws goes through here;
// a raw GL call that changes one of these states must be followed by
// invalidate(). Engine thread only.
namespace GLStateCache {

enum VertexAttribFlags : uint32_t {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1u << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1u << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1u << 2,
    VERTEX_ATTRIB_FLAG_TEXTURE_UNIT = 1u << 3,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
        VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

// Forgets everything cached (a new context, or someone changed GL behind our back).
void invalidate();

void useProgram(unsigned program);
// Deletes the program and forgets it if it was in use.
void deleteProgram(unsigned program);

// (GL_ONE, GL_ZERO) turns blending off; any other pair turns it on.
void blendFunc(uint32_t src, uint32_t dst);

// Binds on texture unit 0.
void bindTexture2D(unsigned texture);
void bindTexture2DN(unsigned unit, unsigned texture);
void deleteTexture(unsigned texture);

// Enables exactly the attributes named by the flags (0 position, 1 colour,
// 2 texture coordinate, 3 texture unit) and disables the others among those four.
void enableVertexAttribs(uint32_t flags);

// The projection every program's model-view-projection uniform is built from;
// the renderer sets it from the director's projection.
void setProjectionMatrix(const Mat4& projection);
const Mat4& getProjectionMatrix();

} // namespace GLStateCache
} // namespace engine
