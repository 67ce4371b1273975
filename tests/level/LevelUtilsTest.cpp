/*
 * Checks the path, geometry, angle, comparison and random helpers, mostly with small tables of
 * inputs and results that include the edge inputs. The only state the cases share is the current
 * autorelease pool. It owns the LevelValue boxes that the helpers return, so such a pointer is
 * good only until TearDown drains the pool.
 */
#include "level/LevelUtils.h"
#include "level/LevelValue.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

class LevelUtilsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

// In each row the folder followed by the last component gives the path back, so the two functions
// together neither lose nor double a character.
struct PathCase {
    const char* path;
    const char* last;
    const char* folder;
};

TEST_F(LevelUtilsTest, PathComponents) {
    const PathCase cases[] = {
        {"Levels/one.lvplist", "one.lvplist", "Levels/"},
        {"a/b/", "b/", "a/"},
        {"name", "name", ""},
        {"b/", "b/", ""},  // the "/" at index 1 keeps the path whole
        {"/", "", "/"},
        {"", "", ""},
        {"/abs/dir/file.png", "file.png", "/abs/dir/"},
        {"Levels/sub/", "sub/", "Levels/"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LevelUtils::getLastPathComponent(c.path), c.last);
        EXPECT_EQ(LevelUtils::removeLastPathComponent(c.path), c.folder);
    }
}

// Nothing is tidied up: the suffix is put right after the folder and then a slash, so a folder
// that already ends in one gets two.
TEST_F(LevelUtilsTest, ImagePathsAreJoinedAsWritten) {
    EXPECT_EQ(LevelUtils::getImagePathWithFilename("car.png", "Images", "-hd"), "Images-hd/car.png");
    EXPECT_EQ(LevelUtils::getImagePathWithFilename("car.png", "Images", ""), "Images/car.png");
    EXPECT_EQ(LevelUtils::getImagePathWithFilename("car.png", "Images/", ""), "Images//car.png");
    // The form without a suffix adds no slash, so here the folder has to bring its own.
    EXPECT_EQ(LevelUtils::getImagePathWithFilename("car.png", "Images/"), "Images/car.png");
}

struct CrossingCase {
    engine::Vec2 a, b, c, d;
    // No value means that the function has to return null.
    std::optional<engine::Vec2> crossing;
};

TEST_F(LevelUtilsTest, SegmentCrossing) {
    using engine::Vec2;
    const CrossingCase cases[] = {
        {Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0), Vec2(1, 1)},
        {Vec2(0, 0), Vec2(1, 1), Vec2(2, 0), Vec2(3, 1), std::nullopt},  // parallel
        {Vec2(0, 0), Vec2(1, 0), Vec2(1, 0), Vec2(1, 1), Vec2(1, 0)},    // end points count
        {Vec2(0, 0), Vec2(1, 0), Vec2(2, -1), Vec2(2, 1), std::nullopt}, // lines cross beyond a segment
        {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(1, 1), std::nullopt},  // degenerate
        {Vec2(-2, 1), Vec2(2, 1), Vec2(0, -3), Vec2(0, 3), Vec2(0, 1)},
    };
    for (const CrossingCase& c : cases) {
        const LevelValue* crossing = LevelUtils::LevelLinesIntersection(c.a, c.b, c.c, c.d);
        // Checked first and fatally, because the lines below read through both the pointer and the
        // optional.
        ASSERT_EQ(crossing != nullptr, c.crossing.has_value());
        if (crossing) {
            EXPECT_EQ(crossing->getPoint(), *c.crossing);
            EXPECT_EQ(crossing->getColor4F(), engine::Color4F(0, 0, 0, 0));
        }
    }
}

TEST_F(LevelUtilsTest, AngleNormalisation) {
    // Pairs of input and result. Results lie from 0 up to but not including 360: 720 gives 0, and
    // -725 + 3 * 360 = 355.
    const double cases[][2] = {{-30, 330}, {720, 0}, {359.5, 359.5}, {-360, 0}, {0, 0}, {361, 1}, {-725, 355}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LevelUtils::LevelNormalAbsoluteAngleDegrees(c[0]), c[1]) << c[0];
}

TEST_F(LevelUtilsTest, VectorsAndComparisons) {
    EXPECT_FLOAT_EQ(LevelUtils::LevelPointLength(engine::Vec2(3, 4)), 5.0f);
    EXPECT_EQ(LevelUtils::LevelPointNormalize(engine::Vec2(3, 4)), engine::Vec2(0.6f, 0.8f));
    EXPECT_EQ(LevelUtils::LevelPointScaled(engine::Vec2(3, -4), 0.5f), engine::Vec2(1.5f, -2));
    // A zero vector has no direction and gives a result that is not finite, so a caller that may
    // hold one has to test for it.
    EXPECT_FALSE(std::isfinite(LevelUtils::LevelPointNormalize(engine::Vec2()).x));
    EXPECT_EQ(LevelUtils::fmin(2, 1), 1);
    EXPECT_EQ(LevelUtils::fmax(2, 1), 2);
    // Comparisons with NaN are false, so the outcome depends on which argument each function falls
    // back to: fmin passes a NaN in first place through, fmax gives the other number.
    EXPECT_TRUE(std::isnan(LevelUtils::fmin(NAN, 1)));
    EXPECT_EQ(LevelUtils::fmax(NAN, 1), 1);
}

TEST_F(LevelUtilsTest, RandomFloatsStayInRangeAndClockMoves) {
    // A fixed seed for the drand48 family, so that numbers drawn from it are the same on every
    // run.
    srand48(7);
    for (int i = 0; i < 100; ++i) {
        const float f = LevelUtils::LevelRandomFloat(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
    }
    // Milliseconds since the epoch: well past 2020.
    EXPECT_GT(LevelUtils::LevelMillisecondNow(), 1577836800000ull);
}

TEST_F(LevelUtilsTest, ValueBoxes) {
    const LevelValue* point = LevelValue::create(engine::Vec2(1, 2));
    EXPECT_EQ(point->getPoint(), engine::Vec2(1, 2));
    // A box holds one kind of value; asking for the other kind gives zeros and is not an error.
    EXPECT_EQ(point->getColor4F(), engine::Color4F(0, 0, 0, 0));
    const LevelValue* colour = LevelValue::create(engine::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(colour->getPoint(), engine::Vec2());
    EXPECT_EQ(colour->getColor4F(), engine::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    // The caller does not own a new box and has to retain it to keep it beyond the next drain.
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(colour));
}

} // namespace
