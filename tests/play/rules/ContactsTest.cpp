/*
 * Checks what follows when two nodes touch: coins, hits on the car, bullets on enemies, the shield
 * and the turbo. The tests put parts in play, hand a pair of sprites straight to the scene's
 * contact handler through touch(), and read the run's counters, the HUD, the car and the traced
 * lines. ContactsTest works with enemies whose losses are set in SetUp(), ElectricPartsTest with
 * kinds that carry sparks or beams. A bullet that is to hit a part is first added to the run's
 * flight list by hand.
 */
#include "PlayFixture.h"

#include "actors/AmebaFish.h"
#include "actors/BluebberAsset.h"
#include "actors/EyeFish.h"
#include "actors/GreenFishAsset.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include <gmock/gmock.h>

#include <cmath>

namespace play_rules_testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

class ContactsTest : public PlayFixture {
protected:
    // Each enemy kind costs something different, so a test can tell the effects apart: the bomb is
    // lethal and halves the speed, the green fish takes 150 air and a tenth of the speed and
    // shakes the scene, the monster fish takes 200 battery and no speed.
    void SetUp() override {
        PlayFixture::SetUp();
        Entry entry;
        entry.kind("Bomb", {900}, killMap(true, 0, 0, 0.5f))
            .kind("GreenFish", {900}, killMap(false, 150, 0, 0.1f, true))
            .kind("MonsterFish", {900}, killMap(false, 0, 200, 0))
            .kind("Coins", {900});
        ASSERT_NE(open(entry), nullptr);
    }

    // Switches the whole pattern on, not just the coin asked for. The result is null if that child
    // is no LevelSprite.
    LevelSprite* coinSprite(std::size_t pattern = 0, std::size_t coin = 0) {
        CoinsAsset* coins = run->coins_.at(pattern);
        coins->setActive(true);
        return dynamic_cast<LevelSprite*>(coins->getChildren().at(coin));
    }
    LevelSprite* bulletSprite(std::size_t index) {
        return dynamic_cast<LevelSprite*>(car()->getBullets().at(index)->getBulletSprite());
    }
};

TEST_F(ContactsTest, ACoinCountsOneTwoOrFourAndDoubleCoinsWinOverFourfold) {
    struct Case {
        bool doubleCoins, fourfold;
        int worth;
    };
    int total = 0;
    std::size_t coin = 0;
    // All four cases share one run, so the totals add up: 1, 3, 7 and 9. Each case takes the next
    // coin of the pattern, because a collected one has its body off.
    for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 4}, Case{true, true, 2}}) {
        // Both power-ups carry over from one case to the next, so every case sets each of them on
        // or off, and switches off only what is on.
        if (c.doubleCoins) car()->enableDoubleCoins(); else if (car()->isDoubleCoinsEnabled()) car()->disableDoubleCoins();
        if (c.fourfold) car()->enable4xPowerUp(); else if (car()->is4xPowerUpEnabled()) car()->disable4xPowerUp();
        LevelSprite* sprite = coinSprite(0, coin++);
        ASSERT_NE(sprite, nullptr);
        // The counter has already moved on here: it is 1 for the first coin, which passes the boat
        // first, and 2 for the second, which passes the coin first.
        ASSERT_TRUE(bodyOn(sprite));
        // Either order of the pair.
        if (coin % 2) touch(boat(), sprite); else touch(sprite, boat());
        total += c.worth;
        EXPECT_EQ(run->getCollectedCoins(), total) << coin;
        EXPECT_EQ(run->getHud()->getCoins(), total) << coin;
        EXPECT_FALSE(bodyOn(sprite)) << "collected once";
        ASSERT_NE(sprite->getActiveAnimation(), nullptr);
        EXPECT_EQ(sprite->getActiveAnimation()->name(), "anim-get");
        touch(boat(), sprite);
        EXPECT_EQ(run->getCollectedCoins(), total) << "a coin whose body is off is not collected again";
    }
    // One line per coin: the repeated touch in each round must not write another.
    EXPECT_THAT(traced({"play.coins"}), SizeIs(4));
}

