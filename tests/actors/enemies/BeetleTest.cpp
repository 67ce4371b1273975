/*
 * Takes the beetle and its bullet, built from their generated asset files, through the mouth's
 * states and through parking. A newly made enemy is parked, so the cases that need a live one use
 * activeAt. openMouth raises both isMouthOpened and wasAnimated, closeMouth lowers only the first,
 * and parking lowers both. The bullet's direction, by contrast, outlives parking.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"

#include <gtest/gtest.h>

namespace actors::testing {
namespace {

class BeetleTest : public EnemyFixture {};

TEST_F(BeetleTest, LoadsParkedWithItsOwnSuctionMinimum) {
    BeetleFishAsset* beetle = make<BeetleFishAsset>("Beetle");
    BeetleBulletAsset* thorn = make<BeetleBulletAsset>("BeetleBullet");
    // make only records a failed expectation and still returns null, so this assertion has to end
    // the case before the pointers are used.
    ASSERT_TRUE(beetle && thorn);
    EXPECT_EQ(beetle->getMainSprite(), part(beetle, "Fish"));
    EXPECT_EQ(thorn->getMainSprite(), part(thorn, "Thorn"));
    EXPECT_FLOAT_EQ(beetle->getMinMagnetizeScale(), 0.4f);
    EXPECT_FLOAT_EQ(thorn->getMinMagnetizeScale(), 0.2f);
    EXPECT_FALSE(beetle->isMouthOpened() || beetle->wasAnimated());
    EXPECT_EQ(thorn->getDirection(), engine::Vec2());
    thorn->setActive(true);
    EXPECT_TRUE(bodyOn(thorn->getMainSprite()));
}

TEST_F(BeetleTest, MouthOpensOnlyOnALivingFreeBeetle) {
    struct Case {
        const char* what;
        void (*prepare)(BeetleFishAsset&);
    };
    // Each entry puts an active beetle into one state in which openMouth must do nothing. The
    // suction point switches the pull on because its coordinates are above zero.
    const Case refused[] = {
        {"hit", [](BeetleFishAsset& b) { b.explosionChild(b.getMainSprite()); }},
        {"pre-busted", [](BeetleFishAsset& b) { b.preBust(); }},
        {"parked", [](BeetleFishAsset& b) { b.setActive(false); }},
        {"sucked in", [](BeetleFishAsset& b) { b.setMagnetizePoint(engine::Vec2(400, 300)); }},
    };
    for (const Case& c : refused) {
        // A fresh beetle per entry keeps one state from carrying over into the next.
        BeetleFishAsset* beetle = activeAt<BeetleFishAsset>("Beetle");
        c.prepare(*beetle);
        beetle->openMouth();
        EXPECT_FALSE(beetle->isMouthOpened()) << c.what;
        EXPECT_FALSE(beetle->wasAnimated()) << c.what;
        EXPECT_NE(activeAnimation(beetle->getMainSprite()), "open") << c.what;
    }
}

TEST_F(BeetleTest, AttackOpensAndClosesAndParkingRearmsIt) {
    BeetleFishAsset* beetle = activeAt<BeetleFishAsset>("Beetle");
    LevelSprite* fish = beetle->getMainSprite();
    beetle->openMouth();
    EXPECT_TRUE(beetle->isMouthOpened());
    EXPECT_TRUE(beetle->wasAnimated());
    EXPECT_EQ(activeAnimation(fish), "open");
    // Three frames move the animation off time 0, so the 0 read after the next call can only come
    // from a restart.
    runFrames(3);
    beetle->openMouth();  // unguarded: "open" from the start again
    EXPECT_FLOAT_EQ(fish->getActiveAnimation()->currentTime(), 0.0f);

    beetle->closeMouth();
    EXPECT_FALSE(beetle->isMouthOpened());
    EXPECT_TRUE(beetle->wasAnimated());
    EXPECT_EQ(activeAnimation(fish), "close");
    runFrames(3);
    beetle->closeMouth();  // a closed mouth plays "close" again
    EXPECT_FLOAT_EQ(fish->getActiveAnimation()->currentTime(), 0.0f);

    beetle->openMouth();
    // Parked with the mouth still open: both flags must drop without a closeMouth, and the next
    // activation can open it again.
    beetle->setActive(false);
    EXPECT_FALSE(beetle->isMouthOpened() || beetle->wasAnimated());
    beetle->setActive(true);
    beetle->openMouth();
    EXPECT_TRUE(beetle->isMouthOpened());
}

TEST_F(BeetleTest, ThornKeepsItsDirectionAcrossParking) {
    BeetleBulletAsset* thorn = make<BeetleBulletAsset>("BeetleBullet");
    thorn->setDirection(engine::Vec2(-0.8f, 0.6f));
    thorn->setActive(true);
    thorn->setActive(false);
    EXPECT_EQ(thorn->getDirection(), engine::Vec2(-0.8f, 0.6f));
}

} // namespace
} // namespace actors::testing
