/*
 * Tests two electric enemies: a fish that lights one of its three sparks every 1.25 s, and a ring
 * of jellyfish with a beam between two of its members. Both take their random choices from
 * GameRandom, so the tests seed it and replay the same draws from a separate RandomStream to know
 * the outcome in advance. Time passes only through explicit update calls. Visibility and physics
 * body are checked together, because a part that is dark must not be able to hit anything either.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/AmebaFish.h"
#include "actors/BluebberAsset.h"

#include "app/GameRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace actors::testing {
namespace {

class AmebaFishTest : public EnemyFixture {};
class BluebberTest : public EnemyFixture {};

std::vector<LevelSprite*> shownSparks(const AmebaFish& fish) {
    std::vector<LevelSprite*> shown;
    for (LevelSprite* spark : fish.getSparks())
        if (spark->isVisible()) shown.push_back(spark);
    return shown;
}

// A quarter second per step, so the spark period is reached exactly.
void waitSeconds(ObstacleAsset* enemy, float seconds) {
    // A quarter second is exact in binary, so the sum does not drift: 1.25 takes five updates. A
    // time that is not a multiple of 0.25 is rounded up to the next step.
    for (float t = 0.0f; t < seconds; t += 0.25f) enemy->update(0.25f);
}

TEST_F(AmebaFishTest, SparksAreNoTargetsAndStayDarkUntilThePeriod) {
    AmebaFish* fish = activeAt<AmebaFish>("AmebaAsset");
    ASSERT_NE(fish, nullptr);
    ASSERT_EQ(fish->getTargets().size(), 1u);
    EXPECT_EQ(fish->getTargets().at(0), fish->getFishSprite());
    EXPECT_TRUE(bodyOn(fish->getFishSprite()));
    // Called to empty the list of sounds, so the check at the end sees only what was played during
    // the wait.
    played();
    // One second is four steps and stops one short of the 1.25 s period.
    waitSeconds(fish, 1.0f);
    EXPECT_TRUE(shownSparks(*fish).empty());
    for (LevelSprite* spark : fish->getSparks()) EXPECT_FALSE(bodyOn(spark));
    EXPECT_TRUE(played().empty());
}

TEST_F(AmebaFishTest, EveryPeriodTheDrawnSparkIsTheOneLive) {
    for (long seed : {0L, 1L, 2L, 99L}) {
        AmebaFish* fish = activeAt<AmebaFish>("AmebaAsset");
        engine::RandomStream reference(seed);
        // Seeding comes after the fish is made and activated, so draws made during its activation
        // cannot put the game's stream out of step with the reference.
        GameRandom::seed(seed);
        played();
        for (int period = 0; period < 3; ++period) {
            waitSeconds(fish, 1.25f);
            // One word is drawn per period and reduced to an index from 0 to 2. A further draw by
            // the fish would shift the later periods away from the reference.
            const std::size_t live = reference.nextWord() % 3;
            const std::vector<LevelSprite*> shown = shownSparks(*fish);
            ASSERT_EQ(shown.size(), 1u) << "seed " << seed;
            EXPECT_EQ(shown[0], fish->getSparks().at(live)) << "seed " << seed << " period " << period;
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bodyOn(fish->getSparks().at(i)), i == live);
        }
        EXPECT_EQ(played(), std::vector<std::string>(3, "Sounds/Electric_Fish_Spark_1.mp3"));
    }
}

TEST_F(AmebaFishTest, HitOnTheFishParksItHitOnASparkCountsNothing) {
    AmebaFish* fish = activeAt<AmebaFish>("AmebaAsset");
    waitSeconds(fish, 1.25f);
    LevelSprite* spark = shownSparks(*fish).at(0);
    // The return value is what the hit counts for. A spark gives 0 and merely goes out, while the
    // fish itself gives 1 and is parked.
    EXPECT_EQ(fish->explosionChild(spark), 0);
    EXPECT_FALSE(spark->isVisible());
    EXPECT_FALSE(bodyOn(spark));
    EXPECT_TRUE(fish->isActive());
    EXPECT_EQ(fish->explosionChild(fish->getFishSprite()), 1);
    EXPECT_FALSE(fish->isActive());
    EXPECT_EQ(fish->getPosition(), engine::Vec2(10000, 10000));
    // The fish is already parked, so a second hit in the same moment must not count again.
    EXPECT_EQ(fish->explosionChild(fish->getFishSprite()), 0);
}

TEST_F(AmebaFishTest, BustedFishStaysDarkUntilItsNextActivation) {
    using Bust = void (*)(AmebaFish&);
    // The two ways of busting the fish without parking it. The lambdas capture nothing and so
    // convert to plain function pointers.
    const Bust busts[] = {
        [](AmebaFish& f) { f.killAtPos(engine::Vec2(), f.getFishSprite(), true); },
        [](AmebaFish& f) { f.throwChildToDirection(f.getFishSprite(), engine::Vec2(0, 1)); },
    };
    for (Bust bust : busts) {
        AmebaFish* fish = activeAt<AmebaFish>("AmebaAsset");
        waitSeconds(fish, 1.25f);
        bust(*fish);
        EXPECT_TRUE(fish->isBusted());
        EXPECT_TRUE(shownSparks(*fish).empty());
        // Two full periods pass, enough for a spark to light if the bust had only put out the
        // current one and left the timer free to light the next.
        waitSeconds(fish, 2.5f);
        EXPECT_TRUE(shownSparks(*fish).empty());
        fish->setActive(false);
        fish->setActive(true);
        EXPECT_FALSE(fish->isBusted());
        waitSeconds(fish, 1.25f);
        EXPECT_EQ(shownSparks(*fish).size(), 1u);
    }
}

TEST_F(AmebaFishTest, SuctionAndPreBustHoldTheSparks) {
    AmebaFish* fish = activeAt<AmebaFish>("AmebaAsset", engine::Vec2(400, 300));
    fish->setMagnetizePoint(engine::Vec2(100, 300));  // far left: nothing is pulled
    waitSeconds(fish, 2.5f);
    EXPECT_TRUE(shownSparks(*fish).empty());
    // A zero vector ends the suction, after which one period is enough to light a spark again.
    fish->setMagnetizePoint(engine::Vec2());
    waitSeconds(fish, 1.25f);
    ASSERT_EQ(shownSparks(*fish).size(), 1u);
    fish->preBust();
    EXPECT_TRUE(shownSparks(*fish).empty());
    EXPECT_FALSE(fish->isBusted());
    waitSeconds(fish, 2.5f);  // died: the timer runs but nothing lights
    EXPECT_TRUE(shownSparks(*fish).empty());
}

// The layout's draws, in their order, from a stream seeded alike.
struct ExpectedLayout {
    // Takes six words, one per statement, and their order is part of what is tested: swapping two
    // lines would give each value the other's word. The ranges are 2 to 4 jellyfish, a start angle
    // of 0 to 89 and a radius of 100 to 169.
    explicit ExpectedLayout(long seed) {
        engine::RandomStream r(seed);
        used = 2 + r.nextWord() % 3;
        growing = (r.nextWord() & 1u) == 1u;
        startAngle = static_cast<float>(r.nextWord() % 90);
        baseRadius = static_cast<float>(100 + r.nextWord() % 70);
        p = r.nextWord() % used;
        q = r.nextWord() % used;
        // When both ends fall on the same member, the second moves to the next, wrapping at the
        // end: with 3 in use, 1 and 1 become 1 and 2, while 2 and 2 become 2 and 0. At least two
        // are in use, so the ends always differ.
        if (q == p) q = p + 1 == used ? 0 : p + 1;
    }
    unsigned used;
    bool growing;
    float startAngle;
    float baseRadius;
    unsigned p, q;
};

// Angles start at the positive x axis and turn toward positive y, so 90 degrees at radius 100
// gives about (0, 100).
engine::Vec2 onRing(float degrees, float radius) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return engine::Vec2(std::cos(a) * radius, std::sin(a) * radius);
}

TEST_F(BluebberTest, EachActivationDrawsItsLayoutFromTheGameStream) {
    BluebberAsset* group = make<BluebberAsset>("Meduza");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->getMinMagnetizeScale(), 0.4f);
    for (long seed : {0L, 1L, 2L, 3L, 4L, 5L, 77L}) {
        const ExpectedLayout expected(seed);
        GameRandom::seed(seed);
        // One group serves all seeds. It is switched off at the end of each pass, so that this
        // call is a real activation and draws a new layout.
        group->setActive(true);
        ASSERT_EQ(group->getUsedJellyfish().size(), expected.used) << "seed " << seed;
        for (std::size_t i = 0; i < 4; ++i) {
            LevelSprite* member = group->getJellyfish().at(i);
            EXPECT_EQ(member->isVisible(), i < expected.used) << "seed " << seed << " member " << i;
            if (i < expected.used) {
                EXPECT_TRUE(bodyOn(member));
            }
            // All four members get a place a quarter turn apart, even those that stay hidden: a
            // start angle of 30 puts them at 30, 120, 210 and 300.
            const engine::Vec2 at = onRing(expected.startAngle + 90.0f * i, expected.baseRadius);
            EXPECT_NEAR(member->getPositionX(), at.x, 1e-3);
            EXPECT_NEAR(member->getPositionY(), at.y, 1e-3);
        }
        EXPECT_EQ(group->isGrowing(), expected.growing);
        // The group reports its start angle one full turn higher, 390 for a draw of 30, which is
        // the same place on the ring.
        EXPECT_FLOAT_EQ(group->getStartAngle(), expected.startAngle + 360.0f);
        EXPECT_FLOAT_EQ(group->getAngleStep(), 90.0f);
        EXPECT_FLOAT_EQ(group->getBaseRadius(), expected.baseRadius);
        EXPECT_FLOAT_EQ(group->getRadius(), expected.baseRadius);
        EXPECT_EQ(group->getLightEndA(), group->getUsedJellyfish().at(expected.p));
        EXPECT_EQ(group->getLightEndB(), group->getUsedJellyfish().at(expected.q));
        EXPECT_NE(group->getLightEndA(), group->getLightEndB());

        const engine::Vec2 a = group->getLightEndA()->getPosition();
        const engine::Vec2 b = group->getLightEndB()->getPosition();
        LevelSprite* beam = group->getLightSprite();
        EXPECT_NEAR(beam->getPositionX(), (a.x + b.x) / 2, 1e-3);
        EXPECT_NEAR(beam->getPositionY(), (a.y + b.y) / 2, 1e-3);
        // The sprite's rotation runs opposite to the angle from atan2, hence the minus: with end A
        // straight above end B the angle is 90 and the beam is turned by -90.
        EXPECT_NEAR(beam->getRotation(), -std::atan2(a.y - b.y, a.x - b.x) * 180.0f / std::numbers::pi_v<float>,
                    1e-3);
        // The beam is stretched along its length to span the gap exactly: a sprite 100 wide
        // between ends 150 apart gets a scale of 1.5.
        EXPECT_NEAR(beam->getScaleX(), a.distance(b) / beam->getContentSize().width, 1e-4);
        EXPECT_FALSE(beam->isVisible());
        EXPECT_FALSE(bodyOn(beam));
        EXPECT_FALSE(group->isLightTurned());
        group->setActive(false);
    }
}

TEST_F(BluebberTest, RingBreathesFifteenPerSecondAndTurnsBackBeyondFifty) {
    BluebberAsset* group = activeAt<BluebberAsset>("Meduza");
    const float base = group->getBaseRadius();
    // The first direction is a random draw, so the expected radius has to follow it. It is read
    // before any stepping, since the ring may turn later.
    const float sign = group->isGrowing() ? 1.0f : -1.0f;
    step(group, 60);
    EXPECT_NEAR(group->getRadius(), base + sign * 15.0f, 1e-2);
    LevelSprite* first = group->getJellyfish().at(0);
    EXPECT_NEAR(first->getPosition().length(), group->getRadius(), 1e-2);
    int turns = 0;
    bool growing = group->isGrowing();
    // Twenty seconds leave room for two turns: at 15 a second the first comes after about 3.3 s
    // and the next about 6.7 s later, once the ring has crossed from one limit to the other.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        group->update(kDt);
        if (group->isGrowing() != growing) {
            ++turns;
            growing = group->isGrowing();
            // It turns in the first frame beyond the reach.
            EXPECT_NEAR(std::abs(group->getRadius() - base), 50.0f, 15.0f * kDt + 1e-3);
        }
    }
    EXPECT_GE(turns, 2);
    // A thrown jellyfish leaves the ring.
    group->throwChildToDirection(first, engine::Vec2(0, 1));
    const engine::Vec2 before = first->getPosition();
    group->update(kDt);
    // A thrown member flies at 2000 a second along the given direction. Were it still held by the
    // ring, the update would put it back on the circle.
    EXPECT_NEAR(first->getPositionY() - before.y, 2000.0f * kDt, 1e-2);
}

TEST_F(BluebberTest, BeamLightsOnceAndGoesDarkWhenAnEndIsHit) {
    BluebberAsset* group = activeAt<BluebberAsset>("Meduza");
    played();
    group->turnLight();
    EXPECT_TRUE(group->isLightTurned());
    EXPECT_TRUE(group->getLightSprite()->isVisible());
    EXPECT_TRUE(bodyOn(group->getLightSprite()));
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Medusa_01.mp3"});
    // The beam has a body but is not in the target list, so it can hurt without being something to
    // aim at.
    for (LevelSprite* target : group->getTargets()) EXPECT_NE(target, group->getLightSprite());

    EXPECT_EQ(group->explosionChild(group->getLightEndA()), 1);
    EXPECT_FALSE(group->getLightSprite()->isVisible());
    EXPECT_FALSE(bodyOn(group->getLightSprite()));
    group->turnLight();  // died
    EXPECT_FALSE(group->getLightSprite()->isVisible());
    // The list was emptied by the read above, so this proves that turning on the beam of a group
    // with a hit end makes no sound either.
    EXPECT_TRUE(played().empty());
}

TEST_F(BluebberTest, HitOnTheBeamCountsNothingAndPreBustDarkensIt) {
    BluebberAsset* group = activeAt<BluebberAsset>("Meduza");
    group->turnLight();
    EXPECT_EQ(group->explosionChild(group->getLightSprite()), 0);
    // Switching off and on clears what the previous steps left behind, so each part of the test
    // starts with a dark beam that can be lit.
    group->setActive(false);
    group->setActive(true);
    group->turnLight();
    group->preBust();
    EXPECT_FALSE(group->getLightSprite()->isVisible());
    group->setActive(false);
    group->setActive(true);
    // The order is reversed here: after preBust the beam must refuse to light at all, not just go
    // out.
    group->preBust();
    group->turnLight();
    EXPECT_FALSE(group->getLightSprite()->isVisible());
    EXPECT_FALSE(group->isLightTurned());
}

TEST_F(BluebberTest, ThrowingOrBurstingAnEndDarkensTheBeam) {
    BluebberAsset* group = activeAt<BluebberAsset>("Meduza");
    group->turnLight();
    group->killAtPos(engine::Vec2(), group->getLightEndB(), true);
    EXPECT_FALSE(group->getLightSprite()->isVisible());
    group->setActive(false);
    group->setActive(true);
    group->turnLight();
    // The throw is aimed at the beam itself this time, not at one of its ends, and must darken it
    // just the same.
    group->throwChildToDirection(group->getLightSprite(), engine::Vec2(0, -1));
    EXPECT_FALSE(group->getLightSprite()->isVisible());
}

} // namespace
} // namespace actors::testing
