/*
 * Drives the four bullet kinds through their life cycle: created parked at (1000, 1000), launched
 * with setActive(true), crashed with startCrashAnim and parked again with setActive(false).
 * Creation goes through a template helper that puts the bullet under the fixture's world, and the
 * checks then read the bullet's child parts, physics body and running animation. Frames are run
 * wherever an effect appears with a delay. The random-angle test depends on the global GameRandom
 * stream, so it seeds that stream before use and again before comparing.
 */
#include "tests/actors/car/CarFixture.h"

#include "actors/BulletKinds.h"
#include "app/GameRandom.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "engine/effects/ParticleSystem.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

class BulletAssetTest : public CarFixture {
protected:
    template <class Kind>
    Kind* bullet(const char* name) {
        // The asset file is derived from the name, so "RedBulletAsset" loads
        // "RedBulletAsset.lvasset". An unknown name therefore also tests the failing load.
        return Kind::createWithName(name, std::string(name) + ".lvasset", world);
    }
    // The cast result is used unchecked, so the part must be a node that implements the animation
    // protocol. The returned animation is null when nothing is running.
    static LevelAnimation* activeAnimation(engine::Node* part) {
        return dynamic_cast<LevelNodeAnimationProtocol*>(part)->getActiveAnimation();
    }
    static engine::Node* crashSprite(BulletAsset* b) { return b->getChildNodeWithName("CrashAnimSprite"); }
};

TEST_F(BulletAssetTest, EachKindStartsParkedWithItsSpeed) {
    struct Case {
        // Each row calls a different template instantiation, and std::function gives them one
        // common type that returns the base pointer.
        std::function<BulletAsset*()> make;
        float speed;
    };
    for (const Case& c : {Case{[this] { return bullet<RedBulletAsset>("RedBulletAsset"); }, 800},
                          Case{[this] { return bullet<GreenBulletAsset>("GreenBulletAsset"); }, 800},
                          Case{[this] { return bullet<BlueBulletAsset>("BlueBulletAsset"); }, 1000},
                          Case{[this] { return bullet<AutomaticBulletAsset>("AutomaticBulletAsset"); }, 1000}}) {
        BulletAsset* b = c.make();
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->getSpeed(), c.speed) << b->getName();
        EXPECT_FALSE(b->isActive());
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(b->getPosition(), engine::Vec2(1000, 1000));
        EXPECT_FALSE(bodyOn(b->getBulletSprite()));
        EXPECT_EQ(dynamic_cast<LevelNodeProtocol*>(b->getBulletSprite())->getTags(), std::vector<std::string>{"Bullet"});
        EXPECT_EQ(b->getDirection(), engine::Vec2(0, 0));
    }
}

TEST_F(BulletAssetTest, AMissingAssetOrPartIsNullWithAnErrorLine) {
    // ElementsAre with a single matcher demands exactly one error line, so a second report of the
    // same failure would fail the test too.
    EXPECT_THAT(errorLinesOf([&] { EXPECT_EQ(bullet<RedBulletAsset>("NoBulletAsset"), nullptr); }),
                ::testing::ElementsAre(::testing::HasSubstr("NoBulletAsset.lvasset")));
    // The automatic bullet's file has no flame part for the red kind.
    EXPECT_THAT(errorLinesOf([&] {
                    EXPECT_EQ(RedBulletAsset::createWithName("Red", "AutomaticBulletAsset.lvasset", world), nullptr);
                }),
                ::testing::ElementsAre(::testing::HasSubstr("\"MoveAnimSprite\"")));
    // Neither failed creation may leave a half-built bullet attached to the world.
    EXPECT_EQ(world->getChildrenCount(), 0u);
}

TEST_F(BulletAssetTest, FlightHitAndParkingSwitchPartsBodiesAndTarget) {
    BulletAsset* b = bullet<BlueBulletAsset>("BlueBulletAsset");
    ASSERT_NE(b, nullptr);
    b->setActive(true);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(bodyOn(b->getBulletSprite()));
    EXPECT_FALSE(b->wasCrashed());
    b->setTarget(world);
    b->setDirection(engine::Vec2(0.6f, 0.8f));
    b->setBulletRotation(30);
    EXPECT_FLOAT_EQ(b->getBulletSprite()->getRotation(), 30);
    EXPECT_FLOAT_EQ(b->getRotation(), 0) << "the bullet node keeps its own rotation";

    b->disablePhysic();
    EXPECT_FALSE(bodyOn(b->getBulletSprite()));
    EXPECT_TRUE(b->getBulletSprite()->isVisible()) << "switching the body off hides nothing";
    b->startCrashAnim();
    EXPECT_TRUE(b->wasCrashed());
    EXPECT_FALSE(b->getBulletSprite()->isVisible());
    ASSERT_NE(activeAnimation(crashSprite(b)), nullptr);
    EXPECT_EQ(activeAnimation(crashSprite(b))->name(), "BulletCrashAnim");
    EXPECT_EQ(traced({"Rocket_Explosion_3"}).empty(), false);

    // Parking must undo everything the flight set, because the same bullet object is launched
    // again later.
    b->setActive(false);
    EXPECT_FALSE(b->wasCrashed());
    EXPECT_EQ(b->getTarget(), nullptr);
    EXPECT_FLOAT_EQ(b->getBulletSprite()->getRotation(), 0);
    EXPECT_EQ(activeAnimation(crashSprite(b)), nullptr);
    EXPECT_EQ(b->getPosition(), engine::Vec2(1000, 1000));
}

