#pragma once

#include "engine/base/Geometry.h"

#include <array>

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

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const { return m == o.m; }
    // Inverse; the identity when the matrix is singular.
    Mat4 inverse() const;
    Vec2 transformPoint(const Vec2& p) const;
    void transformPoint(float x, float y, float z, float& outX, float& outY, float& outZ) const;
};

} // namespace engine