TEST_F(ContactsTest, ABulletHitsOnlyEnemyPartsAndCrashesOnThem) {
    BulletAsset* bullet = car()->fireBullet();
    ASSERT_NE(bullet, nullptr);
    // The bullet comes from the car directly and not from the scene's own firing, so the test
    // itself puts it among the bullets in flight.
    run->flightList_.pushBack(bullet);
    LevelSprite* sprite = dynamic_cast<LevelSprite*>(bullet->getBulletSprite());
    BulletAsset* other = car()->fireBullet();
    ASSERT_NE(other, nullptr);

    // Not enemies: another bullet, the car, a coin.
    touch(sprite, dynamic_cast<LevelSprite*>(other->getBulletSprite()));
    touch(boat(), sprite);
    touch(sprite, coinSprite());
    EXPECT_EQ(run->enemyKilledByRocket_, 0);
    EXPECT_FALSE(bullet->wasCrashed());

    LevelSprite* part = partInPlay(run->bombs_);
    // A node's position is relative to its parent, while the contact point is in world
    // coordinates, hence the conversion.
    touch(part, sprite, part->getParent()->convertToWorldSpace(part->getPosition()));
    // The burst may take further parts along with the one hit, so the count is only bounded from
    // below. The coins are then checked against whatever count came out, five for each kill.
    EXPECT_GE(run->enemyKilledByRocket_, 1);
    EXPECT_EQ(run->getHud()->getCoins(), run->enemyKilledByRocket_ * 5);
    EXPECT_FALSE(part->isVisible());
    EXPECT_TRUE(bullet->wasCrashed());
    EXPECT_FALSE(run->isGameOver()) << "a bullet on a lethal enemy hurts nobody";
}

TEST_F(ContactsTest, ASecondPelletOnAPartAlreadyDownCountsNothing) {
    LevelSprite* part = partInPlay(run->bombs_);
    // The point is taken before the first hit and used for both pellets, so they strike the same
    // place whatever the first one does to the part.
    engine::Vec2 at = part->getParent()->convertToWorldSpace(part->getPosition());
    BulletAsset* first = car()->fireBullet();
    BulletAsset* second = car()->fireBullet();
    run->flightList_.pushBack(first);
    run->flightList_.pushBack(second);
    touch(dynamic_cast<LevelSprite*>(first->getBulletSprite()), part, at);
    // The counts after the first pellet are remembered instead of assumed to be 1 and 5, since its
    // burst may kill more than one part. The second pellet must leave both as they are.
    int kills = run->enemyKilledByRocket_;
    int coins = run->getHud()->getCoins();
    ASSERT_GE(kills, 1);
    touch(dynamic_cast<LevelSprite*>(second->getBulletSprite()), part, at);
    EXPECT_EQ(run->enemyKilledByRocket_, kills);
    EXPECT_EQ(run->getHud()->getCoins(), coins);
    EXPECT_FALSE(second->wasCrashed()) << "the pellet flies on";
}

// Kinds whose live parts count no kill when they are hit: the ameba's
// sparks, the jellyfish's beam, and the eye fish whose beam kills the car.
class ElectricPartsTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Entry entry;
        entry.kind("AmebaFish", {900}, killMap(false, 0, 300, 0))
            .kind("Bluebber", {900}, killMap(false, 0, 300, 0))
            .kind("EyeFish", {900}, killMap(true, 0, 0, 0.5f));
        ASSERT_NE(open(entry), nullptr);
    }
    // Needs a node that has a parent, as the position is converted through it.
    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // True only for a visible node whose running animation has the given name. A node that cannot
    // be animated, or has nothing running, gives false and does not fail.
    static bool animating(engine::Node* node, const char* name) {
        auto* animated = dynamic_cast<LevelNodeAnimationProtocol*>(node);
        LevelAnimation* active = animated ? animated->getActiveAnimation() : nullptr;
        return node->isVisible() && active && active->name() == name;
    }
};

TEST_F(ElectricPartsTest, ABulletOnALiveSparkOrBeamTakesTheWholeHitAndItsBurstKillsTheNeighbours) {
    // The burst reaches the fish next to the spark, the jellyfish at the beam's end.
    car()->setBulletRadius(60.0f);
    AmebaFish* ameba = run->amebaFishes_.at(0);
    ameba->setActive(true);
    // This fish and the jellyfish below stand 300 apart, five times the bullet radius, so that the
    // burst at one is kept away from the other.
    ameba->setPosition({600.0f, 300.0f});
    LevelSprite* spark = ameba->getSparks().at(0);
    // The spark is shown and its body enabled by hand, so the test does not depend on when the
    // fish would light it itself.
    spark->setVisible(true);
    LevelPhysicsProtocol::LevelGetBox2dBody(spark)->SetEnabled(true);
    BluebberAsset* jelly = run->bluebbers_.at(0);
    jelly->setActive(true);
    jelly->setPosition({900.0f, 300.0f});
    jelly->turnLight();
    ASSERT_TRUE(jelly->isLightTurned());

    struct Case {
        const char* name;
        LevelSprite* part;
        engine::Node* neighbour;
        int kills;
    };
    int killed = 0;
    // Both cases run in one scene and the kills add up: one kill and 5 coins after the spark, two
    // kills and 10 coins after the beam.
    for (const Case& c : {Case{"spark", spark, ameba->getTargets().at(0), 1},
                          Case{"beam", jelly->getLightSprite(), jelly->getUsedJellyfish().at(0), 1}}) {
        ASSERT_TRUE(bodyOn(c.part)) << c.name;
        BulletAsset* bullet = car()->fireBullet();
        ASSERT_NE(bullet, nullptr);
        run->flightList_.pushBack(bullet);
        // Touching the part where it meets its neighbour.
        engine::Vec2 at = (worldOf(c.part) + worldOf(c.neighbour)) * 0.5f;
        touch(dynamic_cast<LevelSprite*>(bullet->getBulletSprite()), c.part, at);
        killed += c.kills;
        EXPECT_FALSE(c.part->isVisible()) << c.name;
        EXPECT_FALSE(bodyOn(c.part)) << c.name;
        EXPECT_EQ(run->enemyKilledByRocket_, killed) << c.name << ": the part counts 0, its burst 1";
        EXPECT_EQ(run->getHud()->getCoins(), killed * 5) << c.name;
        EXPECT_TRUE(bullet->wasCrashed()) << c.name << ": the bullet stops there";
    }
    // One kill line for each bullet, written for the neighbour; the spark and the beam themselves
    // write none.
    EXPECT_THAT(traced({"play.kill", "\"by\":\"bullet\""}), SizeIs(2));
}