TEST_F(BulletAssetTest, DelayedTrailsShowOnlyForBulletsStillFlyingAfterATenthOfASecond) {
    RedBulletAsset* red = bullet<RedBulletAsset>("RedBulletAsset");
    AutomaticBulletAsset* automatic = bullet<AutomaticBulletAsset>("AutomaticBulletAsset");
    GreenBulletAsset* green = bullet<GreenBulletAsset>("GreenBulletAsset");
    ASSERT_TRUE(red && automatic && green);
    red->setActive(true);
    automatic->setActive(true);
    green->setActive(true);
    EXPECT_TRUE(green->getSmoke()->isVisible()) << "the shotgun's smoke shows at once";
    EXPECT_FALSE(red->getMoveAnimSprite()->isVisible());
    EXPECT_FALSE(automatic->getSmoke()->isVisible());
    // Eight frames at 60 per second are about 0.13 s, just past the 0.1 s delay.
    runFrames(8);
    EXPECT_TRUE(red->getMoveAnimSprite()->isVisible());
    EXPECT_EQ(activeAnimation(red->getMoveAnimSprite())->name(), "BulletMoveAnim");
    EXPECT_TRUE(automatic->getSmoke()->isVisible());
    EXPECT_TRUE(automatic->getSmoke()->isActive());

    red->setActive(false);
    automatic->setActive(false);
    red->setActive(true);
    automatic->setActive(true);
    // Three frames are 0.05 s, so the bullets are parked while their trails are still pending. The
    // next eight frames pass the due time, and the pending trail must not appear on a parked
    // bullet.
    runFrames(3);
    red->setActive(false);
    automatic->setActive(false);
    runFrames(8);
    EXPECT_FALSE(red->getMoveAnimSprite()->isVisible()) << "parked before its flame was due";
    EXPECT_FALSE(automatic->getSmoke()->isVisible());
}

TEST_F(BulletAssetTest, OnlyTheGreenHitTurnsAndOnlyTheAutomaticLaunchStraightensTheNode) {
    GameRandom::seed(7);
    GreenBulletAsset* green = bullet<GreenBulletAsset>("GreenBulletAsset");
    RedBulletAsset* red = bullet<RedBulletAsset>("RedBulletAsset");
    AutomaticBulletAsset* automatic = bullet<AutomaticBulletAsset>("AutomaticBulletAsset");
    ASSERT_TRUE(green && red && automatic);
    std::vector<float> angles;
    // Each hit must draw exactly one number from the stream. An extra draw anywhere in this loop
    // would shift the replay below and break the comparison.
    for (int shot = 0; shot < 20; ++shot) {
        green->setActive(true);
        green->startCrashAnim();
        angles.push_back(crashSprite(green)->getRotation());
        EXPECT_FALSE(green->getSmoke()->isVisible());
        green->setActive(false);
    }
    // The game's stream under the same seed, taken modulo 180.
    GameRandom::seed(7);
    // Exact float equality is fine here, since whole numbers below 180 have exact float values.
    for (float angle : angles) EXPECT_EQ(angle, float(GameRandom::below(180)));
    red->setActive(true);
    red->startCrashAnim();
    EXPECT_FLOAT_EQ(crashSprite(red)->getRotation(), 0);

    // The casts give both list entries the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (BulletAsset* b : {static_cast<BulletAsset*>(red), static_cast<BulletAsset*>(automatic)}) {
        b->setActive(false);
        // The angle is set while the bullet is parked, so the following launch is the only step
        // that can straighten it.
        b->setRotation(45);
        b->setActive(true);
    }
    EXPECT_FLOAT_EQ(red->getRotation(), 45);
    EXPECT_FLOAT_EQ(automatic->getRotation(), 0);
}

} // namespace
