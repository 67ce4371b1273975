/*
 * Exercises the eye fish, whose two holders carry a beam between them, and the flower with its
 * seven-piece shot. The eye fish cases set degree, distance and orientation, then check the
 * layout, the suction's pull and the events that darken the beam until the next activation. The
 * flower cases check that a hit parks it at once and that the shot's pieces stop animating when
 * thrown or captured. Enemies are built in the gallery's game world and mostly stepped by calling
 * update directly, so a pull can be checked after exactly one frame.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"

#include "app/GameRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace actors::testing {
namespace {

class EyeFishTest : public EnemyFixture {
protected:
    // Spawned as the play scene does: active, distance, orientation, place.
    EyeFish* spawn(float distance, int orientation, const engine::Vec2& at = engine::Vec2(400, 300)) {
        // activeAt has already recorded the failure when it returns null, so the null is simply
        // passed on.
        EyeFish* fish = activeAt<EyeFish>("EyeAsset", at);
        if (!fish) return nullptr;
        fish->setDistance(distance);
        fish->setOrientation(orientation);
        return fish;
    }
    static bool beamLive(EyeFish* fish) {
        // The beam counts as live only when it is both shown and able to touch something; a case
        // that hides the beam itself must look at the body alone.
        return fish->getElectricitySprite()->isVisible() && bodyOn(fish->getElectricitySprite());
    }
};

class FlowerTest : public EnemyFixture {};

TEST_F(EyeFishTest, SpawnShowsEyesAndBeamHomingShotsAimAtTheHoldersOnly) {
    EyeFish* fish = make<EyeFish>("EyeAsset");
    ASSERT_NE(fish, nullptr);
    EXPECT_FLOAT_EQ(fish->getMinMagnetizeScale(), 0.8f);
    EXPECT_FALSE(bodyOn(fish->getUnderEye1()));
    // The two targets are the holders: the beam has a body but must not be among them.
    ASSERT_EQ(fish->getTargets().size(), 2u);
    for (LevelSprite* target : fish->getTargets()) EXPECT_NE(target, fish->getElectricitySprite());
    fish->setActive(true);
    EXPECT_TRUE(fish->getEye1()->isVisible() && fish->getEye2()->isVisible());
    EXPECT_TRUE(beamLive(fish));
    EXPECT_TRUE(bodyOn(fish->getUnderEye1()) && bodyOn(fish->getUnderEye2()));
    fish->setPositionOnGame(123);
    EXPECT_EQ(fish->getPositionOnGame(), 123);
}

TEST_F(EyeFishTest, DistanceAndDegreeLayOutHoldersAndBeam) {
    struct Case {
        float degree, distance;
        engine::Vec2 holder1, holder2;
    };
    // Half a turn is 180 degrees, so these are 50 * cos 30 = 43.3 and 50 * sin 30 = 25, the place
    // of holder 1 in the third case; holder 2 lies opposite, at (-43.3, -25).
    const float c30 = std::cos(30.0f * 3.14159265f / 180.0f) * 50.0f, s30 = std::sin(30.0f * 3.14159265f / 180.0f) * 50.0f;
    const Case cases[] = {
        {0, 100, engine::Vec2(100, 0), engine::Vec2(-100, 0)},
        {0, 0, engine::Vec2(0, 0), engine::Vec2(0, 0)},
        {30, 50, engine::Vec2(c30, s30), engine::Vec2(-c30, -s30)},
    };
    for (const Case& c : cases) {
        // Orientation 2 leaves the fish unrotated, and distance 0 is then replaced, so the layout
        // comes from the setters called below.
        EyeFish* fish = spawn(0, 2);
        fish->setDegree(c.degree);
        fish->setDistance(c.distance);
        for (auto [holder, at] : {std::pair{fish->getUnderEye1(), c.holder1}, std::pair{fish->getUnderEye2(), c.holder2}}) {
            EXPECT_NEAR(holder->getPositionX(), at.x, 1e-3) << c.degree << " " << c.distance;
            EXPECT_NEAR(holder->getPositionY(), at.y, 1e-3) << c.degree << " " << c.distance;
        }
        // Parts rotate by the negative of the degree: 30 gives -30 for holder 1 and the beam, and
        // -210 for holder 2.
        EXPECT_FLOAT_EQ(fish->getUnderEye1()->getRotation(), -c.degree);
        EXPECT_FLOAT_EQ(fish->getUnderEye2()->getRotation(), -(c.degree + 180.0f));
        LevelSprite* beam = fish->getElectricitySprite();
        EXPECT_FLOAT_EQ(beam->getRotation(), -c.degree);
        // The beam spans both holders plus 30 units: distance 100 needs a width of 230, and
        // distance 0 still leaves 30.
        EXPECT_NEAR(beam->getScaleX(), (2 * c.distance + 30) / beam->getContentSize().width, 1e-5);
    }
}

TEST_F(EyeFishTest, OrientationTurnsTheWholeFish) {
    EyeFish* fish = spawn(100, 2);
    const std::pair<int, float> fixed[] = {{1, 90}, {2, 0}, {3, 45}, {4, 135}};
    for (auto [orientation, degrees] : fixed) {
        fish->setOrientation(orientation);
        EXPECT_FLOAT_EQ(fish->getRotation(), degrees) << orientation;
    }
    fish->setOrientation(3);
    // An orientation without a meaning of its own keeps the last rotation, here the 45 degrees of
    // orientation 3.
    fish->setOrientation(7);
    EXPECT_FLOAT_EQ(fish->getRotation(), 45.0f);
    // Orientation 0 takes a random whole number of degrees below 180. A second stream with the
    // same seed predicts it, which holds only if setOrientation uses the first word drawn after
    // seeding.
    for (long seed : {0L, 4L, 31L}) {
        engine::RandomStream reference(seed);
        GameRandom::seed(seed);
        fish->setOrientation(0);
        EXPECT_FLOAT_EQ(fish->getRotation(), static_cast<float>(reference.nextWord() % 180)) << seed;
    }
}

TEST_F(EyeFishTest, SuctionReachesThreeHundredInSceneSpaceAndDarkensTheBeam) {
    struct Case {
        const char* what;
        int orientation;
        float pointLeftOfHolder;  // the point lies this far left of holder 1, in the scene
        bool captured;
        float scale;
    };
    // The scales agree with distance / 150 held between 0.8 and 1: 250 gives 1.67, so 1; 15 gives
    // 0.1, so 0.8; 120 gives exactly 0.8.
    const Case cases[] = {
        {"250 to the right: captured, unlike the base", 2, 250, true, 1.0f},
        {"15 away: never below 0.8", 2, 15, true, 0.8f},
        {"turned a quarter: the pull turns with it", 1, 120, true, 0.8f},
        {"310 away: out of reach", 2, 310, false, 1.0f},
    };
    for (const Case& c : cases) {
        EyeFish* fish = spawn(100, c.orientation);
        LevelSprite* holder = fish->getUnderEye1();
        // Only the first holder takes part; the hidden beam's body tells
        // whether the first capture darkened it.
        fish->getUnderEye2()->setVisible(false);
        // beamLive would be false from here on, so the checks below read the beam's body directly.
        fish->getElectricitySprite()->setVisible(false);
        LevelSprite* beam = fish->getElectricitySprite();
        const engine::Vec2 start = holder->getPosition();
        const engine::Vec2 inScene = fish->convertToWorldSpace(start);
        // The offset is taken in scene space, after the fish's rotation, so the distance to the
        // holder is the same for every orientation.
        const engine::Vec2 point = inScene - engine::Vec2(c.pointLeftOfHolder, 0);
        fish->setMagnetizePoint(point);
        // This kind keeps the point in scene space as given; the base converts it to the enemy's
        // own space.
        EXPECT_EQ(fish->getMagnetizePoint(), point);
        fish->update(kDt);
        EXPECT_EQ(holder->wasMagnetized(), c.captured) << c.what;
        if (!c.captured) {
            EXPECT_EQ(holder->getPosition(), start) << c.what;
            EXPECT_TRUE(bodyOn(beam)) << c.what;
            continue;
        }
        EXPECT_FALSE(bodyOn(beam)) << c.what;
        EXPECT_FLOAT_EQ(holder->getScaleX(), c.scale) << c.what;
        // The unit direction (-1, 0) turned by the fish's rotation with pi as 3.14.
        const float r = fish->getRotation() * 3.14f / 180.0f;
        // With orientation 1, r is 1.57 rather than a true quarter turn, so the holder moves by
        // about -0.0066 in x and -21.67 in y. A more exact pi would give 0 in x, which is outside
        // the tolerance.
        EXPECT_NEAR(holder->getPositionX() - start.x, -std::cos(r) * 500.0f * kDt, 1e-3) << c.what;
        EXPECT_NEAR(holder->getPositionY() - start.y, -std::sin(r) * 1300.0f * kDt, 1e-3) << c.what;
    }
}

TEST_F(EyeFishTest, PartAtTheSuctionPointStaysWhereItIs) {
    EyeFish* fish = spawn(100, 3);
    LevelSprite* holder = fish->getUnderEye1();
    // Marking the holder as captured makes the pull apply to it at distance zero, where dividing
    // the direction by its length would give NaN.
    holder->setMagnetize(true);
    const engine::Vec2 start = holder->getPosition();
    fish->setMagnetizePoint(fish->convertToWorldSpace(start));
    step(fish, 3);
    EXPECT_FALSE(std::isnan(holder->getPositionX()) || std::isnan(holder->getPositionY()));
    EXPECT_NEAR(holder->getPositionX(), start.x, 1e-3);
    EXPECT_NEAR(holder->getPositionY(), start.y, 1e-3);
}

TEST_F(EyeFishTest, AnyHitThrowBurstOrPreBustDarkensTheBeamForTheActivation) {
    using Blow = void (*)(EyeFish&);
    // Each blow reaches the fish by another route, and two of them touch just one holder; the beam
    // must go dark all the same.
    const std::pair<const char*, Blow> blows[] = {
        {"hit", [](EyeFish& f) { EXPECT_EQ(f.explosionChild(f.getUnderEye2()), 1); }},
        {"thrown", [](EyeFish& f) { f.throwChildToDirection(f.getUnderEye1(), engine::Vec2(0.6f, 0.8f)); }},
        {"burst", [](EyeFish& f) { f.killAtPos(engine::Vec2(), f.getUnderEye1(), false); }},
        {"pre-bust", [](EyeFish& f) { f.preBust(); }},
    };
    for (auto [what, blow] : blows) {
        EyeFish* fish = spawn(100, 2);
        blow(*fish);
        EXPECT_FALSE(beamLive(fish)) << what;
    }
    EyeFish* fish = spawn(100, 2);
    fish->preBust();
    EXPECT_FALSE(fish->getEye1()->isVisible() || fish->getEye2()->isVisible());
    // Parking and activating again is what brings the beam and the eyes back after a pre-bust.
    fish->setActive(false);
    fish->setActive(true);
    EXPECT_TRUE(beamLive(fish));
    EXPECT_TRUE(fish->getEye1()->isVisible());
    // The beam itself counts once; a dark holder counts no more.
    EXPECT_EQ(fish->explosionChild(fish->getElectricitySprite()), 1);
    EXPECT_EQ(fish->explosionChild(fish->getElectricitySprite()), 0);
}

TEST_F(FlowerTest, HitParksTheFlowerAtOnceAndItFiresOncePerActivation) {
    FlowerFishAsset* flower = activeAt<FlowerFishAsset>("FlowerAsset");
    ASSERT_NE(flower, nullptr);
    EXPECT_FLOAT_EQ(flower->getMinMagnetizeScale(), 0.2f);
    // Empties the sound trace, so that only what startAnimate plays is compared below.
    played();
    flower->startAnimate();
    EXPECT_TRUE(flower->wasAnimated());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/Pink_Medusa_Shot.mp3"});
    // The hit still counts as 1 although it parks the flower within the same call; the parked
    // flower then counts 0.
    EXPECT_EQ(flower->explosionChild(flower->getMainSprite()), 1);
    EXPECT_FALSE(flower->isActive());
    EXPECT_EQ(flower->getPosition(), engine::Vec2(10000, 10000));
    EXPECT_FALSE(flower->wasAnimated());
    EXPECT_EQ(flower->explosionChild(flower->getMainSprite()), 0);
}

TEST_F(FlowerTest, ShotPiecesAnimateUntilThrownOrCaptured) {
    FlowerFishChildAsset* shot = activeAt<FlowerFishChildAsset>("FlowerChildAssets");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getPieces().size(), 7u);
    for (LevelSprite* piece : shot->getPieces()) {
        EXPECT_EQ(activeAnimation(piece), "anim");
        EXPECT_TRUE(bodyOn(piece));
    }
    // Throwing one piece stops that piece's animation alone; its neighbour at index 3 keeps
    // playing.
    LevelSprite* thrown = shot->getPieces().at(2);
    shot->throwChildToDirection(thrown, engine::Vec2(0, 1));
    EXPECT_EQ(thrown->getActiveAnimation(), nullptr);
    EXPECT_EQ(activeAnimation(shot->getPieces().at(3)), "anim");
    const engine::Vec2 before = thrown->getPosition();
    shot->update(kDt);
    // One frame at 2000 units a second is about 33.3 units.
    EXPECT_NEAR(thrown->getPositionY() - before.y, 2000.0f * kDt, 1e-2);

    LevelSprite* first = shot->getPieces().at(0);
    // The point lies 10 units to the left of the first piece, near enough to capture it. Unlike a
    // throw, a capture stops the animation of all the pieces.
    shot->setMagnetizePoint(shot->convertToWorldSpace(first->getPosition() + engine::Vec2(-10, 0)));
    shot->update(kDt);
    for (LevelSprite* piece : shot->getPieces()) EXPECT_EQ(piece->getActiveAnimation(), nullptr);
    shot->setActive(false);
    shot->setActive(true);
    for (LevelSprite* piece : shot->getPieces()) {
        EXPECT_EQ(activeAnimation(piece), "anim");
        // Time 0 shows that the new activation starts the animation over instead of resuming it.
        EXPECT_FLOAT_EQ(piece->getActiveAnimation()->currentTime(), 0.0f);
    }
}

} // namespace
} // namespace actors::testing
