/*
 * Checks which matrices isPlanar accepts and that operator* gives the same entries as a plain
 * triple loop. Most cases take a node-like transform and change an entry or two, then multiply it
 * with a second such transform on either side.
 */
#include "engine/base/Mat4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

// What a node's transform is made of: turn, scale, then move.
Mat4 nodeTransform(float degrees, float scaleX, float scaleY, float x, float y) {
    // The rightmost factor acts first on a point, so it is scaled, then turned, then moved.
    return Mat4::translation(x, y) * Mat4::rotationZ(degrees * 3.14159265f / 180.0f) * Mat4::scaling(scaleX, scaleY);
}

// Works on a copy, so the caller's matrix stays as it was and calls can be nested.
Mat4 withEntry(Mat4 m, int index, float value) {
    m.m[index] = value;
    return m;
}

// The product as the textbook writes it, every term summed.
Mat4 wholeProduct(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Entries are stored column by column: row 2 of column 3 is at 3 * 4 + 2 = 14, the z
            // translation.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

TEST(Mat4Test, PlanarMatricesAndTheirProductsEqualTheWholeProduct) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Mat4 node = nodeTransform(30, 2, -0.5f, 12.5f, -7);
    struct Case {
        const char* name;
        Mat4 matrix;
        bool planar;
    };
    // The planar test has no tolerance: 1e-30 and 1.0000001 are refused, while -0.0 passes because
    // it equals zero.
    const Case cases[] = {
        {"identity", Mat4(), true},
        {"a node's transform", node, true},
        {"negative zeros off the plane", withEntry(withEntry(node, 2, -0.0f), 14, -0.0f), true},
        {"a z scale", withEntry(node, 10, 2), false},
        {"a z translation", withEntry(node, 14, 3), false},
        {"a tiny tilt", withEntry(node, 8, 1e-30f), false},
        {"a perspective row", withEntry(node, 3, 0.5f), false},
        {"a w other than one", withEntry(node, 15, 1.0000001f), false},
        {"not a number off the plane", withEntry(node, 6, nan), false},
        {"the projection", Mat4::orthographic(0, 480, 0, 320, -1024, 1024), false},
    };
    const Mat4 parent = nodeTransform(-115, 0.75f, 1.25f, 300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.matrix.isPlanar(), c.planar);
        for (const auto& [left, right] : {std::pair{parent, c.matrix}, std::pair{c.matrix, parent}}) {
            const Mat4 product = left * right, expected = wholeProduct(left, right);
            for (int i = 0; i < 16; ++i) {
                // NaN does not equal itself, so it needs its own check; the other entries must
                // match exactly.
                if (std::isnan(expected.m[i])) {
                    EXPECT_TRUE(std::isnan(product.m[i])) << "entry " << i;
                } else {
                    EXPECT_EQ(product.m[i], expected.m[i]) << "entry " << i;
                }
            }
        }
    }
}

} // namespace
} // namespace engine::testing