TEST_F(ElectricPartsTest, ALethalEyeFishKillsTheCarElectricallyAndSaysWhere) {
    EyeFish* eye = run->eyeFishes_.at(0);
    eye->setActive(true);
    eye->setPosition({600.0f, 300.0f});
    // This is the last number of the label checked below: stage 1, level index 0 and position 37
    // give "ST1-LV0-37".
    eye->setPositionOnGame(37);
    // Read before the contact, because the hit itself cuts the speed: a share of 0.5 leaves half
    // of this value.
    float speed = car()->getCurrentSpeed();
    for (LevelSprite* part : {eye->getElectricitySprite(), eye->getUnderEye1(), eye->getUnderEye2()})
        EXPECT_TRUE(run->isElectricityStick(part)) << part->getName();
    touch(boat(), eye->getElectricitySprite());
    ASSERT_TRUE(run->isGameOver());
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), speed * 0.5f);
    EXPECT_TRUE(animating(car()->part("electric-crash"), "CrashedElectricAnim"));
    EXPECT_FALSE(car()->part("crashed-bomb")->isVisible()) << "no bomb crash";
    EXPECT_TRUE(eye->getElectricitySprite()->isVisible()) << "the beam stays";
    EXPECT_THAT(traced({"\"analytics\"", "\"Killed\"", "\"label\":\"ST1-LV0-37\""}), SizeIs(1));
    EXPECT_THAT(traced({"\"sound\"", "Barierze_Afetqeba"}), Not(IsEmpty()));
    // The scene puts the crash away once it has played.
    runFrames(240);
    EXPECT_FALSE(car()->part("electric-crash")->isVisible());
}

TEST_F(ContactsTest, AirAndBatteryHitsNeverEndAStoryRunNorGiveMore) {
    struct Case {
        float before, after;
    };
    // The green fish takes 150 air.
    car()->setAirVolume(1000);
    // From 500 the full 150 goes, leaving 350. From 180 only 30 would be left, so the volume is
    // held at 100. At 60 it is below that floor already and stays, neither falling nor being
    // lifted to 100.
    for (const Case& c : {Case{500, 350}, Case{180, 100}, Case{60, 60}}) {
        car()->setCurrentAirVolume(c.before);
        touch(boat(), partInPlay(run->greenFishes_, 0));
        EXPECT_FLOAT_EQ(car()->getCurrentAirVolume(), c.after) << c.before;
        // Switched off so that the next round puts the fish into play anew.
        run->greenFishes_.at(0)->setActive(false);
    }
    // The monster fish takes 200 battery.
    car()->setCurrentBatteryVolume(150);
    touch(partInPlay(run->monsterFishes_, 0), boat());
    // 150 less 200 would be below zero; the floor of 100 holds for the battery as it does for the
    // air.
    EXPECT_FLOAT_EQ(car()->getCurrentBatteryVolume(), 100);
    EXPECT_FALSE(run->isGameOver());
    // Three air hits and one battery hit. The hit at 60, which took nothing, is traced as well.
    EXPECT_THAT(traced({"play.hit", "\"by\":\"car\""}), SizeIs(4));
}

TEST_F(ContactsTest, InTheEndlessRunAHitCanEmptyTheAirAndEndTheRun) {
    // The run was opened as a story run; setting the flag afterwards is enough for the contact
    // rules, which take the endless case from it.
    run->isEndless_ = true;
    car()->setCurrentAirVolume(100);
    touch(boat(), partInPlay(run->greenFishes_, 0));
    // 100 less the full 150: the value is left negative and not cut off at zero.
    EXPECT_FLOAT_EQ(car()->getCurrentAirVolume(), -50);
    EXPECT_TRUE(run->isGameOver());
    EXPECT_THAT(traced({"play.end"}), SizeIs(1));
}

