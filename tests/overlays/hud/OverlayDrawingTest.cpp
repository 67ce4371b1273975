/*
 * Draws overlays into an offscreen display and judges them by the colour of single pixels, and in
 * one case by the boxes of the labels. Each case builds its overlays in the fixture's scene, runs
 * enough frames for the animations to settle, then draws and reads back one more frame. Probe
 * points are written relative to the visible size where an element follows the right edge or the
 * middle, so the same checks hold on both screen shapes.
 */
#include "tests/app/support/AppTest.h"
#include "tests/app/support/DesignScreen.h"

#include "overlays/DangerSign.h"
#include "overlays/GameClosureLayer.h"
#include "overlays/GameHelpLayer.h"
#include "overlays/GameHudLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/labels/Label.h"
#include "engine/sprites/Sprite.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The overlays drawn by the director into a headless screen of the given
// shape, the design area of 960 by 640 widened to it, and read back. Every
// frame drawn is also saved in the case's folder for looking at.
class OverlayDrawingTest : public AppTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The skip leaves before a scene is made, but TearDown() still runs, so it has to work
        // with a null scene and a display that did not open.
        if (!display.open(GetParam())) GTEST_SKIP() << "no headless GL context on this machine";
        java.answer("getLocalizedString", "LOW OXYGEN");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    // This undoes SetUp() in reverse: the scene is released first, and the app goes down while the
    // display is still open.
    void TearDown() override {
        scene = nullptr;
        AppTest::TearDown();
        display.close();
    }

    // Call this before at(): the probes look at the picture read back here, not at later changes
    // to the scene.
    void drawAndSave(const std::string& name) {
        runFrames(1);
        display.readBack(folder + name);
    }
    Rgba at(float x, float y) const { return display.at(x, y); }
    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }

    DesignScreen display;
    engine::RefPtr<engine::Scene> scene;
};

// These are loose ranges rather than exact colours. For instance (200, 60, 60) is reddish and (30,
// 40, 80) is navy, since 80 is above 30 + 20. A dark pixel cannot count as navy, because its blue
// is below 20.
bool reddish(const Rgba& c) { return c.r > 150 && c.g < 120 && c.b < 120; }
bool greenish(const Rgba& c) { return c.g > 150 && c.r < 160 && c.b < 140; }
bool navy(const Rgba& c) { return c.b > c.r + 20 && c.b < 160; }
bool cream(const Rgba& c) { return c.r > 220 && c.g > 190 && c.b > 120 && c.b < 230; }
bool dark(const Rgba& c) { return c.r < 20 && c.g < 20 && c.b < 20; }

TEST_P(OverlayDrawingTest, TheHudReadsAsAGamesHud) {
    EXPECT_EQ(visible().width, static_cast<float>(GetParam().width));
    engine::RefPtr<GameHudLayer> hud = GameHudLayer::create();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    hud->progressAirVolumeToPercent(70.0f, false);
    hud->progressBatteryToPercent(8.0f, true);
    hud->progressSpeedToPercent(55.0f);
    hud->setSpeed(150);
    hud->setDistance(1234);
    hud->addCoinsCount(56);
    hud->setBulletQuantity(12);
    hud->startPowerupHintAnimation(kPowerupShield, engine::Vec2(400, 300));
    hud->startPowerupHintAnimation(kPowerupMagnet, engine::Vec2(400, 300));
    runFrames(60);
    hud->progressShieldPowerToPercent(60.0f);
    drawAndSave("hud");

    const float W = visible().width, H = visible().height;
    EXPECT_TRUE(reddish(at(80, 80))) << "shoot button " << at(80, 80);
    // On the 960 wide screen this is (825, 565), on the 1136 wide one (1001, 565): the plate keeps
    // its distance from the right edge, while the air ring below is probed at a fixed x from the
    // left.
    EXPECT_TRUE(navy(at(W - 80 - 55, H - 75))) << "distance plate " << at(W - 80 - 55, H - 75);
    EXPECT_TRUE(greenish(at(280, H - 75 + 37))) << "the air ring at 70 % " << at(280, H - 75 + 37);
    EXPECT_TRUE(reddish(at(W / 2 - 150, 100))) << "the battery balloon " << at(W / 2 - 150, 100);
    // The shield was started first, so it holds slot 0, whose centre is x 560 and 75 below the
    // top.
    EXPECT_FALSE(dark(at(560, H - 75))) << "the shield hint in slot 0 " << at(560, H - 75);
    EXPECT_TRUE(dark(at(W / 2, H / 2))) << "the play field stays clear " << at(W / 2, H / 2);
}

