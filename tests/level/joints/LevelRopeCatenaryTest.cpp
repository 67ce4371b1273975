/*
 * Checks the curve a hanging rope is drawn along and the corners that widen it into a strip, using
 * plain numbers with no level loaded. Two ends, a length, a segment count and a gravity angle go
 * in; the tests look at the points that come back and at the flag written through the last
 * argument. The root search and the corner functions are then called directly with small inputs
 * whose answers can be worked out by hand. The tests share no state.
 */
#include "level/physics/LevelRopeCatenary.h"
#include "level/physics/LevelRopeJointNode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vec2;
using ::testing::ElementsAre;

// Sums the straight chords between neighbouring points, so a sampled curve measures slightly short
// of its true arc; fewer than two points give 0.
float pathLength(const std::vector<Vec2>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).length();
    return length;
}

TEST(LevelRopeCatenaryTest, ARopeHangsBelowItsEndsWithItsOwnLength) {
    // Starts as the opposite of the expected value, so the check fails if the call leaves the flag
    // unwritten.
    bool flipped = true;
    const std::vector<Vec2> points = LevelCatenary::points(Vec2(0, 0), Vec2(100, 20), 150, 40, 0, flipped);
    EXPECT_FALSE(flipped);
    ASSERT_GT(points.size(), 40u);
    EXPECT_EQ(points.front(), Vec2(0, 0));
    EXPECT_EQ(points.back(), Vec2(100, 20));
    float lowest = 0.0f;
    for (const Vec2& p : points) lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest, -30.0f);
    EXPECT_NEAR(pathLength(points), 150.0f, 1.5f);
}

TEST(LevelRopeCatenaryTest, EndsRunningRightToLeftAreSwappedAndTheStartIsNotAddedInFront) {
    bool flipped = false;
    const std::vector<Vec2> points = LevelCatenary::points(Vec2(100, 0), Vec2(0, 0), 150, 10, 0, flipped);
    EXPECT_TRUE(flipped);
    ASSERT_FALSE(points.empty());
    // Only x is compared, because this point's height comes from the computed curve and need not
    // be exactly 0.
    EXPECT_EQ(points.front().x, 0.0f);  // the first sample at the left end
    EXPECT_EQ(points.back(), Vec2(100, 0));
}

TEST(LevelRopeCatenaryTest, ARopeNotLongerThanItsSpanIsDrawnAlmostStraight) {
    bool flipped = false;
    // A length of 60 cannot span 100, so no hanging curve of that length exists; the ends must
    // still be joined, with under 2 units of sag.
    const std::vector<Vec2> points = LevelCatenary::points(Vec2(0, 0), Vec2(100, 0), 60, 10, 0, flipped);
    ASSERT_GT(points.size(), 2u);
    for (const Vec2& p : points) EXPECT_LT(std::fabs(p.y), 2.0f);
}

// Gravity to the side (90 degrees) makes the rope sag sideways.
TEST(LevelRopeCatenaryTest, TheRopeSagsAlongGravity) {
    bool flipped = false;
    const std::vector<Vec2> points = LevelCatenary::points(Vec2(0, 0), Vec2(0, 100), 150, 20, 90, flipped);
    float furthest = 0.0f;
    // The absolute value accepts a sag to either side, so this does not pin down the sign of the
    // angle.
    for (const Vec2& p : points) furthest = std::max(furthest, std::fabs(p.x));
    EXPECT_GT(furthest, 30.0f);
}

// A vertical rope under straight-down gravity and non-finite ends give
// whatever points result, but always return.
TEST(LevelRopeCatenaryTest, DegenerateRopesReturn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        Vec2 a, b;
        float length, segments;
    } cases[] = {
        {Vec2(0, 0), Vec2(0, 100), 150, 10},
        {Vec2(0, 0), Vec2(nan, 0), 150, 10},
        {Vec2(0, 0), Vec2(100, 0), inf, 10},
        {Vec2(0, 0), Vec2(100, 0), 150, 0},
        {Vec2(-inf, 0), Vec2(inf, 0), 150, 10},
        {Vec2(0, 0), Vec2(1e30f, 0), 2e30f, 1000},
    };
    // The largest count asked for is 1000, so 1100 leaves room for added end points while still
    // catching a runaway loop. In that case the coordinates fit a float, but their squares do not.
    for (const auto& c : cases) {
        bool flipped = false;
        EXPECT_LE(LevelCatenary::points(c.a, c.b, c.length, c.segments, 0, flipped).size(), 1100u);
    }
}

TEST(LevelRopeCatenaryTest, BisectionFindsTheRootAndStopsOnAnInfiniteInterval) {
    const auto square = [](double x, const double*) { return x * x - 2.0; };
    // The function is -2 at 0 and 2 at 2, so the interval brackets a sign change.
    EXPECT_NEAR(LevelCatenary::bisection(0.0, 2.0, 1e-9, square, nullptr), std::sqrt(2.0), 1e-8);
    const double inf = std::numeric_limits<double>::infinity();
    // The midpoint of 0 and infinity is again infinity, and that of the two infinities is NaN, so
    // halving never narrows these intervals. Returning at all is the check; the results are
    // ignored.
    LevelCatenary::bisection(0.0, inf, 1e-6, square, nullptr);
    LevelCatenary::bisection(-inf, inf, 1e-6, square, nullptr);
}

TEST(LevelRopeCatenaryTest, ASegmentsCornersLieHalfTheThicknessEitherSide) {
    // Thickness 4 puts corners 2 to each side, with the pair at the second point listed first.
    EXPECT_THAT(LevelRopeJointNode::thickLinePointsFrom(Vec2(0, 0), Vec2(10, 0), 4),
                ElementsAre(Vec2(10, -2), Vec2(10, 2), Vec2(0, -2), Vec2(0, 2)));
    // A segment of no length has no direction to offset along, so all four corners fall on the
    // point itself.
    EXPECT_THAT(LevelRopeJointNode::thickLinePointsFrom(Vec2(3, 3), Vec2(3, 3), 4),
                ElementsAre(Vec2(3, 3), Vec2(3, 3), Vec2(3, 3), Vec2(3, 3)));
}

// The second-to-last point adds no corners: the strip runs straight from the
// third-to-last point to the end. Flipped strips swap each pair.
TEST(LevelRopeCatenaryTest, TheOutlineTakesTwoCornersPerPointButTheSecondToLast) {
    const std::vector<Vec2> points = {Vec2(0, 0), Vec2(10, 0), Vec2(20, 0), Vec2(30, 0)};
    EXPECT_THAT(LevelRopeJointNode::shapePointsFromRopePoints(points, 4, false),
                ElementsAre(Vec2(0, 2), Vec2(0, -2), Vec2(10, 2), Vec2(10, -2), Vec2(30, 2), Vec2(30, -2)));
    EXPECT_THAT(LevelRopeJointNode::shapePointsFromRopePoints(points, 4, true),
                ElementsAre(Vec2(0, -2), Vec2(0, 2), Vec2(10, -2), Vec2(10, 2), Vec2(30, -2), Vec2(30, 2)));
    // A single point forms no segment, so there is no outline.
    EXPECT_TRUE(LevelRopeJointNode::shapePointsFromRopePoints({Vec2(1, 1)}, 4, false).empty());
}

} // namespace
