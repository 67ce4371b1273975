/*
 * Moves a followed point by a known amount and checks that each parallax layer moves by its own
 * share of it. A level is loaded with one layer per ratio, the start positions are noted, and
 * every test compares against those. The first measure only records the point, so tests visit once
 * before the movement that counts. The followed point may be a plain node, the parallax itself or
 * a camera's view centre.
 */
#include "level/LevelParallax.h"
#include "level/LevelParallaxLayer.h"

#include "tests/level/camera/CameraLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level::testing::CameraLevelFixture;
using level::testing::entry;
using level::testing::nodeDict;

// A null x leaves both ratio keys out of the dictionary; y is read only when x is given.
struct Ratio {
    const char* name;
    const char* x;
    const char* y;
    engine::Vec2 moved;  // by a movement of (100, 40) of the followed point
};

// Each expected move is the ratio times (100, 40) on its axis: -0.5 and 2 give (-50, 80). The
// names serve as node names as well, so they must differ.
const std::vector<Ratio> kRatios = {
    {"half on x", "0.5", "0", {50, 0}},
    {"still", "0", "0", {0, 0}},
    {"with the point", "1", "1", {100, 40}},
    {"against and faster", "-0.5", "2", {-50, 80}},
    {"no ratios", nullptr, nullptr, {0, 0}},
};

// A parallax under the scene with one layer per ratio, each at its design
// position (a non-layer child "other" at the same place). The parallax
// stands off (0, 0), which would read as "no point recorded yet".
std::string parallaxDict(const std::string& keys) {
    std::string layers = nodeDict("LevelNode", entry("name", "other"));
    for (const Ratio& ratio : kRatios) {
        std::string layerKeys = entry("name", ratio.name) + entry("generalPosition", "{0.5,0.5}");
        if (ratio.x) layerKeys += entry("xRatio", ratio.x) + entry("yRatio", ratio.y);
        layers += nodeDict("LevelParallaxLayer", layerKeys);
    }
    return nodeDict("LevelParallax", entry("name", "parallax") + entry("generalPosition", "{0.25,0.25}") + keys,
                    layers);
}

class LevelParallaxTest : public CameraLevelFixture {
protected:
    void load(const std::string& parallaxKeys) {
        loadLevel("", "", parallaxDict(parallaxKeys));
        parallax = static_cast<LevelParallax*>(scene->getChildNodeWithName("parallax"));
        ASSERT_NE(parallax, nullptr);
        // Taken before any visit has moved a layer, in the order of kRatios, which
        // expectLayersMovedBy relies on. The list is added to and not cleared, so load fits once
        // in a test.
        for (const Ratio& ratio : kRatios) start.push_back(layer(ratio).getPosition());
    }
    // The cast is unchecked and the result is dereferenced, so the level must already be loaded
    // and hold a layer of that name.
    LevelParallaxLayer& layer(const Ratio& ratio) const {
        return *static_cast<LevelParallaxLayer*>(scene->getChildNodeWithName(ratio.name));
    }
    // The factor counts whole movements of (100, 40): 0 means that no layer has moved, 1 that each
    // has moved once by its share.
    void expectLayersMovedBy(float factor) {
        for (std::size_t i = 0; i < kRatios.size(); ++i) {
            SCOPED_TRACE(kRatios[i].name);
            const engine::Vec2 moved = layer(kRatios[i]).getPosition() - start[i];
            EXPECT_NEAR(moved.x, kRatios[i].moved.x * factor, 1e-3);
            EXPECT_NEAR(moved.y, kRatios[i].moved.y * factor, 1e-3);
        }
    }

    LevelParallax* parallax = nullptr;
    std::vector<engine::Vec2> start;
};

TEST_F(LevelParallaxTest, LayersFollowAPlainNodeByTheirRatios) {
    load(entry("followedNodeUUID", "T"));
    target->setPosition(engine::Vec2(1000, 300));
    visit();
    expectLayersMovedBy(0.0f);  // the first update only records the point
    target->setPosition(engine::Vec2(1100, 340));
    visit();
    expectLayersMovedBy(1.0f);
    EXPECT_EQ(scene->getChildNodeWithName("other")->getPosition(), engine::Vec2());
    EXPECT_FLOAT_EQ(layer(kRatios[0]).getRatioX(), 0.5f);
    // The initial position stays what it was at load, although this layer has since moved by 50.
    EXPECT_EQ(layer(kRatios[0]).getInitialPosition(), start[0]);
}

TEST_F(LevelParallaxTest, WithoutAFollowedNodeItFollowsItsOwnPosition) {
    load("");
    visit();
    parallax->setPosition(parallax->getPosition() + engine::Vec2(100, 40));
    visit();
    expectLayersMovedBy(1.0f);
}

TEST_F(LevelParallaxTest, FollowedCameraNotYetShownLeavesEverythingAlone) {
    load("");
    LevelCamera* camera = addCamera(entry("activeCamera", "true"));
    camera->setZoomValue(0.5f);
    parallax->followNode(camera);
    const engine::Vec2 world = world_->getPosition();
    // Called directly, without a visit, so the camera has not been shown yet and offers no point
    // to measure. The world's scale and position must come out as they went in.
    parallax->transformLayerPositions();
    EXPECT_FLOAT_EQ(world_->getScale(), 0.5f);
    EXPECT_EQ(world_->getPosition(), world);
    expectLayersMovedBy(0.0f);
}

// At a scale of 0.5 the movement covers only (50, 20) on the screen. The layers are still expected
// to move by the full (100, 40) times their ratios, so the measure has to be in the world's units.
TEST_F(LevelParallaxTest, FollowedCameraIsMeasuredAtTheWorldsOwnSize) {
    load("");
    LevelCamera* camera = addCamera(entry("activeCamera", "true") + entry("followedNodeUUID", "T"));
    camera->setZoomValue(0.5f);
    parallax->followNode(camera);
    target->setPosition(engine::Vec2(1000, 300));
    visit();  // the camera, built after the parallax, is shown first here
    visit();  // the first measure
    target->setPosition(engine::Vec2(1100, 340));
    visit();
    EXPECT_FLOAT_EQ(world_->getScale(), 0.5f);
    // The view's centre moved with the target by (100, 40) of the world, at any zoom.
    expectLayersMovedBy(1.0f);
}

TEST_F(LevelParallaxTest, FollowedNodeThatLeavesIsLetGo) {
    load(entry("followedNodeUUID", "T"));
    target->setPosition(engine::Vec2(1000, 300));
    visit();
    target->removeFromParent();
    // Runs the pending releases before the visit, so that the parallax is tested with the pool no
    // longer holding the node.
    engine::AutoreleasePool::current().drain();
    visit();
    EXPECT_EQ(parallax->followedNode(), nullptr);
}

} // namespace
