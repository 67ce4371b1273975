/*
 * Builds curves from control point dictionaries and checks their sampled points, then the pixels
 * they draw. Most tests build the node directly below the game world of an empty level that SetUp
 * loads; the last one goes through a level file instead. Each piece between two points gives 25
 * samples, and y is negated on the way from the dictionary to the samples. Positions are therefore
 * written with y down and expected with y up.
 */
#include "level/LevelBezier.h"

#include "tests/level/drawn/DrawnLevelFixture.h"

namespace level::testing {
namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using engine::testing::colorNear;

// An empty handle text leaves its key out, while both flags are written regardless. That lets a
// test give a handle whose flag is off.
std::string controlPoint(const std::string& main, const std::string& ctrl1 = "", bool hasCtrl1 = false,
                         const std::string& ctrl2 = "", bool hasCtrl2 = false) {
    std::string body = entry("mainPt", main);
    if (!ctrl1.empty()) body += entry("ctrl1", ctrl1);
    if (!ctrl2.empty()) body += entry("ctrl2", ctrl2);
    body += entry("hasCtrl1", hasCtrl1 ? "true" : "false") + entry("hasCtrl2", hasCtrl2 ? "true" : "false");
    return "<dict>" + body + "</dict>";
}

// The overlay is pure green with full alpha, the colour the pixel checks look for. The size is
// there to show that the node ignores it.
std::string bezierBody(const std::string& points, bool closed = false) {
    return entry("colorOverlay", "{{0,1},{0,1}}") + entry("alpha", "255") + entry("size", "{40,40}") +
           entry("closed", closed ? "true" : "false") + "<key>points</key><array>" + points + "</array>";
}

// SetUp loads the scene, and a failed load leaves scene_ null after reporting it. Tests assert
// scene_ first because bezier() dereferences it.
class LevelBezierTest : public DrawnLevelFixture {
protected:
    void SetUp() override {
        DrawnLevelFixture::SetUp();
        if (IsSkipped()) return;
        scene_ = loadLevel("");
    }

    LevelBezier* bezier(const std::string& points, bool closed = false) {
        return LevelBezier::nodeWithDictionary(dictionary("LevelBezier", bezierBody(points, closed)),
                                               scene_->getGameWorldNode());
    }

    LevelScene* scene_ = nullptr;
};

// An open path of n points has n - 1 pieces and a closed one has n: four points give 3 x 25 = 75
// or 4 x 25 = 100 samples. A single point makes no piece, even when closed, and so leaves no
// vertices to draw.
TEST_F(LevelBezierTest, EachPieceIsSampledAtTwentyFivePoints) {
    ASSERT_NE(scene_, nullptr);
    const std::string a = controlPoint("{0,0}"), b = controlPoint("{48,0}"), c = controlPoint("{48,24}"),
                      d = controlPoint("{0,24}");
    struct Case {
        const char* name;
        std::string points;
        bool closed;
        std::size_t samples;
    };
    const Case cases[] = {
        {"none", "", false, 0},          {"one point", a, false, 0},        {"one point closed", a, true, 0},
        {"two points", a + b, false, 25}, {"two points closed", a + b, true, 50},
        {"four points", a + b + c + d, false, 75}, {"four points closed", a + b + c + d, true, 100},
    };
    for (const Case& test : cases) {
        LevelBezier* path = bezier(test.points, test.closed);
        ASSERT_NE(path, nullptr) << test.name;
        EXPECT_EQ(path->linePoints().size(), test.samples) << test.name;
        EXPECT_EQ(path->getVertices().empty(), test.samples == 0) << test.name;
        EXPECT_EQ(path->getContentSize(), Size()) << "whatever \"size\" says";
    }
}

TEST_F(LevelBezierTest, APieceWithoutHandlesIsSampledAtEvenParametersOnItsLineWithYNegated) {
    ASSERT_NE(scene_, nullptr);
    LevelBezier* path = bezier(controlPoint("{0,10}") + controlPoint("{48,34}"));
    ASSERT_NE(path, nullptr);
    const std::vector<Vec2> points = path->linePoints();
    ASSERT_EQ(points.size(), 25u);
    // Handles on the end points ease the samples in and out along the line.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // With 25 samples t runs from 0 to 1 in steps of 1/24. A cubic whose handles sit on its
        // ends reduces to 3t^2 - 2t^3: at i = 6, t = 0.25 gives 0.15625, so x is 7.5 where even
        // spacing would give 12.
        const float t = float(i) / 24.0f;
        const float along = 3.0f * t * t - 2.0f * t * t * t;
        EXPECT_NEAR(points[i].x, 48.0f * along, 1e-4) << i;
        EXPECT_NEAR(points[i].y, -10.0f - 24.0f * along, 1e-4) << i;
    }
    EXPECT_TRUE(path->isBezier());
    EXPECT_TRUE(LevelBezier::isLevelBezier(path));
}