TEST_F(ContactsTest, ASpeedHitCostsItsShareAndAShakingEnemyShakesTheScene) {
    float speed = car()->getCurrentSpeed();
    engine::Vec2 at = run->getPosition();
    touch(boat(), partInPlay(run->greenFishes_, 0));
    // The green fish's share is 0.1, so nine tenths of the speed remain.
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), speed * 0.9f);
    runFrames(3);
    EXPECT_NE(run->getPosition(), at) << "shaking";
    // Long enough for the shaking to end. The position must match the one taken before the hit, so
    // no offset may be left over.
    runFrames(60);
    EXPECT_FLOAT_EQ(run->getPositionX(), at.x) << "seven shakes, back where it was";
    EXPECT_FLOAT_EQ(run->getPositionY(), at.y);
}

TEST_F(ContactsTest, TheShieldThrowsThePartAwayEvenFromTheCarsOwnPosition) {
    car()->enableShield();
    LevelSprite* part = partInPlay(run->bombs_);
    // Contact and car at one point leave a direction of length zero, which would turn into NaN if
    // it were simply normalised.
    touch(boat(), part, car()->getPosition());
    EXPECT_EQ(run->enemyKilledByShield_, 1);
    EXPECT_FALSE(bodyOn(part));
    EXPECT_FALSE(run->isGameOver()) << "a lethal part only flies off";
    // A shield kill is worth 2 coins, where a bullet's is worth 5.
    EXPECT_EQ(run->getHud()->getCoins(), 2);
    const engine::Vec2& push = run->bombs_.at(0)->getPartVelocity(part);
    EXPECT_FLOAT_EQ(push.x, 1.0f) << "a contact at the car itself pushes along x";
    EXPECT_FLOAT_EQ(push.y, 0.0f);
    // Lets the push move the part for a few frames, so that a bad direction would also show up in
    // its position.
    runFrames(5);
    EXPECT_FALSE(std::isnan(part->getPositionX()) || std::isnan(part->getPositionY()));
}

TEST_F(ContactsTest, ALethalPartEndsTheRunAndAfterItOnlyBulletsHit) {
    float speed = car()->getCurrentSpeed();
    LevelSprite* part = partInPlay(run->bombs_);
    touch(part, boat());
    EXPECT_TRUE(run->isGameOver());
    EXPECT_FALSE(run->isLevelCompleted());
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), speed * 0.5f);
    EXPECT_FALSE(part->isVisible());

    touch(boat(), coinSprite());
    EXPECT_EQ(run->getCollectedCoins(), 0) << "no coins after the end";
    BulletAsset* bullet = car()->fireBullet();
    run->flightList_.pushBack(bullet);
    // The second bomb is used because the first one's part was hidden by the crash.
    touch(dynamic_cast<LevelSprite*>(bullet->getBulletSprite()), partInPlay(run->bombs_, 1));
    EXPECT_GE(run->enemyKilledByRocket_, 1) << "a bullet still kills";
}

TEST_F(ContactsTest, UnderTurboTheCarPassesEnemiesButStillCollectsCoins) {
    car()->enableTurbo();
    // The same touch ends the run when no turbo is on, so it is the turbo that keeps the car going
    // here.
    touch(boat(), partInPlay(run->bombs_));
    EXPECT_FALSE(run->isGameOver());
    touch(boat(), coinSprite());
    EXPECT_EQ(run->getCollectedCoins(), 1);
}

TEST_F(ContactsTest, TwoBoatsOrAPartnerThatIsNoEnemyAreIgnored) {
    // Looks for a sprite among the driver's direct children that carries the car's own "Boat" tag;
    // the last match is kept. Without one, the contact of two boats is left out and only the
    // bullet is tried.
    LevelSprite* head = nullptr;
    for (engine::Node* node : car()->getDriverAsset()->getChildren()) {
        auto* sprite = dynamic_cast<LevelSprite*>(node);
        if (sprite && sprite->containsTag("Boat")) head = sprite;
    }
    if (head) touch(boat(), head);
    // This bullet is taken from the car's pool without being fired.
    touch(boat(), dynamic_cast<LevelSprite*>(car()->getBullets().at(0)->getBulletSprite()));
    EXPECT_FALSE(run->isGameOver());
    EXPECT_EQ(run->getCollectedCoins(), 0);
    EXPECT_THAT(traced({"play.hit"}), SizeIs(0));
}

} // namespace
} // namespace play_rules_testing
