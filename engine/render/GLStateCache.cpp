/*
 * Remembers the GL state last set through these functions and skips calls that would change
 * nothing. One static record holds the program, blend pair, active unit, bound textures and
 * enabled attributes, each starting as unknown so that its first request reaches GL. The
 * projection matrix is stored alongside but is not GL state.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/GL.h"

namespace engine::GLStateCache {

namespace {

constexpr unsigned MAX_TEXTURE_UNITS = 8;
// Distinct from 0, which is a real value meaning no program or no texture.
constexpr unsigned UNKNOWN = ~0u;

struct State {
    unsigned program = UNKNOWN;
    uint32_t blendSrc = UNKNOWN;
    uint32_t blendDst = UNKNOWN;
    unsigned activeUnit = UNKNOWN;
    unsigned textures[MAX_TEXTURE_UNITS];
    uint32_t attribs = UNKNOWN;
    Mat4 projection;

    State() { for (unsigned& t : textures) t = UNKNOWN; }
};

State& state() {
    static State s;
    return s;
}

void setBlending(uint32_t src, uint32_t dst) {
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
    }
}

} // namespace

void invalidate() {
    // The projection is carried over because a new context does not change it.
    Mat4 projection = state().projection;
    state() = State();
    state().projection = projection;
}

void useProgram(unsigned program) {
    if (state().program == program) return;
    state().program = program;
    glUseProgram(program);
}

void deleteProgram(unsigned program) {
    // GL may reuse the freed name; were it still remembered, using the new program would be
    // skipped.
    if (state().program == program) state().program = UNKNOWN;
    glDeleteProgram(program);
}

void blendFunc(uint32_t src, uint32_t dst) {
    if (state().blendSrc == src && state().blendDst == dst) return;
    state().blendSrc = src;
    state().blendDst = dst;
    setBlending(src, dst);
}

void bindTexture2D(unsigned texture) { bindTexture2DN(0, texture); }

void bindTexture2DN(unsigned unit, unsigned texture) {
    if (unit >= MAX_TEXTURE_UNITS) return;
    if (state().textures[unit] == texture) return;
    state().textures[unit] = texture;
    // The active unit is switched only when a bind is really needed, so a skipped bind leaves it
    // alone.
    if (state().activeUnit != unit) {
        state().activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void deleteTexture(unsigned texture) {
    for (unsigned& bound : state().textures) {
        if (bound == texture) bound = UNKNOWN;
    }
    glDeleteTextures(1, &texture);
}

void enableVertexAttribs(uint32_t flags) {
    uint32_t& current = state().attribs;
    for (unsigned i = 0; i < 4; ++i) {
        const uint32_t bit = 1u << i;
        const bool wanted = flags & bit;
        // From flags 7 to 15 only attribute 3 is enabled; from unknown, all four are set
        // explicitly.
        if (current != UNKNOWN && bool(current & bit) == wanted) continue;
        if (wanted) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
    }
    current = flags & (VERTEX_ATTRIB_FLAG_POS_COLOR_TEX | VERTEX_ATTRIB_FLAG_TEXTURE_UNIT);
}

void setProjectionMatrix(const Mat4& projection) { state().projection = projection; }

const Mat4& getProjectionMatrix() { return state().projection; }

} // namespace engine::GLStateCache
