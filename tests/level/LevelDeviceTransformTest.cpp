/*
 * Checks how a device entry is chosen for a screen size, and how scales, angles and points pass
 * between a node and the world. The device tests build entries from small property-list texts and
 * look them up by size or by a key made from the size. The transform tests share a scene with
 * three nested nodes, change some of them and ask for conversions as seen from the innermost one.
 * Several results are then fed to the reverse conversion, which must give back the start value.
 */
#include "level/LevelDevice.h"
#include "level/LevelDictionary.h"
#include "level/LevelNodeTransform.h"
#include "level/LevelScene.h"
#include "level/LevelScreen.h"

#include "engine/base/RefPtr.h"
#include "tests/level/support/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using level::testing::entry;
using level::testing::LevelFixture;

class LevelDeviceTransformTest : public LevelFixture {
protected:
    static LevelDictionary* deviceEntry(const std::string& size, const std::string& suffix) {
        return LevelDictionary::createWithDocument("<plist><dict>" + entry("size", size) + entry("suffix", suffix) +
                                                   "<key>ratio</key><real>1.5</real></dict></plist>");
    }
};

TEST_F(LevelDeviceTransformTest, DeviceChoiceBySize) {
    LevelDevice small(deviceEntry("{1136,640}", "-sd"));
    LevelDevice wide(deviceEntry("{1280,720}", "-hd"));
    const std::vector<LevelDevice*> devices = {&small, &wide};
    EXPECT_EQ(LevelDevice::deviceFromArrayWithSize(devices, engine::Size(1280, 720)), &wide);
    // No entry has 1920x1080, so the lookup falls back to the first one in the list. An empty list
    // has no first entry and gives null.
    EXPECT_EQ(LevelDevice::deviceFromArrayWithSize(devices, engine::Size(1920, 1080)), &small);
    EXPECT_EQ(LevelDevice::deviceFromArrayWithSize({}, engine::Size(1280, 720)), nullptr);
    EXPECT_EQ(wide.getSuffix(), "-hd");
    EXPECT_FLOAT_EQ(wide.getRatio(), 1.5f);
    // The current device is found by the screen size set here, so this has to come before the
    // lookup.
    setScreen(1280, 720);
    EXPECT_EQ(LevelDevice::currentDeviceFromArray(devices), &wide);
    const LevelDevice empty(nullptr);
    EXPECT_EQ(empty.getSize(), engine::Size());
    EXPECT_EQ(empty.getSuffix(), "");
}

TEST_F(LevelDeviceTransformTest, ScreenKeysTruncateForPositionsButNotForScreenKeyedValues) {
    LevelDictionary* positions = LevelDictionary::createWithDocument(
        "<plist><dict>" + entry("640x360", "{0.25,0.5}") + entry("1280x720", "{1,1}") + "</dict></plist>");
    // The fractions are cut off, so 640.5 by 360.5 finds the key 640x360. A size without a key
    // gives empty text, not a nearby entry.
    EXPECT_EQ(LevelDevice::devicePosition(positions, engine::Size(640.5f, 360.5f)), "{0.25,0.5}");
    EXPECT_EQ(LevelDevice::devicePosition(positions, engine::Size(1280, 720)), "{1,1}");
    EXPECT_EQ(LevelDevice::devicePosition(positions, engine::Size(1024, 768)), "");
    EXPECT_EQ(levelScreenKey(engine::Size(640.5f, 360.5f)), "640.5x360.5");
    EXPECT_EQ(levelScreenKey(engine::Size(1280, 720)), "1280x720");
    EXPECT_EQ(stringFromInt(0), "0");
    EXPECT_EQ(stringFromInt(-5), "-5");
    EXPECT_EQ(stringFromInt(1136), "1136");
}

