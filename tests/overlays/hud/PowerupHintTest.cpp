/*
 * Tests the power-up hints at two levels: one hint driven by hand, and the row of hints that the
 * HUD manages. A hint has an icon that flies to its slot and a round timer that grows there once
 * the icon has had its time. The row gives out slots by order of arrival and moves hints along
 * when an earlier one is hidden. Positions are read after a stated stretch of frames, so the cases
 * also fix how long the animations may take.
 */
#include "InRunOverlayTest.h"

#include "overlays/GameHudLayer.h"
#include "overlays/PowerupHint.h"

#include "engine/effects/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gmock/gmock.h>

namespace {

using ::testing::SizeIs;

class PowerupHintTest : public InRunOverlayTest {
protected:
    // The sheet is loaded before any hint is made, so that the icon frames can be found by name.
    void SetUp() override {
        InRunOverlayTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Spritesheets/Powerups.plist");
    }
    // A hint whose icon and timer draw in the scene.
    PowerupHint* makeHint(PowerupAssetType type) {
        hint = PowerupHint::createWithPowerupType(type);
        scene->addChild(hint->getBgProgress());
        if (hint->getIcon()) scene->addChild(hint->getIcon());
        return hint.get();
    }
    // Adding a half rounds to the nearest frame. 0.7 seconds is 42 frames, but a float product
    // just under 42 would be cut to 41 without it.
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::RefPtr<PowerupHint> hint;
};

TEST_F(PowerupHintTest, AShowFliesTheIconToTheSlotWhileTheTimerSpringsUpThere) {
    makeHint(kPowerupShield);
    const engine::Vec2 pickup(300, 200), slot(560, 565);
    hint->setVisible(true);
    hint->setStartPosition(pickup);
    hint->setEndPosition(slot);
    hint->setPercent(100.0f);
    hint->startAnimation();
    // The timer stands at the slot at once, full but at scale 0, before any frame has run.
    EXPECT_EQ(hint->getBgProgress()->getPosition(), slot);
    EXPECT_EQ(hint->getBgProgress()->getScale(), 0.0f);
    EXPECT_EQ(hint->getBgProgress()->getPercentage(), 100.0f);
    runSeconds(0.15f);
    EXPECT_GT(hint->getIcon()->getScale(), 1.5f) << "the icon swells on its way";
    EXPECT_EQ(hint->getBgProgress()->getScale(), 0.0f) << "the timer waits for the icon";
    // The waits add up: at 0.15 s the icon is still swollen and the timer hidden, by 0.35 s the
    // icon has landed, and by 0.65 s the timer has its full size.
    runSeconds(0.2f);
    EXPECT_EQ(hint->getIcon()->getPosition(), slot);
    EXPECT_FLOAT_EQ(hint->getIcon()->getScale(), 1.0f);
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(hint->getBgProgress()->getScale(), 1.0f);
}

TEST_F(PowerupHintTest, ReaimingKeepsTheCurvesControlsAndTakesEffectAtTheNextShow) {
    makeHint(kPowerupMagnet);
    hint->setEndPosition(engine::Vec2(560, 565));
    hint->startAnimation();
    runSeconds(0.1f);
    // The new end is set 0.1 s into the flight. The icon still lands at x 560, and only the second
    // startAnimation() takes it to 890.
    hint->setEndPosition(engine::Vec2(890, 565));
    runSeconds(0.3f);
    EXPECT_EQ(hint->getIcon()->getPosition(), engine::Vec2(560, 565)) << "the flight in progress keeps its curve";
    hint->startAnimation();
    runSeconds(0.4f);
    EXPECT_EQ(hint->getIcon()->getPosition(), engine::Vec2(890, 565));
}

TEST_F(PowerupHintTest, PlacingAtOnceLeavesTheRunningAnimationsAndGlidingStopsThem) {
    makeHint(kPowerupTurbo);
    hint->setEndPosition(engine::Vec2(560, 565));
    hint->startAnimation();
    hint->updatePosition(engine::Vec2(100, 100), false);
    EXPECT_EQ(hint->getIcon()->getPosition(), engine::Vec2(100, 100));
    EXPECT_EQ(hint->getBgProgress()->getPosition(), engine::Vec2(100, 100));
    // Placing without a glide sets both positions but leaves one action running on each part, so
    // an unfinished flight can still move the icon afterwards.
    EXPECT_EQ(hint->getIcon()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(hint->getBgProgress()->getNumberOfRunningActions(), 1u);

    hint->updatePosition(engine::Vec2(670, 565), true);
    runSeconds(0.35f);
    EXPECT_EQ(hint->getIcon()->getPosition(), engine::Vec2(670, 565));
    EXPECT_EQ(hint->getBgProgress()->getPosition(), engine::Vec2(670, 565));
    // No frame had run when the glide stopped the pop, so the timer was still at scale 0 and stays
    // there.
    EXPECT_EQ(hint->getBgProgress()->getScale(), 0.0f) << "the pop was stopped";
}

TEST_F(PowerupHintTest, EachKindShowsItsOwnFrameAndAnUnknownKindOnlyATimer) {
    // The names are compared letter by letter, so their differing spellings matter. The three car
    // kinds share one frame.
    const std::pair<PowerupAssetType, const char*> frames[] = {
        {kPowerupMagnet, "powerup-magnet"},          {kPowerupShield, "powerup-shield"},
        {kPowerupTurbo, "powerup-boost"},            {kPowerupDoubleCoins, "pwerup-double-coins"},
        {kPowerupFourfoldCoins, "pwerup-4-coins"},   {kPowerupAutomaticBullets, "pwerup-bullet"},
        {kPowerupPropellerCar, "pwerup-x"},          {kPowerupElephantCar, "pwerup-x"},
        {kPowerupChickenCar, "pwerup-x"},
    };
    for (const auto& [type, frame] : frames) {
        EXPECT_STREQ(PowerupHint::iconFrameName(type), frame);
        EXPECT_NE(makeHint(type)->getIcon(), nullptr) << frame;
    }
    PowerupHint* unknown = makeHint(static_cast<PowerupAssetType>(9));
    EXPECT_EQ(unknown->getIcon(), nullptr);
    ASSERT_NE(unknown->getBgProgress(), nullptr);
    unknown->setVisible(true);
    // With no icon to fly, the start must still work on the timer alone.
    unknown->startAnimation();
    runSeconds(0.7f);
    EXPECT_TRUE(unknown->getBgProgress()->isVisible());
}

class HintRowTest : public InRunOverlayTest {
protected:
    GameHudLayer* makeHud() {
        hud = GameHudLayer::create();
        scene->addChild(hud);
        return hud.get();
    }
    void start(PowerupAssetType type) { hud->startPowerupHintAnimation(type, engine::Vec2(300, 200)); }
    engine::Vec2 slot(int index) const { return GameHudLayer::hintSlotPosition(index, visibleSize().height); }
    // Use this only for kinds that have a hint with an icon, as neither pointer is checked.
    engine::Vec2 iconAt(PowerupAssetType type) const { return hud->getHint(type)->getIcon()->getPosition(); }

    engine::RefPtr<GameHudLayer> hud;
};

TEST_F(HintRowTest, HintsTakeTheSlotsInOrderOfArrivalAndCloseTheGapWhenOneEnds) {
    ASSERT_NE(makeHud(), nullptr);
    const PowerupAssetType kinds[] = {kPowerupMagnet, kPowerupShield, kPowerupTurbo, kPowerupDoubleCoins};
    for (PowerupAssetType kind : kinds) start(kind);
    runFrames(30);
    // Slots are 110 apart from 560, so index 2 is at 560 + 220 = 780.
    const float expectedX[] = {560, 670, 780, 890};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(iconAt(kinds[i]), engine::Vec2(expectedX[i], visibleSize().height - 75.0f)) << i;
        EXPECT_EQ(hud->getHint(kinds[i])->getPercent(), 100.0f);
        EXPECT_TRUE(hud->getHint(kinds[i])->isVisible());
    }
    EXPECT_THAT(traced({"overlay.hud.hint", "\"op\":\"start\"", "\"kind\":\"turbo\"", "\"slot\":2"}), SizeIs(1));

    hud->hidePowerUpHint(kPowerupShield);
    EXPECT_FALSE(hud->getHint(kPowerupShield)->isVisible());
    // The row shrinks at once, while the icons need the following frames to glide. Turbo goes from
    // slot 2 to 1 and double coins from 3 to 2.
    ASSERT_THAT(hud->getHintRow(), SizeIs(3));
    runFrames(30);
    EXPECT_EQ(iconAt(kPowerupMagnet), slot(0));
    EXPECT_EQ(iconAt(kPowerupTurbo), slot(1));
    EXPECT_EQ(iconAt(kPowerupDoubleCoins), slot(2));
    EXPECT_EQ(hud->getHint(kPowerupDoubleCoins)->getBgProgress()->getPosition(), slot(2));

    hud->hidePowerUpHint(kPowerupShield); // not in the row: nothing moves
    EXPECT_THAT(hud->getHintRow(), SizeIs(3));
}

TEST_F(HintRowTest, AFifthHintLandsWhereItsLastFlightEnded) {
    ASSERT_NE(makeHud(), nullptr);
    // Never flown: the last end is the HUD's origin.
    for (PowerupAssetType kind : {kPowerupMagnet, kPowerupShield, kPowerupTurbo, kPowerupDoubleCoins}) start(kind);
    // Four hints already fill the slots, so this one gets no new end point and flies to the one it
    // last had.
    start(kPowerupFourfoldCoins);
    runFrames(30);
    EXPECT_EQ(iconAt(kPowerupFourfoldCoins), engine::Vec2());

    // Flown to slot 1 before: a stale slot it shares with whatever holds it now.
    for (PowerupAssetType kind : {kPowerupMagnet, kPowerupShield, kPowerupTurbo, kPowerupDoubleCoins,
                                  kPowerupFourfoldCoins}) {
        // Each hide shifts the hints behind it, but those glides do not change the end of a hint's
        // last flight. Double coins therefore still remembers slot 3.
        hud->hidePowerUpHint(kind);
    }
    runFrames(30); // the row has closed up
    start(kPowerupMagnet);
    start(kPowerupAutomaticBullets);
    // The row is now magnet, automatic bullets, shield, turbo, double coins. Turbo at index 3 is
    // sent to slot 3, and double coins at index 4 flies to its remembered slot 3 as well.
    for (PowerupAssetType kind : {kPowerupShield, kPowerupTurbo, kPowerupDoubleCoins}) start(kind);
    runFrames(30);
    EXPECT_EQ(iconAt(kPowerupDoubleCoins), slot(3)) << "its old slot";
    ASSERT_THAT(hud->getHintRow(), SizeIs(5));
    hud->hidePowerUpHint(kPowerupMagnet);
    runFrames(30);
    // With the magnet gone, indices 0 to 2 glide into place, while double coins, now at index 3,
    // stays where it was.
    EXPECT_EQ(iconAt(kPowerupAutomaticBullets), slot(0));
    EXPECT_EQ(iconAt(kPowerupDoubleCoins), slot(3)) << "index 3 and beyond do not move";
}

TEST_F(HintRowTest, KindsOutsideTheTableAreIgnored) {
    ASSERT_NE(makeHud(), nullptr);
    // The values 12 and -1 lie on either side of the table. Starting or hiding such a kind leaves
    // the row empty, and getHint() answers null for 12, so a caller has to check it.
    hud->startPowerupHintAnimation(static_cast<PowerupAssetType>(12), engine::Vec2());
    hud->hidePowerUpHint(static_cast<PowerupAssetType>(-1));
    EXPECT_TRUE(hud->getHintRow().empty());
    EXPECT_EQ(hud->getHint(static_cast<PowerupAssetType>(12)), nullptr);
}

} // namespace
