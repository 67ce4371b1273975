#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A node's model-view (rotation, scale, translation in the plane) applied
// term by term as Mat4::transformPoint does, less the z column's terms for
// points in the plane, which only add zeros.
struct PlaneTransform {
    explicit PlaneTransform(const Mat4& mv)
        : a(mv.m[0]), b(mv.m[1]), bz(mv.m[2]), c(mv.m[4]), d(mv.m[5]), dz(mv.m[6]), tx(mv.m[12]), ty(mv.m[13]),
          tz(mv.m[14]), zx(mv.m[8]), zy(mv.m[9]), zz(mv.m[10]) {}

    void apply(float x, float y, float z, Vertex3F& out) const {
        if (z == 0.0f) {
            out.x = a * x + c * y + tx;
            out.y = b * x + d * y + ty;
            out.z = bz * x + dz * y + tz;
        } else {
            out.x = a * x + c * y + zx * z + tx;
            out.y = b * x + d * y + zy * z + ty;
            out.z = bz * x + dz * y + zz * z + tz;
        }
    }

    // The quad's four corners, in order, taken to design space, their colours
    // and texture coordinates kept.
    void apply(const V3F_C4B_T2F_Quad& in, V3F_C4B_T2F* to) const {
        const V3F_C4B_T2F* from = &in.tl;
        for (int corner = 0; corner < 4; ++corner) {
            to[corner].colors = from[corner].colors;
            to[corner].texCoords = from[corner].texCoords;
            const Vertex3F& p = from[corner].vertices;
            apply(p.x, p.y, p.z, to[corner].vertices);
        }
    }

    // The corners of the rectangle (x1, y1)-(x2, y2) in the plane, in quad
    // order (tl, bl, tr, br): apply() of each, its products shared.
    void applyToRect(float x1, float y1, float x2, float y2, V3F_C4B_T2F* to) const {
        const float ax1 = a * x1, ax2 = a * x2, cy1 = c * y1, cy2 = c * y2;
        const float bx1 = b * x1, bx2 = b * x2, dy1 = d * y1, dy2 = d * y2;
        const float bzx1 = bz * x1, bzx2 = bz * x2, dzy1 = dz * y1, dzy2 = dz * y2;
        to[0].vertices = {ax1 + cy2 + tx, bx1 + dy2 + ty, bzx1 + dzy2 + tz};
        to[1].vertices = {ax1 + cy1 + tx, bx1 + dy1 + ty, bzx1 + dzy1 + tz};
        to[2].vertices = {ax2 + cy2 + tx, bx2 + dy2 + ty, bzx2 + dzy2 + tz};
        to[3].vertices = {ax2 + cy1 + tx, bx2 + dy1 + ty, bzx2 + dzy1 + tz};
    }

    float a, b, bz, c, d, dz, tx, ty, tz, zx, zy, zz;
};

} // namespace engine