// A chain scene > outer > inner > leaf, for the ancestor walks.
class NodeChain : public LevelDeviceTransformTest {
protected:
    void SetUp() override {
        LevelDeviceTransformTest::SetUp();
        scene = new LevelScene();
        scene->release();  // the RefPtr holds the only reference
        scene->init();
        outer = engine::Node::create();
        inner = engine::Node::create();
        leaf = engine::Node::create();
        scene->addChild(outer);
        outer->addChild(inner);
        inner->addChild(leaf);
    }
    engine::RefPtr<LevelScene> scene;
    engine::Node* outer = nullptr;
    engine::Node* inner = nullptr;
    engine::Node* leaf = nullptr;
};

TEST_F(NodeChain, ScalesMultiplyUpToTheScene) {
    scene->setScale(10.0f);  // the scene never counts
    // 0.5 times 2 is 1, so the vectors come back unchanged; the 10 or the 7 would show at once if
    // either were multiplied in.
    outer->setScale(0.5f);
    inner->setScale(2.0f);
    leaf->setScale(7.0f);  // nor the node itself
    EXPECT_EQ(LevelNodeTransform::convertToWorldScale(leaf, engine::Vec2(1, 1)), engine::Vec2(1, 1));
    EXPECT_EQ(LevelNodeTransform::convertToWorldScale(leaf, engine::Vec2(3, 4)), engine::Vec2(3, 4));
    // With separate axes, x gets 0.5 * 2 = 1 and y gets 0.5 * 4 = 2, so (3, 4) becomes (3, 8).
    inner->setScale(2.0f, 4.0f);
    EXPECT_EQ(LevelNodeTransform::convertToWorldScale(leaf, engine::Vec2(3, 4)), engine::Vec2(3, 8));
    EXPECT_EQ(LevelNodeTransform::convertToNodeScale(leaf, engine::Vec2(3, 8)), engine::Vec2(3, 4));
}

TEST_F(NodeChain, AnglesAddUpToTheScene) {
    inner->setRotation(30.0f);
    leaf->setRotation(45.0f);
    // 30 from the inner node plus 10 gives 40; the leaf's own 45 is left out.
    EXPECT_FLOAT_EQ(LevelNodeTransform::globalAngleFromLocalAngle(leaf, 10), 40);
    EXPECT_FLOAT_EQ(LevelNodeTransform::localAngleFromGlobalAngle(leaf, 40), 10);
}

TEST_F(NodeChain, DirectionAnglesGoThroughTheSpaces) {
    inner->setRotation(90.0f);
    EXPECT_NEAR(LevelNodeTransform::convertToWorldAngle(leaf, 0), 90, 1e-3);
    EXPECT_NEAR(LevelNodeTransform::globalAngleFromLocalAngle(leaf, 0), 90, 1e-3);
    // 300 + 90 is 390, which comes back as 30: results are wrapped into one turn, and the reverse
    // gives 300 rather than -60.
    EXPECT_NEAR(LevelNodeTransform::convertToWorldAngle(leaf, 300), 30, 1e-3);
    EXPECT_NEAR(LevelNodeTransform::convertToNodeAngle(leaf, 30), 300, 1e-3);
    // A mirrored parent turns a direction over.
    inner->setRotation(0.0f);
    // No rotation is left in the chain, so the half turn comes from the mirrored x axis alone:
    // direction (1, 0) becomes (-1, 0).
    inner->setScaleX(-1.0f);
    EXPECT_NEAR(LevelNodeTransform::convertToWorldAngle(leaf, 0), 180, 1e-3);
}

TEST_F(NodeChain, UnitPointsAreFractionsOfTheSizeFromTheCentre) {
    leaf->setContentSize(engine::Size(100, 50));
    leaf->setPosition(engine::Vec2(200, 100));
    // The leaf's lower-left corner maps to (0.5, 0.5); its upper-right to (1.5, 1.5).
    EXPECT_EQ(LevelNodeTransform::unitForGlobalPosition(leaf, leaf->convertToWorldSpace(engine::Vec2())),
              engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(LevelNodeTransform::unitForGlobalPosition(leaf, leaf->convertToWorldSpace(engine::Vec2(100, 50))),
              engine::Vec2(1.5f, 1.5f));
}

} // namespace