TEST_P(OverlayDrawingTest, TheTutorialPanelAndARaisedDangerSignDraw) {
    engine::RefPtr<GameHelpLayer> help = GameHelpLayer::create();
    engine::RefPtr<DangerSign> sign = DangerSign::create();
    ASSERT_TRUE(help && sign);
    scene->addChild(help);
    scene->addChild(sign);
    help->setActive(true);
    help->setGameHelpSteap(kGameHelpIntro);
    sign->setState(kDangerSignLocked);
    sign->setState(kDangerSignWarning);
    sign->setPosition(visible().width - sign->getContentSize().width, 300);
    runFrames(40);
    drawAndSave("tutorial");
    EXPECT_TRUE(cream(at(visible().width / 2, visible().height / 2 - 120))) << at(visible().width / 2, visible().height / 2 - 120);
    // The position is taken from the sign after the frames have run, so the probe follows the
    // place where it was drawn. Only red is tested, which is high in yellow.
    const engine::Vec2 signAt = sign->getPosition();
    EXPECT_GT(at(signAt.x, signAt.y + 30).r, 200) << "the sign's yellow rim " << at(signAt.x, signAt.y + 30);
}

TEST_P(OverlayDrawingTest, TheIntroCaptionsStandApartOnTheirPanel) {
    java.answer("getLocalizedString", "");  // the game's own English
    engine::RefPtr<GameHelpLayer> help = GameHelpLayer::create();
    ASSERT_NE(help, nullptr);
    scene->addChild(help);
    help->setActive(true);
    help->setGameHelpSteap(kGameHelpIntro);
    runFrames(40);
    drawAndSave("tutorial-captions");

    // The four captions hang from one line of the panel, left to right.
    const engine::Sprite* panel = help->getPanel();
    // A label counts as a caption only if its y matches this line exactly, 222 on a panel 400
    // high. One that is moved off the line is not collected, and the count of four then fails.
    std::vector<engine::Rect> captions;
    for (const engine::Node* child : panel->getChildren())
        if (dynamic_cast<const engine::Label*>(child) &&
            child->getPositionY() == panel->getContentSize().height / 2 + 22)
            captions.push_back(child->getBoundingBox());
    ASSERT_EQ(captions.size(), 4u);
    // Sorting by left edge makes it enough to compare neighbours, whatever order the children were
    // added in.
    std::sort(captions.begin(), captions.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.getMinX() < b.getMinX(); });
    for (size_t i = 0; i + 1 < captions.size(); ++i)
        EXPECT_LT(captions[i].getMaxX(), captions[i + 1].getMinX()) << "captions " << i << " and " << i + 1;
    // Bounding boxes are in the panel's own coordinates, so its sides are 0 and its width. As no
    // captions overlap, the last one also reaches furthest right.
    EXPECT_GE(captions.front().getMinX(), 0.0f);
    EXPECT_LE(captions.back().getMaxX(), panel->getContentSize().width);
}

TEST_P(OverlayDrawingTest, TheClosurePanelDropsIntoTheMiddle) {
    engine::RefPtr<GameClosureLayer> panel = GameClosureLayer::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    drawAndSave("closure-before");
    // The panel is already in the scene here, so a dark middle shows that it stays out of view
    // until showWithAnimation().
    EXPECT_TRUE(dark(at(visible().width / 2, visible().height / 2)));
    panel->showWithAnimation();
    runFrames(30);
    drawAndSave("closure");
    EXPECT_TRUE(cream(at(visible().width / 2, visible().height / 2 - 150)))
        << at(visible().width / 2, visible().height / 2 - 150);
}

INSTANTIATE_TEST_SUITE_P(TwoScreenShapes, OverlayDrawingTest,
                         ::testing::Values(ScreenShape{960, 640}, ScreenShape{1136, 640}));

} // namespace
