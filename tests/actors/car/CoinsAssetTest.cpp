/*
 * Checks the life of coin patterns, the gold box and the stage marker on the gallery world set up
 * by the fixture. The objects load parked; setActive(true) brings them into play and, for a coin
 * pattern, also undoes what the last run did to its coins. Coin tests follow that cycle: activate,
 * place, give a car position, then call update or startAnimate and look at the children. Animation
 * is checked by the name of the active animation, while the marker's bob needs real frames from
 * the running director.
 */
#include "tests/actors/car/CarFixture.h"

#include "actors/ActorParts.h"
#include "actors/CoinsAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "level/LevelNodeProtocol.h"
#include "level/animation/LevelAnimation.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using ::testing::ElementsAre;

// Gives an empty string when no animation is active, so a check against a name fails with a
// readable message. The node has to implement LevelNodeAnimationProtocol, because the result of
// the cast is used at once.
std::string activeAnimationName(engine::Node* node) {
    LevelAnimation* animation = dynamic_cast<LevelNodeAnimationProtocol*>(node)->getActiveAnimation();
    return animation ? animation->name() : "";
}

class CoinsAssetTest : public CarFixture {
protected:
    // "Coin_1" is a line of six coins, 40 points apart from its origin.
    CoinsAsset* line() {
        // A failed load is passed on as null instead of being placed, which leaves it to the
        // calling test's ASSERT_NE to report it.
        CoinsAsset* coins = CoinsAsset::createWithName("Coin_1", "Coin_1.lvasset", world);
        if (coins) coins->setPosition(engine::Vec2(300, 300));
        return coins;
    }
    static engine::Node* coin(CoinsAsset* coins, int index) { return coins->getChildren().at(index); }
};

TEST_F(CoinsAssetTest, EveryPatternLoadsParkedWithItsCoinsTaggedAndRecorded) {
    // Two prefixes times six numbers gives twelve files, from Coin_1 to Bonus_Coin_6, all loaded
    // into the same world.
    for (const char* prefix : {"Coin_", "Bonus_Coin_"}) {
        for (int number = 1; number <= 6; ++number) {
            const std::string name = prefix + std::to_string(number);
            CoinsAsset* coins = CoinsAsset::createWithName(name, name + ".lvasset", world);
            ASSERT_NE(coins, nullptr) << name;
            EXPECT_FALSE(coins->isActive());
            EXPECT_FALSE(coins->isVisible());
            EXPECT_EQ(coins->getPosition(), engine::Vec2(1000, 1000));
            // There is one recorded position per child, in child order. The reactivation test
            // relies on this when it compares coin i with entry i.
            ASSERT_EQ(coins->getCoinPositions().size(), coins->getChildrenCount());
            for (engine::Node* c : coins->getChildren()) {
                EXPECT_EQ(dynamic_cast<LevelNodeProtocol*>(c)->getTags(), std::vector<std::string>{"Coin"});
                // A parked coin keeps its body but has it disabled, which is why presence and
                // activity are checked separately.
                EXPECT_TRUE(hasBody(c));
                EXPECT_FALSE(bodyOn(c));
            }
        }
    }
    // ElementsAre asks for exactly one error line, so a load that fails twice over or reports
    // nothing breaks the test too.
    EXPECT_THAT(errorLinesOf([&] { EXPECT_EQ(CoinsAsset::createWithName("Coin_9", "Coin_9.lvasset", world), nullptr); }),
                ElementsAre(::testing::HasSubstr("Coin_9.lvasset")));
}

