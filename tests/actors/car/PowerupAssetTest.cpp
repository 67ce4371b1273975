/*
 * Follows a powerup bubble from parked, through floating and showing an icon, to its burst and
 * back to parked. The kind is set after setActive(true), and parking hides the icon again. Bobbing
 * is stepped by calling update directly, which gives exact times, while the burst is made of
 * actions and so needs frames from the fixture's director. Body checks look at the top bubble, the
 * part that is tagged and can be touched.
 */
#include "tests/actors/car/CarFixture.h"

#include "actors/PowerupAsset.h"
#include "level/LevelNodeProtocol.h"
#include "level/LevelSprite.h"
#include "level/animation/LevelAnimation.h"

#include <gmock/gmock.h>

namespace {

class PowerupAssetTest : public CarFixture {
protected:
    PowerupAsset* bubble() {
        PowerupAsset* powerup = PowerupAsset::createWithName("Powerup", "Powerup.lvasset", world);
        if (powerup) powerup->setPosition(engine::Vec2(400, 300));
        return powerup;
    }
    // Walks the kinds from 0 to kPowerupChickenCar, so it needs them numbered without gaps and
    // with that one last. The propeller, elephant and chicken kinds share one icon, which the loop
    // therefore counts three times; taking 2 off brings 3 back to 1.
    static int visibleIcons(PowerupAsset* powerup) {
        int count = 0;
        for (int kind = 0; kind <= kPowerupChickenCar; ++kind)
            count += powerup->iconOf(PowerupAssetType(kind))->isVisible() ? 1 : 0;
        // The vehicle icon is counted once per vehicle kind.
        return count - (powerup->iconOf(kPowerupPropellerCar)->isVisible() ? 2 : 0);
    }
};

TEST_F(PowerupAssetTest, ABubbleStartsParkedAndShowsTheIconOfEachKind) {
    PowerupAsset* powerup = bubble();
    ASSERT_NE(powerup, nullptr);
    EXPECT_FALSE(powerup->isActive());
    EXPECT_FALSE(powerup->isVisible());
    EXPECT_FALSE(bodyOn(powerup->getTopBubble()));
    EXPECT_EQ(powerup->getTopBubble()->getTags(), std::vector<std::string>{"Powerup"});
    EXPECT_EQ(visibleIcons(powerup), 0);
    struct Case {
        PowerupAssetType type;
        const char* icon;
    };
    for (const Case& c : {Case{kPowerupMagnet, "powerup-magnet"}, Case{kPowerupShield, "powerup-shield"},
                          Case{kPowerupTurbo, "powerup-boost"}, Case{kPowerupDoubleCoins, "pwerup-double-coins"},
                          Case{kPowerupFourfoldCoins, "pwerup-4-coins"}, Case{kPowerupAutomaticBullets, "pwerup-bullet"},
                          Case{kPowerupPropellerCar, "pwerup-x"}, Case{kPowerupElephantCar, "pwerup-x"},
                          Case{kPowerupChickenCar, "pwerup-x"}}) {
        // Each pass starts from a parked bubble with no icon showing. Without the parking at the
        // end of the pass, icons would add up and the count of 1 would fail from the second kind
        // on.
        powerup->setActive(true);
        powerup->setPowerUpType(c.type);
        EXPECT_EQ(powerup->getPowerupType(), c.type);
        EXPECT_TRUE(powerup->getChildByName(c.icon)->isVisible()) << c.icon;
        EXPECT_EQ(visibleIcons(powerup), 1) << c.icon;
        EXPECT_TRUE(bodyOn(powerup->getTopBubble()));
        powerup->setActive(false);
        EXPECT_EQ(visibleIcons(powerup), 0);
    }
    powerup->setActive(true);
    powerup->setPowerUpType(kPowerupMagnet);
    powerup->setPowerUpType(kPowerupShield);
    EXPECT_EQ(visibleIcons(powerup), 2) << "a second kind adds its icon until the bubble is parked";
}

TEST_F(PowerupAssetTest, AFloatingBubbleBobsDownFirstAndTurnsEveryTwoSeconds) {
    PowerupAsset* powerup = bubble();
    ASSERT_NE(powerup, nullptr);
    powerup->setActive(true);
    struct Expect {
        float seconds;
        float y;
    };
    float elapsed = 0;
    // The bob runs at 20 points a second and turns every 2 s: from 300 down to 260 at 2 s, then
    // back to 300 at 4 s. At 5 s it is at 280 and on its way down again.
    for (const Expect& e : {Expect{1.0f, 280}, Expect{2.0f, 260}, Expect{3.0f, 280}, Expect{4.0f, 300},
                            Expect{5.0f, 280}}) {
        // A quarter second is exact in binary, so four updates make exactly one second; the small
        // slack only keeps a rounded time from causing an extra step.
        while (elapsed < e.seconds - 1e-4f) {
            powerup->update(0.25f);
            elapsed += 0.25f;
        }
        EXPECT_NEAR(powerup->getPosition().y, e.y, 0.2f) << "at " << e.seconds << " s";
        EXPECT_FLOAT_EQ(powerup->getPosition().x, 400);
    }
    // Switching on again keeps the bob; only parking resets it.
    powerup->setActive(true);
    // Half a second at 20 a second takes it from 280 to 270. A bob restarted by the second
    // activation would not be guaranteed to carry on from there.
    powerup->update(0.5f);
    EXPECT_NEAR(powerup->getPosition().y, 280 - 10, 0.2f) << "still on its way down";
    powerup->setActive(false);
    EXPECT_FALSE(powerup->isMovingUp());
}

TEST_F(PowerupAssetTest, TheBurstTakesTheBodyAwayAndParksTheBubbleWhenItsLongestRingEnds) {
    PowerupAsset* powerup = bubble();
    ASSERT_NE(powerup, nullptr);
    powerup->setActive(true);
    powerup->setPowerUpType(kPowerupTurbo);
    powerup->startWaveAnim();
    EXPECT_TRUE(powerup->isBursting());
    EXPECT_TRUE(powerup->isActive()) << "a bursting bubble is still in play";
    // The body goes at the start of the burst, though the bubble stays active until the rings end.
    // Code that asks only isActive would still see a bubble in play.
    EXPECT_FALSE(bodyOn(powerup->getTopBubble())) << "no second pickup";
    EXPECT_EQ(visibleIcons(powerup), 0);
    for (int ring = 0; ring < 2; ++ring) EXPECT_TRUE(powerup->getCircle(ring)->isVisible());
    EXPECT_TRUE(powerup->getBottomBubble()->isVisible());
    const float y = powerup->getPosition().y;
    runFrames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(powerup->getPosition().y, y) << "the bob stops";
    EXPECT_NEAR(powerup->getTopBubble()->getScale(), 2.0f, 0.01f);
    EXPECT_EQ(powerup->getTopBubble()->getOpacity(), 0);
    // A restart here, at 0.2 s, would move the end to 0.94 s, and the bubble would still be active
    // at the 0.8 s checked below.
    powerup->startWaveAnim();  // ignored while bursting
    runFrames(36);             // 0.8 s in all, past the 0.74 s of the longest ring
    EXPECT_FALSE(powerup->isActive());
    EXPECT_FALSE(powerup->isBursting());
    EXPECT_FALSE(powerup->isVisible());
    // The burst left the top bubble doubled in size and fully transparent. Both are restored on
    // parking, or the next activation would show nothing.
    EXPECT_FLOAT_EQ(powerup->getTopBubble()->getScale(), 1.0f);
    EXPECT_EQ(powerup->getTopBubble()->getOpacity(), 255);
    EXPECT_FALSE(powerup->getCircle(1)->isVisible());
}

TEST_F(PowerupAssetTest, AMissingPartMakesNoBubble) {
    EXPECT_THAT(errorLinesOf([&] {
                    EXPECT_EQ(PowerupAsset::createWithName("Powerup", "GoldBoxAsset.lvasset", world), nullptr);
                }),
                ::testing::Contains(::testing::HasSubstr("\"powerup-top-bubble\"")));
    // A creation that fails halfway must not leave its node in the world. The count can be 0
    // because the gallery's world starts out empty.
    EXPECT_EQ(world->getChildrenCount(), 0u);
}

} // namespace
