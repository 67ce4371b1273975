#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <bit>
#include <cstdint>

namespace engine {

// Column-major 4x4 matrix, as GL expects it: m[col * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scaling(float x, float y, float z = 1.0f);
    // Counter-clockwise about the z axis.
    static Mat4 rotationZ(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);

    // Inline: every visit multiplies each moved node's transform into its parent's.
    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const { return m == o.m; }
    // Inverse; the identity when the matrix is singular.
    Mat4 inverse() const;
    Vec2 transformPoint(const Vec2& p) const;
    void transformPoint(float x, float y, float z, float& outX, float& outY, float& outZ) const;
    // Rotation, scale and translation in the plane only, as node transforms are.
    bool isPlanar() const;

private:
    Mat4 fullProduct(const Mat4& o) const;
};

inline bool Mat4::isPlanar() const {
    // On the bits, as comparing the floats would: either zero passes, a NaN fails.
    const auto bits = [this](int i) { return std::bit_cast<uint32_t>(m[i]); };
    constexpr uint32_t magnitude = 0x7fffffffu, one = 0x3f800000u;
    return ((bits(2) | bits(3) | bits(6) | bits(7) | bits(8) | bits(9) | bits(11) | bits(14)) & magnitude) == 0 &&
           bits(10) == one && bits(15) == one;
}

inline Mat4 Mat4::operator*(const Mat4& o) const {
    if (!isPlanar() || !o.isPlanar()) return fullProduct(o);
    // The terms the full product would add are exact zeros (and the
    // translation's one times one), so the sums come out the same.
    Mat4 r;
    r.m[0] = m[0] * o.m[0] + m[4] * o.m[1];
    r.m[1] = m[1] * o.m[0] + m[5] * o.m[1];
    r.m[4] = m[0] * o.m[4] + m[4] * o.m[5];
    r.m[5] = m[1] * o.m[4] + m[5] * o.m[5];
    r.m[12] = m[0] * o.m[12] + m[4] * o.m[13] + m[12];
    r.m[13] = m[1] * o.m[12] + m[5] * o.m[13] + m[13];
    return r;
}

} // namespace engine