TEST_F(CoinsAssetTest, AReactivatedPatternShowsEveryCoinIdleAtItsPlaceWithItsBody) {
    CoinsAsset* coins = line();
    ASSERT_NE(coins, nullptr);
    coins->setActive(true);
    coins->setPosition(engine::Vec2(300, 300));
    // The contact handler collects coin 2; the magnet has pulled coin 1.
    coin(coins, 2)->setVisible(false);
    // Hiding the sprite and disabling the body are done by hand here, leaving coin 2 as a
    // collected coin. Activation has to undo both, or the coin would come back invisible or
    // impossible to touch.
    setPartBodyActive(coin(coins, 2), false);
    coin(coins, 1)->setPosition(engine::Vec2(-70, 12));
    coins->startAnimate();
    EXPECT_TRUE(coins->wasAnimated());
    coins->setActive(false);
    EXPECT_FALSE(bodyOn(coin(coins, 0)));
    coins->setActive(true);
    // Activation clears the flag that startAnimate set, so the pattern can be animated again on
    // its next appearance.
    EXPECT_FALSE(coins->wasAnimated());
    for (std::size_t i = 0; i < coins->getChildrenCount(); ++i) {
        engine::Node* c = coin(coins, int(i));
        EXPECT_TRUE(c->isVisible()) << i;
        EXPECT_TRUE(bodyOn(c)) << i;
        // Coin 1 was moved to (-70, 12) above; it must return to its recorded place, not stay
        // where the magnet left it.
        EXPECT_EQ(c->getPosition(), coins->getCoinPositions()[i]) << i;
        EXPECT_EQ(activeAnimationName(c), "idle") << i;
    }
}

TEST_F(CoinsAssetTest, TheMagnetPullsCoinsNearTheCarFasterFromBehindThanFromAhead) {
    CoinsAsset* coins = line();
    ASSERT_NE(coins, nullptr);
    coins->setActive(true);
    coins->setPosition(engine::Vec2(300, 300));
    struct Case {
        float carFromCoin;  // the car's x less the coin's, on the coins' line
        float expectedMove;  // in 0.1 s
    };
    // The expected move is speed times 0.1 s: 700 gives 70 and 1000 gives 100. A negative offset
    // puts the car at a smaller x than the coin, so the coin moves in the negative direction. In
    // the last row the 70 step carries the coin 60 beyond a car only 10 away, since the step is
    // not cut short at the point.
    const std::vector<Case> cases = {
        {-590, -70},  // 590 in front of the car: toward it at 700
        {-600, 0},    // 600 away: out of reach
        {190, 0},     // 190 behind: too far behind
        {100, 100},   // 100 behind: toward it at 1000
        {-10, -70},   // 10 in front: 700 all the same, past the point
    };
    for (const Case& c : cases) {
        coins->setActive(true);
        coins->setPosition(engine::Vec2(300, 300));
        // Read after the activation, so each case measures its move from the coin's current place
        // and not from where the previous case left it.
        const engine::Vec2 start = coin(coins, 1)->getPosition();
        // The car's position goes in as world coordinates and, once the magnet is on, reads back
        // in the pattern's own space. That is why the offset is added in pattern space first and
        // then converted.
        coins->setCarAssetPosition(coins->convertToWorldSpace(start + engine::Vec2(c.carFromCoin, 0)));
        ASSERT_TRUE(coins->isMagnetized());
        coins->update(0.1f);
        const engine::Vec2 moved = coin(coins, 1)->getPosition();
        EXPECT_FALSE(std::isnan(moved.x) || std::isnan(moved.y)) << c.carFromCoin;
        EXPECT_NEAR(moved.x - start.x, c.expectedMove, 0.05f) << "car at " << c.carFromCoin << " from the coin";
        EXPECT_NEAR(moved.y, start.y, 0.05f);
    }
    // A coin exactly on the point has no direction and stays.
    coins->setActive(true);
    coins->setCarAssetPosition(coins->convertToWorldSpace(engine::Vec2(-100, 20)));
    // The returned point is already in the coins' space and can be given to a coin directly. The
    // distance is now zero, and dividing by it would give NaN, which the equality check would
    // catch because NaN equals nothing.
    coin(coins, 0)->setPosition(coins->getCarAssetPosition());
    coins->update(0.1f);
    EXPECT_EQ(coin(coins, 0)->getPosition(), coins->getCarAssetPosition());

    coins->setActive(true);
    coins->setCarAssetPosition(engine::Vec2(250, 0));
    EXPECT_FALSE(coins->isMagnetized());
    EXPECT_EQ(coins->getCarAssetPosition(), engine::Vec2(250, 0)) << "kept as given, not converted";
    coins->update(0.1f);
    // With the magnet off, update leaves the coin where the activation put it.
    EXPECT_EQ(coin(coins, 0)->getPosition(), coins->getCoinPositions()[0]);
}

