/*
 * Creates each overlay while the resource root points at an empty folder, and drives it through
 * its usual calls to show that absent pictures cause no failure. The HUD comes first, then the
 * danger sign, the help layer and the two info panels, all in one scene. State that needs no
 * picture, such as the coin count, the active flag and the removal from the parent, must still
 * come out right.
 */
#include "InRunOverlayTest.h"

#include "overlays/DangerSign.h"
#include "overlays/GameClosureLayer.h"
#include "overlays/GameHelpLayer.h"
#include "overlays/GameHudLayer.h"
#include "overlays/UpgradeInfoLayer.h"

#include "engine/files/FileUtils.h"

#include <filesystem>

namespace {

struct QuietDelegate : GameHudLayerDelegate {
    void shootItemPressed() override {}
};

// An install without the overlays' pictures: every overlay is still made,
// drives and closes, showing nothing where a picture is missing.
class MissingPicturesTest : public InRunOverlayTest {
protected:
    void SetUp() override {
        InRunOverlayTest::SetUp();
        // The root is switched after the base set-up has started the scene and before any overlay
        // exists, so the overlays look for their pictures in the empty folder.
        std::filesystem::create_directories(folder + "empty");
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder + "empty");
    }
};

TEST_F(MissingPicturesTest, EveryOverlayIsMadeAndDrivenWithoutItsPictures) {
    engine::RefPtr<GameHudLayer> hud = GameHudLayer::create();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    QuietDelegate delegate;
    hud->setDelegate(&delegate);
    hud->progressAirVolumeToPercent(5.0f, true);
    hud->progressShieldPowerToPercent(50.0f);
    hud->startPowerupHintAnimation(kPowerupShield, engine::Vec2(10, 10));
    hud->startBulletPowerUp();
    hud->setSpeed(150);
    hud->setDistance(12);
    hud->addCoinsCount(3);
    hud->touchesBegan(one(touchAt(80, 80)), nullptr);
    runFrames(30);
    hud->hidePowerUpHint(kPowerupShield);
    hud->stopBulletPowerUp();
    EXPECT_EQ(hud->getCoins(), 3);
    // Without this check the case could pass with the pictures still being found.
    EXPECT_EQ(hud->getHint(kPowerupShield)->getIcon(), nullptr) << "the pictures were really missing";

    engine::RefPtr<DangerSign> sign = DangerSign::create();
    ASSERT_NE(sign, nullptr);
    scene->addChild(sign);
    sign->setState(kDangerSignWarning);
    runFrames(5);
    sign->setState(kDangerSignHidden);

    engine::RefPtr<GameHelpLayer> help = GameHelpLayer::create();
    ASSERT_NE(help, nullptr);
    scene->addChild(help);
    help->setActive(true);
    help->setGameHelpSteap(kGameHelpIntro);
    help->introOkItemPressed(nullptr);
    runFrames(40);
    EXPECT_FALSE(help->isActive());

    engine::RefPtr<UpgradeInfoLayer> info = UpgradeInfoLayer::create();
    engine::RefPtr<GameClosureLayer> closure = GameClosureLayer::create();
    ASSERT_TRUE(info && closure);
    // The casts give both pointers the common base type that the braced list needs.
    for (InfoPanelLayer* panel : {static_cast<InfoPanelLayer*>(info.get()), static_cast<InfoPanelLayer*>(closure.get())}) {
        scene->addChild(panel);
        panel->showWithAnimation();
        // Closing follows the show with no frame between, so the panel must also cope with a close
        // at the very start of its entrance.
        panel->menuItemPressed(nullptr);
    }
    runFrames(40);
    EXPECT_EQ(info->getParent(), nullptr);
    EXPECT_EQ(closure->getParent(), nullptr);
}

} // namespace
