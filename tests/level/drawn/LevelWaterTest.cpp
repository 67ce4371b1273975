/*
 * Checks water nodes built from level dictionaries: the strip of triangles they draw, the waves
 * they carry and the settings they read. One visit is one step of the water: it moves the waves,
 * drops dead ones, samples the surface at the column edges and rebuilds the strip, so the tests
 * count visits to reach a known state. The fixture loads a scene first, because its game world is
 * the parent the water is made under. Samples and vertices are compared as numbers, and still
 * water by its pixels too.
 */
#include "level/LevelDrawNode.h"
#include "level/LevelWater.h"

#include "tests/level/drawn/DrawnLevelFixture.h"

#include <cmath>
#include <limits>

namespace level::testing {
namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using engine::testing::colorNear;

// The box is 100 by 60 points, so the water reaches 50 points to each side of its node and 30
// points up and down. Extra entries go after the fixed ones.
std::string waterBody(const std::string& numLines, const std::string& extra = "") {
    return entry("name", "water") + entry("width", "100") + entry("height", "60") + entry("numLines", numLines) +
           entry("colorOverlay", "{{0,0},{1,1}}") + entry("alpha", "255") + extra;
}

class LevelWaterTest : public DrawnLevelFixture {
protected:
    // The base set-up can skip the test, but a skip there doesn't leave this method, so the flag
    // is checked before a scene is loaded. The tests assert the scene before they use it.
    void SetUp() override {
        DrawnLevelFixture::SetUp();
        if (IsSkipped()) return;
        scene_ = loadLevel("");
    }

    // Needs a loaded scene, as it asks it for the game world. The result can be null; otherwise
    // the water is centred at (128, 128) and covers x 78 to 178 and y 98 to 158.
    LevelWater* water(const std::string& numLines, const std::string& extra = "") {
        LevelWater* made = LevelWater::nodeWithDictionary(dictionary("LevelWaves", waterBody(numLines, extra)),
                                                          scene_->getGameWorldNode());
        if (made) made->setPosition(Vec2(128, 128));
        return made;
    }

    // Visits without drawing, as a frame without a renderer does.
    static void visit(LevelWater* water, int frames = 1) {
        for (int i = 0; i < frames; ++i) water->visit(nullptr, engine::Mat4(), 0);
    }

    LevelScene* scene_ = nullptr;
};

TEST_F(LevelWaterTest, StillWaterIsARectangleCentredOnTheNode) {
    ASSERT_NE(scene_, nullptr);
    LevelWater* still = water("10");
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->isWater());
    EXPECT_EQ(still->getContentSize(), Size());
    EXPECT_TRUE(still->getWaves().empty());
    visit(still);
    // Ten columns have eleven edges, hence one sample more than lines.
    ASSERT_EQ(still->getSamples().size(), 11u);
    for (float v : still->getSamples()) EXPECT_EQ(v, 0.0f);
    LevelDrawNode* strip = still->getDrawNode();
    // Two triangles, so six vertices, for each of the ten columns and three for a closing triangle
    // make 63; the last three are at 60 to 62.
    EXPECT_EQ(strip->getVertexCount(), 6 * 10 + 3);
    // The closing triangle collapses onto the right edge.
    const std::vector<Vec2>& corners = strip->getVertices();
    EXPECT_EQ(corners[60], Vec2(50, -30));
    EXPECT_EQ(corners[61], Vec2(50, 30));
    EXPECT_EQ(corners[62], Vec2(50, -30));

    drawFrame(scene_);
    saveFrame("still_water.png");
    // The pixels at (80, 156) and (176, 100) lie two points inside opposite corners of the water;
    // those at y 160 and x 180 lie two points beyond its top and right edges.
    EXPECT_TRUE(colorNear(pixel(128, 128), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(80, 156), Color4B(0, 0, 255, 255))) << "top at +height/2";
    EXPECT_TRUE(colorNear(pixel(128, 160), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(176, 100), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(180, 128), Color4B(0, 0, 0, 255)));
}