TEST_F(CoinsAssetTest, TheNearCarAnimationPlaysOnlyWithoutAMagnetPoint) {
    CoinsAsset* coins = line();
    ASSERT_NE(coins, nullptr);
    coins->setActive(true);
    coins->startAnimate();
    EXPECT_EQ(activeAnimationName(coin(coins, 3)), "anim");
    coins->setActive(true);
    coins->setCarAssetPosition(coins->convertToWorldSpace(engine::Vec2(-100, 20)));
    coins->startAnimate();
    // The flag is set even though the magnet kept the animation from playing, so wasAnimated tells
    // that the call was made, not that anything moved.
    EXPECT_TRUE(coins->wasAnimated());
    EXPECT_EQ(activeAnimationName(coin(coins, 3)), "idle");
}

TEST_F(CoinsAssetTest, TheGoldBoxOpensThenPlaysItsCoinsAndHidesThem) {
    GoldBoxAsset* box = GoldBoxAsset::createWithName("GoldBoxAsset", "GoldBoxAsset.lvasset", world);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isActive());
    EXPECT_FALSE(box->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box->getBoxCoin(i)->isVisible());
    box->setActive(true);
    EXPECT_TRUE(box->isVisible());
    // The steps run in the order of play: opening animates the box and its glow, startCoinAnim
    // then shows the three coins, and stopCoinAnim hides them again.
    box->openBoxAnim();
    EXPECT_EQ(activeAnimationName(box->getBox()), "gold-box-open");
    EXPECT_EQ(activeAnimationName(box->getGlow()), "gold-box-opacity");
    box->startCoinAnim();
    EXPECT_EQ(activeAnimationName(box->getBoxCoin(0)), "gold-box-coin");
    EXPECT_EQ(activeAnimationName(box->getBoxCoin(1)), "gold-box-coin2");
    EXPECT_EQ(activeAnimationName(box->getBoxCoin(2)), "gold-box-coin2");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(box->getBoxCoin(i)->isVisible());
    box->stopCoinAnim();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box->getBoxCoin(i)->isVisible());

    // The stage marker's file has no "gold-box" part, so creation must give null and name the part
    // in the log. Contains allows further error lines beside that one.
    EXPECT_THAT(errorLinesOf([&] {
                    EXPECT_EQ(GoldBoxAsset::createWithName("Box", "StageCompleteAsset.lvasset", world), nullptr);
                }),
                ::testing::Contains(::testing::HasSubstr("\"gold-box\"")));
}

TEST_F(CoinsAssetTest, TheStageMarkerAnimatesAndBobsItsUnlockItemOncePerActivation) {
    StageCompleteAsset* marker =
        StageCompleteAsset::createWithName("StageCompleteAsset", "StageCompleteAsset.lvasset", world);
    ASSERT_NE(marker, nullptr);
    // A gold box loaded as a plain LevelAsset serves as the item. It is a child of the marker, so
    // its -8 is measured in the marker's space and is the height the bob starts from and returns
    // to.
    LevelAsset* item = LevelAsset::createWithName("Item", "GoldBoxAsset.lvasset", marker);
    ASSERT_NE(item, nullptr);
    item->setPosition(engine::Vec2(0, -8));
    marker->setUnlockItem(item);
    // The second activation must not add a bob to one left from the first. Two together would move
    // the item 16 down to -24, where a single one reaches -16.
    marker->setActive(true);
    marker->setActive(false);
    marker->setActive(true);
    EXPECT_EQ(activeAnimationName(marker->getStageSprite(0)), "StageCompleteAnim1");
    EXPECT_EQ(activeAnimationName(marker->getStageSprite(1)), "StageCompleteAnim2");
    runFrames(31);  // half a second from the frame that starts it: 8 points down
    EXPECT_NEAR(item->getPosition().y, -16.0f, 0.5f) << "one bob, not two stacked";
    // Another half second brings the item back up the same 8 points, from -16 to -8.
    runFrames(30);
    EXPECT_NEAR(item->getPosition().y, -8.0f, 0.5f);
    marker->startFadeAnim();
    EXPECT_EQ(activeAnimationName(marker->getStageSprite(0)), "StageComleteFadeAnim");
    EXPECT_EQ(activeAnimationName(marker->getStageSprite(1)), "StageComleteFadeAnim2");
}

} // namespace
