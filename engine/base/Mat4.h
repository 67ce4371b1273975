#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
    // The product with a matrix known to be planar (a node's own transform).
    Mat4 timesPlanar(const Mat4& planar) const { return timesPlanar(planar, isPlanar()); }
    // The same, this matrix's planarity known.
    Mat4 timesPlanar(const Mat4& planar, bool thisIsPlanar) const {
        return thisIsPlanar ? planarProduct(planar) : fullProduct(planar);
    }
    bool operator==(const Mat4& o) const { return m == o.m; }
    // Inverse; the identity when the matrix is singular.
    Mat4 inverse() const;
    Vec2 transformPoint(const Vec2& p) const;
    void transformPoint(float x, float y, float z, float& outX, float& outY, float& outZ) const;
    // Rotation, scale and translation in the plane only, as node transforms are.
    bool isPlanar() const;

private:
    Mat4 fullProduct(const Mat4& o) const;
    Mat4 planarProduct(const Mat4& o) const;
};

inline bool Mat4::isPlanar() const {
    // On the bits, as comparing the floats would: either zero passes, a NaN
    // fails. Pairs of neighbours at a time: (2, 3), (6, 7), (8, 9), (10, 11)
    // and (14, 15), the lower one in the low half.
    static_assert(std::endian::native == std::endian::little);
    const auto pair = [this](int i) {
        uint64_t bits;
        std::memcpy(&bits, &m[std::size_t(i)], sizeof bits);
        return bits;
    };
    constexpr uint64_t magnitudes = 0x7fffffff7fffffffull, one = 0x3f800000ull;
    return ((pair(2) | pair(6) | pair(8)) & magnitudes) == 0 && (pair(10) & 0x7fffffffffffffffull) == one &&
           (pair(14) & 0xffffffff7fffffffull) == one << 32;
}

inline Mat4 Mat4::operator*(const Mat4& o) const {
    return isPlanar() && o.isPlanar() ? planarProduct(o) : fullProduct(o);
}

inline Mat4 Mat4::planarProduct(const Mat4& o) const {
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