TEST_F(LevelWaterTest, TurbulenceRunsAlongTheWholeWidthFrameByFrame) {
    ASSERT_NE(scene_, nullptr);
    LevelWater* rough = water("10", entry("turbulence", "true") + entry("turbulenceH", "10") +
                                        entry("turbulenceL", "20") + entry("turbulenceV", "0.1"));
    ASSERT_NE(rough, nullptr);
    ASSERT_EQ(rough->getWaves().size(), 1u);
    for (int k = 1; k <= 120; ++k) {
        visit(rough);
        if (k % 40 != 0) continue;
        for (int i = 0; i <= 10; ++i) {
            const float x = float(i) * 10.0f;
            // Samples are 10 points apart and the phase grows by turbulenceV per frame. At frame
            // 40 and x 50 this is 10 * sin((50 + 4) / 20), about 4.27. The tolerance leaves room
            // for rounding in a phase summed step by step.
            EXPECT_NEAR(rough->getSamples()[std::size_t(i)], 10.0f * std::sin((x + 0.1f * float(k)) / 20.0f), 1e-3)
                << "frame " << k << ", x " << x;
        }
    }
    EXPECT_EQ(rough->getWaves().size(), 1u) << "turbulence never dies";
    // A positive value lowers the surface there.
    const float v = rough->getSamples()[5];
    // Column 4 runs from sample 4 to sample 5, and its third vertex is the top corner on the
    // right. At frame 120 the sample is 10 * sin(3.1), about 0.42, so the corner is at about
    // 29.58.
    EXPECT_NEAR(rough->getDrawNode()->getVertices()[6 * 4 + 2].y, 30.0f - v, 1e-4);

    drawFrame(scene_);
    saveFrame("turbulent_water.png");
}

TEST_F(LevelWaterTest, ASplashLivesOneFrameLessThanItsSteps) {
    ASSERT_NE(scene_, nullptr);
    LevelWater* pool = water("20");
    // A splash is two waves of half the height, both starting from 40 to 60, the centre plus and
    // minus half the width. They part by half the width over their lifetime, 10 points in 30
    // steps, the first to the right and the second to the left. The pool owns them, so these
    // pointers must not be used once the waves are removed.
    const std::vector<LevelWave*> splash = pool->createSplash(50.0f, 8.0f, 20.0f, 30.0f);
    ASSERT_EQ(splash.size(), 2u);
    EXPECT_FLOAT_EQ(splash[0]->height, 4.0f);
    EXPECT_FLOAT_EQ(splash[0]->startHeight, 4.0f);
    EXPECT_FLOAT_EQ(splash[0]->left, 40.0f);
    EXPECT_FLOAT_EQ(splash[0]->right, 60.0f);
    EXPECT_EQ(splash[0]->decaySteps, 30);
    EXPECT_NEAR(splash[0]->wavelength, 10.0 / (3.0 * M_PI), 1e-6);
    EXPECT_FLOAT_EQ(splash[0]->horizontalSpeed, 10.0f / 30.0f);
    EXPECT_FLOAT_EQ(splash[1]->horizontalSpeed, -10.0f / 30.0f);

    visit(pool);
    EXPECT_NE(pool->valueAt(50.0f), 0.0f);
    visit(pool, 28);
    EXPECT_EQ(pool->getWaves().size(), 2u) << "alive for 29 drawn frames";
    visit(pool);
    EXPECT_TRUE(pool->getWaves().empty()) << "removed in the 30th visit";
    for (float v : pool->getSamples()) EXPECT_EQ(v, 0.0f) << "before that frame's sampling";
}

