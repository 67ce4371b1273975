/*
 * Checks that transforming a rectangle in one call gives the same four vertices as transforming
 * its corners one by one, and that both agree with the plain matrix. The cases cover rotation,
 * scale, mirroring and a tilt.
 */
#include "engine/render/PlaneTransform.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// A sprite's rectangle takes its corners to design space with shared
// products; each must come out as the corner transformed on its own, to the
// bit, in the quad's corner order.
TEST(PlaneTransformTest, RectangleCornersAreEachCornerTransformed) {
    Mat4 tilted = Mat4::translation(3, 4, 5) * Mat4::rotationZ(0.3f);
    tilted.m[2] = 0.25f;
    tilted.m[6] = -0.125f;
    struct Case {
        const char* name;
        Mat4 transform;
    };
    const Case cases[] = {
        {"turned, scaled and moved", Mat4::translation(120.5f, -33) * Mat4::rotationZ(-2.1f) * Mat4::scaling(1.5f, 0.75f)},
        {"mirrored", Mat4::translation(-30, 7) * Mat4::scaling(-1, 1)},
        {"out of the plane", tilted},
    };
    const float x1 = -3.5f, y1 = 2.0f, x2 = 12.25f, y2 = 40.0f;
    // With y upwards this is top left, bottom left, top right, bottom right, the order in which
    // applyToRect fills four vertices in a row from quad.tl.
    const float corners[4][2] = {{x1, y2}, {x1, y1}, {x2, y2}, {x2, y1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneTransform transform(c.transform);
        V3F_C4B_T2F_Quad quad;
        transform.applyToRect(x1, y1, x2, y2, &quad.tl);
        const V3F_C4B_T2F* got = &quad.tl;
        for (int i = 0; i < 4; ++i) {
            Vertex3F expected;
            transform.apply(corners[i][0], corners[i][1], 0.0f, expected);
            // Compared exactly with apply, but below only to within a few float steps of the
            // matrix's own transformPoint, which may round differently.
            EXPECT_EQ(got[i].vertices.x, expected.x) << "corner " << i;
            EXPECT_EQ(got[i].vertices.y, expected.y) << "corner " << i;
            EXPECT_EQ(got[i].vertices.z, expected.z) << "corner " << i;
            float x, y, z;
            c.transform.transformPoint(corners[i][0], corners[i][1], 0.0f, x, y, z);
            EXPECT_FLOAT_EQ(got[i].vertices.x, x) << "corner " << i;
            EXPECT_FLOAT_EQ(got[i].vertices.y, y) << "corner " << i;
            EXPECT_FLOAT_EQ(got[i].vertices.z, z) << "corner " << i;
        }
    }
}

} // namespace
} // namespace engine::testing