// A piece uses ctrl2 of its first point and ctrl1 of its second. Both paths carry the same handles
// and differ only in the flags, so the first must stay flat.
TEST_F(LevelBezierTest, HandlesCountOnlyWhenTheirFlagsAreSet) {
    ASSERT_NE(scene_, nullptr);
    const std::vector<Vec2> ignored =
        bezier(controlPoint("{0,0}", "", false, "{0,100}", false) + controlPoint("{48,0}", "{48,100}", false))
            ->linePoints();
    const std::vector<Vec2> used =
        bezier(controlPoint("{0,0}", "", false, "{0,100}", true) + controlPoint("{48,0}", "{48,100}", true))
            ->linePoints();
    ASSERT_EQ(ignored.size(), 25u);
    ASSERT_EQ(used.size(), 25u);
    // Sample 12 of 0 to 24 is t = 0.5, where the two handles weigh 0.375 each: 0.75 x 100 = 75.
    EXPECT_NEAR(ignored[12].y, 0.0f, 1e-4);
    // Half way, both handles 100 down pull the curve 75 down (y up: -75).
    EXPECT_NEAR(used[12].y, -75.0f, 1e-3);
    EXPECT_NEAR(used[12].x, 24.0f, 1e-3);
    // The curve function itself does not turn y over, so the same curve gives +75 here.
    EXPECT_EQ(LevelPointOnCurve(Vec2(0, 0), Vec2(0, 100), Vec2(48, 100), Vec2(48, 0), 0.5f), Vec2(24, 75));
}

// Samples 0 to 24 run to the second point and 25 to 49 run back, so the turning point appears
// twice.
TEST_F(LevelBezierTest, AClosedPathGoesThereAndBack) {
    ASSERT_NE(scene_, nullptr);
    const std::vector<Vec2> points = bezier(controlPoint("{0,0}") + controlPoint("{48,0}"), true)->linePoints();
    ASSERT_EQ(points.size(), 50u);
    EXPECT_NEAR(points[24].x, 48.0f, 1e-4);
    EXPECT_NEAR(points[25].x, 48.0f, 1e-4) << "each piece starts where the last ended";
    EXPECT_NEAR(points[49].x, 0.0f, 1e-4);
}

// The path is 96 long and starts at x = 64, so it ends at 160 and pixel 170 stays black. Moving
// the node to y = 50 and drawing again has to carry the stroke along and leave the old row empty.
TEST_F(LevelBezierTest, TheStrokeIsDrawnOnceAtLoadAndMovesWithTheNode) {
    ASSERT_NE(scene_, nullptr);
    LevelBezier* path = bezier(controlPoint("{0,0}") + controlPoint("{96,0}"));
    ASSERT_NE(path, nullptr);
    path->setPosition(Vec2(64, 100));
    drawFrame(scene_);
    saveFrame("bezier.png");
    EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(0, 255, 0, 255))) << pixel(100, 100);
    EXPECT_TRUE(colorNear(pixel(100, 104), Color4B(0, 0, 0, 255))) << "a stroke of radius 1";
    EXPECT_TRUE(colorNear(pixel(170, 100), Color4B(0, 0, 0, 255))) << "ends at the last sample";
    path->setPosition(Vec2(64, 50));
    drawFrame(scene_);
    EXPECT_TRUE(colorNear(pixel(100, 50), Color4B(0, 255, 0, 255))) << pixel(100, 50);
    EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(0, 0, 0, 255)));
}

TEST_F(LevelBezierTest, TheFactoryBuildsBeziersFromLevelFiles) {
    LevelScene* scene = loadLevel(nodeDict("LevelBezier", entry("name", "path") + entry("generalPosition", "{0,0.5}") +
                                                          bezierBody(controlPoint("{0,0}") + controlPoint("{48,0}"))));
    ASSERT_NE(scene, nullptr);
    auto* path = dynamic_cast<LevelBezier*>(static_cast<LevelNodeProtocol*>(scene)->getChildNodeWithName("path"));
    ASSERT_NE(path, nullptr);
    // The position is a fraction of the 256 point design: 0.5 x 256 = 128.
    EXPECT_EQ(path->getPosition(), Vec2(0, 128));
    EXPECT_EQ(path->linePoints().size(), 25u);
}

} // namespace
} // namespace level::testing