// The steps may come from the level file ("splashT"): whole steps of any
// number, the int range's ends for numbers beyond it, none for NaN.
TEST_F(LevelWaterTest, ASplashCountsWholeStepsOfAnyNumber) {
    ASSERT_NE(scene_, nullptr);
    LevelWater* pool = water("20");
    // Converting NaN or a float beyond the int range to int is undefined in C++, so those inputs
    // need results of their own; 30.7 just loses its fraction.
    const struct {
        float steps;
        int decaySteps;
    } cases[] = {{30.7f, 30},
                 {1e30f, std::numeric_limits<int>::max()},
                 {-1e30f, std::numeric_limits<int>::min()},
                 {std::nanf(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(pool->createSplash(50.0f, 8.0f, 20.0f, c.steps)[0]->decaySteps, c.decaySteps);
    }
}

TEST_F(LevelWaterTest, ASplashHalfThatLeavesTheWaterGoesBeforeItsDecayEnds) {
    ASSERT_NE(scene_, nullptr);
    LevelWater* pool = water("20");
    // The splash spans -7 to 3, so it starts partly outside the water. Left to its decay, the
    // left-moving half would last until the 30th visit.
    const std::vector<LevelWave*> splash = pool->createSplash(-2.0f, 8.0f, 10.0f, 30.0f);
    LevelWave* rightward = splash[0];
    // The left-moving half's right end (3) reaches 0 after 18 steps of 5/30.
    visit(pool, 17);
    // After 17 steps the right end is at 3 - 17/6, about 0.17, still inside.
    EXPECT_EQ(pool->getWaves().size(), 2u);
    visit(pool);
    ASSERT_EQ(pool->getWaves().size(), 1u);
    // Comparing addresses shows which half was dropped: the one left over is moving into the
    // water.
    EXPECT_EQ(pool->getWaves()[0].get(), rightward);
}

TEST_F(LevelWaterTest, ALineCountOutsideTheUsableRangeIsReplacedWithAWarning) {
    ASSERT_NE(scene_, nullptr);
    struct Case {
        const char* numLines;
        float used;
        bool warned;
    };
    // The usable range is 1 to 4096, both ends included. A fraction within it is kept as given,
    // and its whole part counts the columns: 2.5 gives 2 columns, 3 samples and 15 vertices.
    const Case cases[] = {
        {"1", 1, false}, {"2.5", 2.5f, false}, {"4096", 4096, false}, {"0.5", 1, true},
        {"0", 1, true},  {"-3", 1, true},      {"", 1, true},         {"1e9", 4096, true},
    };
    for (const Case& c : cases) {
        // The log builds up, so a warning from an earlier case would otherwise count for this one.
        logged.clear();
        LevelWater* pool = water(c.numLines);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->getNumberOfLines(), c.used) << c.numLines;
        EXPECT_EQ(logged.find("WARNING: water \"water\" has \"numLines\"") != std::string::npos, c.warned)
            << c.numLines << ": " << logged;
        visit(pool);
        const std::size_t samples = std::size_t(std::floor(c.used)) + 1;
        EXPECT_EQ(pool->getSamples().size(), samples) << c.numLines;
        EXPECT_EQ(pool->getDrawNode()->getVertexCount(), int(6 * (samples - 1) + 3)) << c.numLines;
    }
}

TEST_F(LevelWaterTest, TheFactoryBuildsWaterFromLevelFiles) {
    LevelScene* scene = loadLevel(nodeDict(
        "LevelWaves", waterBody("4", entry("generalPosition", "{0.5,0.5}") + entry("waterDensity", "1.5") +
                                         entry("splash", "true") + entry("splashH", "6") + entry("splashW", "30") +
                                         entry("splashT", "40") + entry("turbulenceVelocity", "2"))));
    ASSERT_NE(scene, nullptr);
    auto* pool = dynamic_cast<LevelWater*>(static_cast<LevelNodeProtocol*>(scene)->getChildNodeWithName("water"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->getPosition(), Vec2(128, 128));
    EXPECT_EQ(pool->getDrawNode()->getParent(), pool);
    EXPECT_EQ(pool->getWaterDensity(), 1.5f);
    EXPECT_TRUE(pool->isSplashEnabled());
    EXPECT_EQ(pool->getSplashHeight(), 6.0f);
    EXPECT_EQ(pool->getSplashWidth(), 30.0f);
    EXPECT_EQ(pool->getSplashTime(), 40.0f);
    EXPECT_EQ(pool->getTurbulenceVelocity(), 2.0f);
    // Enabling splashes and giving a turbulence velocity stores settings without making a wave.
    EXPECT_TRUE(pool->getWaves().empty()) << "no turbulence asked";
}

} // namespace
} // namespace level::testing
