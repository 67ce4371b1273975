/*
 * Tests the enemies built around one main sprite: how they load, enter and leave play, and what
 * green fish, bombs and rockets add to that. The first test runs a table of kinds through the same
 * create, activate, deactivate cycle, with a factory template hiding the concrete class. The later
 * tests take enemies through suction, glowing, throwing or preBust and read the state after each
 * step, so the order of those calls is part of what they check.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/BombAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"

#include <gtest/gtest.h>

#include <functional>

namespace actors::testing {
namespace {

class PlainEnemiesTest : public EnemyFixture {};

struct KindCase {
    const char* name;
    std::function<MainSpriteEnemy*(const std::string&, engine::Node*)> create;
    const char* mainSprite;
    float minMagnetizeScale;
};

// The lambda captures nothing, so one instantiation per kind is enough. The asset file follows
// from the name, "Bomb" giving "Bomb.lvasset", so a table row's name must match its file even
// where the class is called something else.
template <class Kind>
std::function<MainSpriteEnemy*(const std::string&, engine::Node*)> factory() {
    return [](const std::string& name, engine::Node* parent) {
        return Kind::createWithName(name, name + ".lvasset", parent);
    };
}

TEST_F(PlainEnemiesTest, EachKindLoadsParksAndSwitchesItsBodyWithThePool) {
    const KindCase kinds[] = {
        {"GreenFish", factory<GreenFishAsset>(), "FishSprite", 0.4f},
        {"MonsterFish", factory<MonsterFish>(), "FishSprite", 0.2f},
        {"CockFish", factory<CockFishAsset>(), "FishSprite", 0.2f},
        {"OctupusAsset", factory<OctupusFish>(), "FishSprite", 0.2f},
        {"Bomb", factory<BombAsset>(), "BombSprite", 0.4f},
        {"SmallRocket", factory<RocketAsset>(), "RocketSprite", 0.4f},
    };
    for (const KindCase& kind : kinds) {
        MainSpriteEnemy* enemy = kind.create(kind.name, world);
        ASSERT_NE(enemy, nullptr) << kind.name;
        EXPECT_EQ(enemy->getMainSprite(), part(enemy, kind.mainSprite)) << kind.name;
        EXPECT_FLOAT_EQ(enemy->getMinMagnetizeScale(), kind.minMagnetizeScale) << kind.name;
        // A freshly created enemy waits at this far-off parking place with its body off until
        // setActive(true).
        EXPECT_EQ(enemy->getPosition(), engine::Vec2(10000, 10000)) << kind.name;
        EXPECT_FALSE(bodyOn(enemy->getMainSprite())) << kind.name;
        enemy->setActive(true);
        EXPECT_TRUE(enemy->isVisible()) << kind.name;
        EXPECT_TRUE(bodyOn(enemy->getMainSprite())) << kind.name;
        enemy->setActive(false);
        EXPECT_FALSE(bodyOn(enemy->getMainSprite())) << kind.name;
    }
}

TEST_F(PlainEnemiesTest, KindWithoutItsMainSpriteIsSkipped) {
    ::testing::internal::CaptureStderr();
    // Each kind is given another kind's asset, which loads but lacks the sprite this kind looks up
    // by name. The result must be null plus an error line naming the missing part.
    EXPECT_EQ(BombAsset::createWithName("Bomb", "GreenFish.lvasset", world), nullptr);
    EXPECT_EQ(RocketAsset::createWithName("Rocket", "Bomb.lvasset", world), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("has no part \"BombSprite\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("has no part \"RocketSprite\""), std::string::npos) << errors;
}

TEST_F(PlainEnemiesTest, SuctionShrinksEachKindToItsOwnMinimum) {
    for (auto [name, minimum] : {std::pair<const char*, float>{"GreenFish", 0.4f}, {"CockFish", 0.2f}}) {
        // The two branches yield unrelated pointer types, so one is cast to the shared base to
        // give the conditional a common type.
        MainSpriteEnemy* enemy = std::string(name) == "GreenFish"
                                     ? static_cast<MainSpriteEnemy*>(activeAt<GreenFishAsset>(name))
                                     : activeAt<CockFishAsset>(name);
        LevelSprite* fish = enemy->getMainSprite();
        // The suction point lies 3 left and 4 below the sprite, a distance of 5, and is converted
        // to world space. That is near enough for a single update to bring the scale down to the
        // kind's minimum.
        enemy->setMagnetizePoint(enemy->convertToWorldSpace(fish->getPosition() + engine::Vec2(-3, -4)));
        enemy->update(kDt);
        EXPECT_FLOAT_EQ(fish->getScaleX(), minimum) << name;
    }
}

TEST_F(PlainEnemiesTest, GreenFishGlowsWithItsSoundUnlessSuctionHoldsIt) {
    GreenFishAsset* fish = activeAt<GreenFishAsset>("GreenFish");
    // Reading played() also empties it, so this call discards sounds from activation and the later
    // checks see only what glowUp adds.
    played();
    fish->setMagnetizePoint(engine::Vec2(400, 300));
    fish->glowUp();
    EXPECT_FALSE(fish->isGlowedUp());
    EXPECT_TRUE(played().empty());
    EXPECT_NE(activeAnimation(fish->getFishSprite()), "GlowUp");

    // A zero point means no suction, which is how the hold is released here.
    fish->setMagnetizePoint(engine::Vec2(0, 0));
    fish->glowUp();
    EXPECT_TRUE(fish->isGlowedUp());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/FatFish_2.mp3"});
    EXPECT_EQ(activeAnimation(fish->getFishSprite()), "GlowUp");
    runFrames(3);
    fish->glowUp();  // not guarded: sound and animation again, from the start
    EXPECT_EQ(played().size(), 1u);
    // Three frames have run since the first glow, so a time of zero shows that the animation was
    // restarted and not left running.
    EXPECT_FLOAT_EQ(fish->getFishSprite()->getActiveAnimation()->currentTime(), 0.0f);

    fish->setActive(false);
    EXPECT_FALSE(fish->isGlowedUp());
    fish->setActive(true);
    fish->glowUp();
    EXPECT_TRUE(fish->isGlowedUp());
}

TEST_F(PlainEnemiesTest, BombLightsShineInPlayAndGoOutOnEveryPreBust) {
    BombAsset* bomb = make<BombAsset>("Bomb");
    // Without this count the loops below would pass on an empty list.
    ASSERT_EQ(bomb->getLights().size(), 2u);
    bomb->setActive(true);
    for (engine::Node* light : bomb->getLights()) EXPECT_TRUE(light->isVisible());
    bomb->preBust();
    for (engine::Node* light : bomb->getLights()) EXPECT_FALSE(light->isVisible());
    // The lights are relit by hand so that the second preBust has something to put out; otherwise
    // the next check would hold without it.
    for (engine::Node* light : bomb->getLights()) light->setVisible(true);
    bomb->preBust();  // the base's part ran already; the lights go out again
    for (engine::Node* light : bomb->getLights()) EXPECT_FALSE(light->isVisible());
    bomb->setActive(false);
    bomb->setActive(true);
    for (engine::Node* light : bomb->getLights()) EXPECT_TRUE(light->isVisible());
}

TEST_F(PlainEnemiesTest, RocketSmokesOnlyWhileActiveAndNotKnockedOrBusted) {
    RocketAsset* rocket = make<RocketAsset>("SmallRocket");
    engine::Node* smoke = rocket->getSmokeSprite();
    EXPECT_FALSE(smoke->isVisible());
    rocket->setActive(true);
    EXPECT_TRUE(smoke->isVisible());
    LevelSprite* body = rocket->getMainSprite();
    const engine::Vec2 start = body->getPosition();
    rocket->throwChildToDirection(body, engine::Vec2(0, 1));
    EXPECT_FALSE(smoke->isVisible());
    step(rocket, 2);
    // Thrown straight up, the body covers speed times time: 2000 points per second over two steps
    // of kDt.
    EXPECT_NEAR(body->getPositionY() - start.y, 2000.0f * 2 * kDt, 1e-2);
    // Going out of play and back clears the knocked state, so the smoke returns and preBust is
    // then tested on a smoking rocket.
    rocket->setActive(false);
    rocket->setActive(true);
    EXPECT_TRUE(smoke->isVisible());
    rocket->preBust();
    EXPECT_FALSE(smoke->isVisible());
}

} // namespace
} // namespace actors::testing
