/*
 * Tests a GL context by drawing known colours and probing the pixels read back. The fixture's
 * drawFrame fills pixels_ and pixel() looks them up; where the director draws instead, the test
 * fills pixels_ itself. The recreation tests call recreate() on the context that the process
 * shares, then draw nodes made before it, so they pass only if the GL objects behind those nodes
 * were rebuilt.
 */
#include "engine/events/EngineEvents.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLContext.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"

#include "tests/engine/render/GLTestFixture.h"

namespace engine::testing {
namespace {

using GLContextTest = GLTestFixture;

TEST_F(GLContextTest, ReadPixelsGivesTheTopRowFirst) {
    // The strip covers just the bottom 16 of 256 rows, so the two ends of the buffer differ and a
    // flipped read would fail both checks.
    LayerColor* bottom = LayerColor::create(Color4B(255, 0, 0, 255), kSize, 16);
    drawFrame(bottom);
    std::vector<uint8_t> rows = context()->readPixels();
    ASSERT_EQ(rows.size(), std::size_t(kSize) * kSize * 4);
    EXPECT_EQ(rows[0], 0);                                           // top-left: clear colour
    EXPECT_EQ(rows[(std::size_t(kSize - 1) * kSize) * 4], 255);      // bottom-left: the layer
    // pixel() counts y upwards: (0, 0) reads row 256 - 1 - 0 = 255, the same bytes as the check
    // above.
    EXPECT_TRUE(colorNear(pixel(0, 0), Color4B(255, 0, 0, 255)));
}

TEST_F(GLContextTest, RecreateRebuildsCachedObjectsAndTellsTheHook) {
    Sprite* sprite = Sprite::create(writeSolidPng("green.png", 8, 8, Color4B(0, 255, 0, 255)));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(50, 50);
    int recreated = 0;
    context()->setRecreatedHook([&] { ++recreated; });
    ASSERT_TRUE(context()->recreate());
    // The hook captures a local by reference and the context outlives this test, so it must not
    // stay set.
    context()->setRecreatedHook(nullptr);
    EXPECT_EQ(recreated, 1);
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixel(50, 50), Color4B(0, 255, 0, 255))) << pixel(50, 50);
}

// Sprites of two images share a draw call on two texture units, through a
// program of the renderer's own, which must be rebuilt with the context too.
TEST_F(GLContextTest, RecreateRebuildsTheProgramOfABatchOfSeveralTextures) {
    Node* root = Node::create();
    Sprite* green = Sprite::create(writeSolidPng("green.png", 8, 8, Color4B(0, 255, 0, 255)));
    Sprite* red = Sprite::create(writeSolidPng("red.png", 8, 8, Color4B(255, 0, 0, 255)));
    ASSERT_NE(green, nullptr);
    ASSERT_NE(red, nullptr);
    green->setPosition(50, 50);
    red->setPosition(80, 80);
    root->addChild(green);
    root->addChild(red);
    // Round 0 shows that the batch draws before any loss, so a failure in round 1 alone points at
    // the rebuild.
    for (int round = 0; round < 2; ++round) {
        drawFrame(root);
        EXPECT_TRUE(colorNear(pixel(50, 50), Color4B(0, 255, 0, 255))) << "round " << round << " " << pixel(50, 50);
        EXPECT_TRUE(colorNear(pixel(80, 80), Color4B(255, 0, 0, 255))) << "round " << round << " " << pixel(80, 80);
        ASSERT_TRUE(context()->recreate());
    }
}

TEST_F(GLContextTest, DirectorDrawsTheRunningSceneAndAnnouncesARecreatedRenderer) {
    makeView(kSize, kSize, Size(128, 128));
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
    scene->addChild(layer);
    director()->runWithScene(scene);
    int announced = 0;
    director()->getEventDispatcher()->addCustomEventListener(EVENT_RENDERER_RECREATED,
                                                             [&](EventCustom*) { ++announced; });
    runFrames(2);
    ASSERT_NE(director()->getRenderer(), nullptr);
    // Without this read pixel() would index an empty vector, as drawFrame is never called here.
    pixels_ = context()->readPixels();
    // A 128-point design on a 256-pixel screen: the 64-point layer fills 128 pixels.
    EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(0, 0, 255, 255))) << pixel(100, 100);
    EXPECT_TRUE(colorNear(pixel(140, 140), Color4B(0, 0, 0, 255))) << pixel(140, 140);
    ASSERT_TRUE(context()->recreate());
    // Counted before the next frame runs, so the event has to be sent during recreate() itself.
    EXPECT_EQ(announced, 1);
    runFrames(1);
    pixels_ = context()->readPixels();
    EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(0, 0, 255, 255))) << pixel(100, 100);
}

// A plain TEST takes no fixture, so it is not skipped where the shared context can't be made. One
// zero side is enough for null.
TEST(GLContextCreation, RejectsAnEmptyScreen) {
    EXPECT_EQ(GLContext::createHeadless(0, 100, GLContextAttrs()), nullptr);
}

} // namespace
} // namespace engine::testing
