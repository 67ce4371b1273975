/*
 * Checks the geometry behind progress timers in the unit square, with y growing upwards. Radial
 * progress is a triangle fan, judged by its area, winding and centroid so that the exact rim
 * points do not matter; bar progress is a rectangle, compared field by field.
 */
#include "engine/effects/ProgressGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Area of the fan's triangles, signed: negative when they wind clockwise.
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0.0f;
    // Point 0 is the hub shared by all triangles. Writing i + 1 < size keeps an empty fan from
    // wrapping the unsigned size below zero.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) area += (fan[i] - fan[0]).cross(fan[i + 1] - fan[0]) / 2.0f;
    return area;
}

Vec2 fanCentroid(const std::vector<Vec2>& fan) {
    Vec2 sum;
    float total = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        // The absolute value makes the weights positive for either winding. The fan must have some
        // area, as the sum is divided by the total.
        float a = std::fabs((fan[i] - fan[0]).cross(fan[i + 1] - fan[0]) / 2.0f);
        sum += (fan[0] + fan[i] + fan[i + 1]) * (a / 3.0f);
        total += a;
    }
    return sum / total;
}

struct RadialCase {
    const char* name;
    float percentage;
    bool reverse;
    // Share of the unit square, so it equals the percentage divided by 100, capped at 1.
    float area;
    Vec2 centroid;  // which side the sector lies on
};

class RadialFanTest : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFanTest, SweepsFromTwelveOClock) {
    const RadialCase& c = GetParam();
    std::vector<Vec2> fan = radialProgressFan(c.percentage, Vec2(0.5f, 0.5f), c.reverse);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_EQ(fan[0], Vec2(0.5f, 0.5f));
    // The first rim point is the middle of the top edge, for both directions.
    EXPECT_EQ(fan[1], Vec2(0.5f, 1.0f));
    EXPECT_NEAR(std::fabs(fanArea(fan)), c.area, 1e-4f);
    // Clockwise sweeps wind clockwise and the reverse the other way.
    EXPECT_EQ(fanArea(fan) < 0.0f, !c.reverse);
    // A full sweep covers both sides, so those rows leave the centroid empty and it is not
    // compared.
    if (c.percentage < 100.0f) {
        Vec2 centroid = fanCentroid(fan);
        EXPECT_NEAR(centroid.x, c.centroid.x, 0.02f);
        EXPECT_NEAR(centroid.y, c.centroid.y, 0.02f);
    }
}

// Three quarters is the square without its top left quarter: x = (0.5 - 0.25 * 0.25) / 0.75 =
// 0.583, which is 0.5 + 0.25 / 3. The eighth is the triangle (0.5, 0.5), (0.5, 1), (1, 1), whose
// centroid is (0.667, 0.833).
INSTANTIATE_TEST_SUITE_P(
    Progress, RadialFanTest,
    ::testing::Values(RadialCase{"quarter", 25.0f, false, 0.25f, {0.75f, 0.75f}},
                      RadialCase{"half", 50.0f, false, 0.5f, {0.75f, 0.5f}},
                      RadialCase{"three_quarters", 75.0f, false, 0.75f, {0.5f + 0.25f / 3.0f, 0.5f - 0.25f / 3.0f}},
                      RadialCase{"full", 100.0f, false, 1.0f, {}},
                      RadialCase{"above_full_clamped", 140.0f, false, 1.0f, {}},
                      RadialCase{"reverse_quarter", 25.0f, true, 0.25f, {0.25f, 0.75f}},
                      RadialCase{"eighth", 12.5f, false, 0.125f, {0.5f + 0.5f / 3.0f, 1.0f - 1.0f / 6.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RadialFanTest, NothingAtZeroOrBelow) {
    EXPECT_TRUE(radialProgressFan(0.0f, Vec2(0.5f, 0.5f), false).empty());
    EXPECT_TRUE(radialProgressFan(-5.0f, Vec2(0.5f, 0.5f), true).empty());
}

// The area reaches 1 only if the fan takes in all four corners, even with the hub on a corner
// itself.
TEST(RadialFanTest, OffCentreMidpointStillCoversTheWholeSquare) {
    EXPECT_NEAR(std::fabs(fanArea(radialProgressFan(100.0f, Vec2(0.2f, 0.9f), false))), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(fanArea(radialProgressFan(100.0f, Vec2(1.0f, 0.0f), true))), 1.0f, 1e-4f);
}

TEST(BarRectTest, GrowsFromTheMidpointAlongChangingAxes) {
    struct Case {
        const char* name;
        float percentage;
        Vec2 midpoint, rate;
        Rect expected;
    };
    // Along an axis the rectangle hides rate * (1 - p) of the side, and the midpoint splits the
    // hidden part. From the right at 30 percent, 0.7 is hidden, all of it before the origin. At
    // 0.4 percent with rate 0.6, 0.6 * 0.996 = 0.5976 is hidden and 0.4024 shows. A rate of 0
    // keeps the full side, so the empty bar still has height 1.
    const Case cases[] = {
        {"from_left", 30, {0, 0}, {1, 0}, Rect(0, 0, 0.3f, 1)},
        {"from_right", 30, {1, 0}, {1, 0}, Rect(0.7f, 0, 0.3f, 1)},
        {"from_middle", 50, {0.5f, 0.5f}, {1, 0}, Rect(0.25f, 0, 0.5f, 1)},
        {"from_bottom", 40, {0, 0}, {0, 1}, Rect(0, 0, 1, 0.4f)},
        {"both_axes", 50, {0, 0}, {1, 1}, Rect(0, 0, 0.5f, 0.5f)},
        {"empty", 0, {0, 0}, {1, 0}, Rect(0, 0, 0, 1)},
        {"full", 100, {0.3f, 0}, {1, 0}, Rect(0, 0, 1, 1)},
        // The slider's fill: rate (1 - v, 0) at v percent shows v + v (1 - v) / 100.
        {"partial_rate", 0.4f, {0, 0}, {0.6f, 0}, Rect(0, 0, 0.4f + 0.4f * 0.6f / 100.0f, 1)},
    };
    for (const Case& c : cases) {
        Rect r = barProgressRect(c.percentage, c.midpoint, c.rate);
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-5f) << c.name;
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-5f) << c.name;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-5f) << c.name;
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-5f) << c.name;
    }
}

} // namespace
} // namespace engine
