/*
 * Pins down the rules enemies share: building from an asset file, parking and activation, thrown
 * parts, explosions, pre-bust, bubble bursts, kill statistics and suction. The plain monster fish
 * stands in for the base, with two variations: a copied asset that gives its fin a second body,
 * and a subclass that counts first captures. An enemy is made parked, setActive(true) arms it, and
 * setActive(false) restores its pose and sends it back to (10000, 10000). Cases that need exact
 * distances step the enemy by hand at 1/60 second, while others let the running scene update it.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/AmebaFish.h"
#include "actors/BluebberAsset.h"
#include "actors/BombAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "actors/PlainFishKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace actors::testing {
namespace {

// A plain kind that counts the suction's first captures.
class CountingFish final : public MainSpriteEnemy {
public:
    // The suction cases built on this kind expect its smallest scale to be 0.2.
    CountingFish() : MainSpriteEnemy("FishSprite", kBaseMinMagnetizeScale) {}
    static CountingFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<CountingFish>(name, assetFile, parent);
    }
    // The suction calls this when it takes hold of a fresh part, not on later frames, so the count
    // separates a first capture from a continued pull.
    void startMagnetize() override { ++captures; }
    int captures = 0;
};

class ObstacleAssetTest : public EnemyFixture {
protected:
    // The monster fish with a second body, on its fin: the base's rules for
    // an enemy of several bodies.
    MonsterFish* twoBodiedFish() {
        // assetCopy writes the fin the same nodePhysics as the fish sprite and returns the copy's
        // name, which activeAt then loads like a generated asset.
        return activeAt<MonsterFish>(assetCopy("MonsterFish", "TwoBodiedFish", "Fin", "FishSprite"));
    }
};

// The monster fish: "FishSprite" carries the kind's one body; "Fin" and "Eye" none.
TEST_F(ObstacleAssetTest, NewEnemyIsParkedWithItsPartsIndexedByTag) {
    MonsterFish* fish = make<MonsterFish>("MonsterFish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getParent(), world);
    EXPECT_EQ(fish->getPosition(), engine::Vec2(10000, 10000));
    EXPECT_FALSE(fish->isVisible());
    EXPECT_FALSE(fish->isActive());
    EXPECT_TRUE(fish->wasDied());
    // The "PreBust" sprite is in the asset too but is not one of these parts, so rules that run
    // over the parts leave it alone.
    const auto& parts = fish->getParts();
    ASSERT_EQ(parts.size(), 5u);  // FishSprite, Fin, Eye, bubbles1, bubbles2
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part's tag is its index in this list.
        EXPECT_EQ(parts.at(i)->getTag(), static_cast<int>(i));
        EXPECT_FALSE(parts.at(i)->isVisible());
    }
    ASSERT_EQ(fish->getTargets().size(), 1u);
    // Only the part with a body is a target; the fin, the eye and the bubbles are not.
    EXPECT_EQ(fish->getTargets().at(0), part(fish, "FishSprite"));
    EXPECT_FALSE(bodyOn(part(fish, "FishSprite")));
    EXPECT_EQ(fish->getBubbles1()->getColor(), engine::Color3B(135, 114, 0));
    EXPECT_EQ(fish->getBubbles2()->getColor(), engine::Color3B(255, 233, 105));
}

TEST_F(ObstacleAssetTest, MissingAssetFileOrPartFailsWithAnErrorLine) {
    // Taken before the failing calls, to show at the end that neither of them left a node in the
    // world.
    const std::size_t children = world->getChildren().size();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MonsterFish::createWithName("Nothing", "Nothing.lvasset", world), nullptr);
    // The bomb's asset has no "FishSprite": the half-built fish leaves the world.
    EXPECT_EQ(MonsterFish::createWithName("Bomb", "Bomb.lvasset", world), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("ERROR: asset Nothing.lvasset cannot be read"), std::string::npos) << errors;
    EXPECT_NE(errors.find("ERROR: asset Bomb.lvasset has no part \"FishSprite\""), std::string::npos);
    EXPECT_EQ(world->getChildren().size(), children);
}

// A one-body kind switches its main sprite's body with the pool, and no
// other: a second body in its file stays as the file made it.
TEST_F(ObstacleAssetTest, APlainKindSwitchesOnlyItsMainSpritesBody) {
    MonsterFish* fish = twoBodiedFish();
    ASSERT_NE(fish, nullptr);
    LevelSprite* fin = part(fish, "Fin");
    // Switched off by hand, so that an activation which wrongly touched the second body would turn
    // it on and show up in the loop.
    fin->getBox2dBody()->SetEnabled(false);
    // The fish is already active, so the first round also covers activating it twice in a row.
    for (bool on : {true, false, true}) {
        fish->setActive(on);
        EXPECT_EQ(bodyOn(part(fish, "FishSprite")), on);
        EXPECT_FALSE(bodyOn(fin)) << on;
    }
}

// Every kind refuses a part it needs a body on, with the same "ERROR:" line:
// nothing could touch it.
TEST_F(ObstacleAssetTest, AKindWhosePartLacksItsBodyIsRefused) {
    using Make = std::function<ObstacleAsset*(const std::string&, engine::Node*)>;
    // Wraps a kind's createWithName into one signature: the caller gives a name and a parent, and
    // the file name follows from the name. The returned pointer to the kind converts to
    // ObstacleAsset*.
    auto maker = [](auto create) -> Make {
        return [create](const std::string& name, engine::Node* parent) { return create(name, name + ".lvasset", parent); };
    };
    struct Case {
        const char* asset;
        const char* part;
        Make make;
    };
    // Kinds that need bodies on several parts can appear more than once, since the error must name
    // the very part that lacks its body.
    const Case cases[] = {
        {"MonsterFish", "FishSprite", maker(&MonsterFish::createWithName)},
        {"Bomb", "BombSprite", maker(&BombAsset::createWithName)},
        {"FlowerAsset", "FishSprite", maker(&FlowerFishAsset::createWithName)},
        {"AmebaAsset", "FishSprite", maker(&AmebaFish::createWithName)},
        {"AmebaAsset", "electircity2", maker(&AmebaFish::createWithName)},
        {"Meduza", "Bluebber_3", maker(&BluebberAsset::createWithName)},
        {"Meduza", "lighting", maker(&BluebberAsset::createWithName)},
        {"EyeAsset", "under-eye-02", maker(&EyeFish::createWithName)},
        {"EyeAsset", "eye-electricity", maker(&EyeFish::createWithName)},
        {"FlowerChildAssets", "4", maker(&FlowerFishChildAsset::createWithName)},
    };
    for (const Case& c : cases) {
        // Given no part to take a body from, assetCopy erases the part's nodePhysics. The name is
        // unique to the case, such as "Bodiless-Bomb-BombSprite", so the generated file can still
        // be loaded under its own name.
        const std::string copy = assetCopy(c.asset, std::string("Bodiless-") + c.asset + "-" + c.part, c.part);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.make(copy, world), nullptr) << c.asset << " " << c.part;
        // Ends the capture begun above. gtest allows one capture of stderr at a time, so each
        // round must close its own before the next begins.
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("ERROR: asset " + copy + ".lvasset has no body on \"" + c.part + "\""), std::string::npos)
            << errors;
        // The control: the unchanged asset loads, so the refusal above comes from the missing body
        // and not from the kind or the file.
        EXPECT_NE(c.make(c.asset, world), nullptr) << "the generated " << c.asset << " has its bodies";
    }
}

TEST_F(ObstacleAssetTest, ActivationShowsPartsAndBodiesParkingRestoresThePose) {
    MonsterFish* fish = activeAt<MonsterFish>("MonsterFish");
    LevelSprite* body = part(fish, "FishSprite");
    LevelSprite* fin = part(fish, "Fin");
    const engine::Vec2 finStart = fin->getPosition();
    const float finScale = fin->getScaleX();
    EXPECT_TRUE(fish->isVisible());
    EXPECT_FALSE(fish->wasDied());
    EXPECT_TRUE(fin->isVisible());
    EXPECT_TRUE(bodyOn(body));
    // The bubbles are parts as well, but activation leaves them hidden until a burst.
    EXPECT_FALSE(fish->getBubbles1()->isVisible());

    // Disturbs everything the pool has to put back: both flags, the velocity, and through five
    // frames of flight the position and rotation; the scale follows below.
    fin->setMagnetize(true);
    body->setTarget(true);
    fish->throwChildToDirection(fin, engine::Vec2(0.6f, 0.8f));
    step(fish, 5);
    fin->setScale(0.5f, 0.5f);
    fish->setActive(false);
    EXPECT_EQ(fish->getPosition(), engine::Vec2(10000, 10000));
    EXPECT_EQ(fin->getPosition(), finStart);
    EXPECT_FLOAT_EQ(fin->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(fin->getScaleY(), finScale);
    // The velocity has to go with the pose, or the fin would fly off again in the next activation.
    EXPECT_EQ(fish->getPartVelocity(fin), engine::Vec2());
    EXPECT_FALSE(bodyOn(body));

    fish->setActive(true);
    // The two flags are checked only after the new activation; the case does not say whether
    // parking or activation clears them.
    EXPECT_FALSE(fin->wasMagnetized());
    EXPECT_FALSE(body->wasTargeted());
}

TEST_F(ObstacleAssetTest, UpdateRunsOnlyWhileActive) {
    MonsterFish* fish = activeAt<MonsterFish>("MonsterFish");
    LevelSprite* eye = part(fish, "Eye");
    const engine::Vec2 start = eye->getPosition();
    fish->throwChildToDirection(eye, engine::Vec2(0, 1));
    // runFrames goes through the running scene, so this shows that an active enemy gets its
    // updates without step calling them.
    runFrames(3);
    EXPECT_GT(eye->getPositionY(), start.y);
    fish->setActive(false);
    runFrames(3);
    // Parking put the eye back at its start, and three more frames of the scene must not move it.
    EXPECT_EQ(eye->getPosition(), start);
}

TEST_F(ObstacleAssetTest, ThrownPartsFlyAndSpinUnlessTheirVelocityIsFlat) {
    struct Case {
        engine::Vec2 direction;
        engine::Vec2 moved;  // after 10 frames
        float turned;
    };
    // Ten frames are 1/6 second. At 2000 units a second the slanted throw moves (200, 266.7), and
    // at 220 degrees a second it turns 36.7. A throw with no vertical part neither moves nor
    // turns.
    const Case cases[] = {
        {engine::Vec2(1, 0), engine::Vec2(0, 0), 0.0f},
        {engine::Vec2(0.6f, 0.8f), engine::Vec2(0.6f, 0.8f) * (2000.0f * 10 * kDt), 220.0f * 10 * kDt},
        {engine::Vec2(0, -1), engine::Vec2(0, -2000.0f * 10 * kDt), 220.0f * 10 * kDt},
    };
    for (const Case& c : cases) {
        MonsterFish* fish = activeAt<MonsterFish>("MonsterFish");
        LevelSprite* fin = part(fish, "Fin");
        const engine::Vec2 start = fin->getPosition();
        fish->throwChildToDirection(fin, c.direction);
        step(fish, 10);
        EXPECT_NEAR(fin->getPositionX() - start.x, c.moved.x, 1e-2) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(fin->getPositionY() - start.y, c.moved.y, 1e-2);
        EXPECT_NEAR(fin->getRotation(), c.turned, 1e-3);
    }
}

TEST_F(ObstacleAssetTest, AfterAParkingPartsStayUntilOneIsThrownAgain) {
    MonsterFish* fish = activeAt<MonsterFish>("MonsterFish");
    LevelSprite* fin = part(fish, "Fin");
    LevelSprite* eye = part(fish, "Eye");
    const engine::Vec2 finStart = fin->getPosition();
    const engine::Vec2 eyeStart = eye->getPosition();
    fish->throwChildToDirection(fin, engine::Vec2(0, 1));
    step(fish, 3);
    fish->setActive(false);
    // The fin was in flight when parked; after this activation its old throw must have no effect.
    fish->setActive(true);
    step(fish, 3);
    EXPECT_EQ(fin->getPosition(), finStart);

    // Throwing the eye sets the flight going again, but for the eye alone: -2000 * 3 / 60 = -100
    // units, while the fin stays.
    fish->throwChildToDirection(eye, engine::Vec2(0, -1));
    step(fish, 3);
    EXPECT_EQ(fin->getPosition(), finStart);
    EXPECT_NEAR(eye->getPositionY() - eyeStart.y, -2000.0f * 3 * kDt, 1e-2);
}
TEST_F(ObstacleAssetTest, ExplosionCountsVisiblePartsWithBodiesStrictlyInsideTheRadius) {
    MonsterFish* fish = twoBodiedFish();
    LevelSprite* body = part(fish, "FishSprite");
    LevelSprite* fin = part(fish, "Fin");
    // The burst point is given in the enemy's own space, the same space as the positions of its
    // parts.
    const engine::Vec2 at = body->getPosition();
    // The distance as the burst measures it, in double precision.
    const double dx = static_cast<double>(fin->getPositionX()) - at.x;
    const double dy = static_cast<double>(fin->getPositionY()) - at.y;
    const double finDistance = std::sqrt(dx * dx + dy * dy);
    // With radius 0 even the fish sprite, at distance 0 from the point, is not strictly inside.
    EXPECT_EQ(fish->startExplosionAtPoint(at, 0.0, nullptr), 0);
    // Exactly at the radius is outside.
    EXPECT_EQ(fish->startExplosionAtPoint(at, finDistance, body), 0);
    // Bursts that hit nothing leave the enemy alive.
    EXPECT_FALSE(fish->wasDied());
    // The bodiless eye is never counted; the skipped part neither.
    EXPECT_EQ(fish->startExplosionAtPoint(at, 1000.0, body), 1);
    EXPECT_FALSE(fin->isVisible());
    EXPECT_FALSE(bodyOn(fin));
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(part(fish, "Eye")->isVisible());
    EXPECT_TRUE(fish->wasDied());
    // The fin is hidden by now, so the one part counted is the fish sprite, no longer skipped. The
    // enemy being dead does not stop the count.
    EXPECT_EQ(fish->startExplosionAtPoint(at, 1000.0, nullptr), 1);
}

TEST_F(ObstacleAssetTest, PartAlreadyHiddenOrWithItsBodyOffCountsNoMore) {
    MonsterFish* fish = twoBodiedFish();
    LevelSprite* fin = part(fish, "Fin");
    EXPECT_EQ(fish->explosionChild(fin), 1);
    EXPECT_EQ(fish->explosionChild(fin), 0);
    LevelSprite* body = part(fish, "FishSprite");
    // The sprite is still visible here, so the disabled body alone must bring the count to 0.
    body->getBox2dBody()->SetEnabled(false);
    EXPECT_EQ(fish->explosionChild(body), 0);
    // The eye is visible but has no body at all, which also counts 0.
    EXPECT_EQ(fish->explosionChild(part(fish, "Eye")), 0);
}

TEST_F(ObstacleAssetTest, PreBustDisarmsOnceAndActivationRestores) {
    MonsterFish* fish = activeAt<MonsterFish>("MonsterFish");
    LevelSprite* prebust = part(fish, "PreBust");
    fish->preBust();
    EXPECT_TRUE(fish->wasDied());
    for (LevelSprite* target : fish->getTargets()) EXPECT_FALSE(bodyOn(target));
    for (LevelSprite* p : fish->getParts()) {
        // A pre-bust makes the parts transparent instead of hiding them: they stay visible at
        // opacity 0, apart from the bubbles, which were not showing.
        EXPECT_EQ(p->getOpacity(), 0);
        EXPECT_EQ(p->isVisible(), p != fish->getBubbles1() && p != fish->getBubbles2());
    }
    EXPECT_TRUE(prebust->isVisible());
    ASSERT_EQ(activeAnimation(prebust), "PreBustAnim");
    // Moves the animation off 0; otherwise the check for a rewind could not tell a restart from a
    // run left alone.
    runFrames(4);
    const float played = prebust->getActiveAnimation()->currentTime();
    EXPECT_GT(played, 0.0f);
    fish->preBust();  // no second run: the animation is not rewound
    EXPECT_FLOAT_EQ(prebust->getActiveAnimation()->currentTime(), played);

    // Activated without being parked first: activation by itself revives the fish, restores
    // opacity and bodies, and arms the pre-bust again.
    fish->setActive(true);
    EXPECT_FALSE(fish->wasDied());
    for (LevelSprite* p : fish->getParts()) EXPECT_EQ(p->getOpacity(), 255);
    for (LevelSprite* target : fish->getTargets()) EXPECT_TRUE(bodyOn(target));
    fish->preBust();  // armed again
    EXPECT_FLOAT_EQ(prebust->getActiveAnimation()->currentTime(), 0.0f);
}

TEST_F(ObstacleAssetTest, KillAtPosBurstsOneOrTwoTintedBubbles) {
    MonsterFish* fish = activeAt<MonsterFish>("MonsterFish");
    LevelSprite* b1 = fish->getBubbles1();
    LevelSprite* b2 = fish->getBubbles2();
    // The last argument asks for the second bubble. Without it only the first one bursts, in the
    // green tint (156, 255, 0).
    fish->killAtPos(engine::Vec2(12, -7), nullptr, false);
    EXPECT_TRUE(b1->isVisible());
    EXPECT_EQ(b1->getPosition(), engine::Vec2(12, -7));
    EXPECT_EQ(b1->getColor(), engine::Color3B(156, 255, 0));
    EXPECT_EQ(activeAnimation(b1), "PropelerCarBubblesAnim1");
    EXPECT_FALSE(b2->isVisible());

    fish->killAtPos(engine::Vec2(3, 4), nullptr, true);
    EXPECT_TRUE(b2->isVisible());
    EXPECT_EQ(b2->getPosition(), engine::Vec2(3, 4));
    EXPECT_EQ(activeAnimation(b2), "PropelerCarBubblesAnim2");
    // A double burst gives the first bubble its original colour back, so the green of the single
    // burst must not linger.
    EXPECT_EQ(b1->getColor(), engine::Color3B(135, 114, 0));
    EXPECT_EQ(b2->getColor(), engine::Color3B(255, 233, 105));
    fish->setActive(false);
    EXPECT_FALSE(b1->isVisible());
    EXPECT_FALSE(b2->isVisible());
}

TEST_F(ObstacleAssetTest, KillMapReadsItsFiveKeysMissingOnesAsZero) {
    MonsterFish* fish = make<MonsterFish>("MonsterFish");
    // The values come as a bool, a float and a string, and "0.25" must read as the number 0.25.
    // The two keys left out read as false and 0.
    fish->setKillStats({{"Character", engine::Value(true)}, {"Air", engine::Value(12.5f)},
                        {"Speed", engine::Value("0.25")}});
    EXPECT_TRUE(fish->killedCharacter());
    EXPECT_FALSE(fish->shakeScreen());
    EXPECT_FLOAT_EQ(fish->getAirVolume(), 12.5f);
    EXPECT_FLOAT_EQ(fish->getBatteryVolume(), 0.0f);
    EXPECT_FLOAT_EQ(fish->getSpeedPercent(), 0.25f);
}

TEST_F(ObstacleAssetTest, MagnetizePointAboveZeroIsConvertedOtherwiseKeptAndOff) {
    MonsterFish* fish = activeAt<MonsterFish>("MonsterFish", engine::Vec2(400, 300));
    fish->setMagnetizePoint(engine::Vec2(450, 320));
    EXPECT_TRUE(fish->isMagnetize());
    // The point is given in scene space and stored in the fish's own space, where the positions of
    // its parts can be compared with it.
    EXPECT_EQ(fish->getMagnetizePoint(), fish->convertToNodeSpace(engine::Vec2(450, 320)));
    // A negative y is enough to switch the pull off, even with x at 450; such a point is stored
    // unconverted.
    for (const engine::Vec2& off : {engine::Vec2(0, 0), engine::Vec2(450, -3)}) {
        fish->setMagnetizePoint(off);
        EXPECT_FALSE(fish->isMagnetize());
        EXPECT_EQ(fish->getMagnetizePoint(), off);
    }
}

// The fish sprite is pulled toward a point at a given offset from it (in the
// enemy's space) for one frame.
struct SuctionCase {
    const char* what;
    // A negative x puts the point to the left of the part, the side on which it must lie for a
    // fresh part to be captured.
    engine::Vec2 pointFromPart;
    // A part that is already captured is pulled whatever the distance or side.
    bool alreadyCaptured;
    bool pulled;
    // The part's scale after one frame: distance / 150, held between 0.2 and 1.
    float scale;
};

TEST_F(ObstacleAssetTest, SuctionCapturesNearPartsShrinksAndPullsThem) {
    // A fresh part must be closer than 150: 149 is captured, 150 is not. Offset (-9, -12) is 15
    // long and would give 0.1, so the minimum 0.2 applies; 300 would give 2 and stays at 1; (30,
    // 40) is 50 long and gives 0.333.
    const SuctionCase cases[] = {
        {"149 to the left of the part: captured", engine::Vec2(-149, 0), false, true, 149.0f / 150.0f},
        {"15 away: shrunk to the minimum", engine::Vec2(-9, -12), false, true, 0.2f},
        {"150 away: too far for a fresh part", engine::Vec2(-150, 0), false, false, 1.0f},
        {"point to the right of the part", engine::Vec2(20, 0), false, false, 1.0f},
        {"captured part pulled from far away", engine::Vec2(-300, 0), true, true, 1.0f},
        {"captured part left of the point still pulled", engine::Vec2(30, 40), true, true, 50.0f / 150.0f},
    };
    for (const SuctionCase& c : cases) {
        CountingFish* fish = activeAt<CountingFish>("MonsterFish");
        LevelSprite* body = part(fish, "FishSprite");
        // Hidden parts are never pulled: only the fish sprite takes part.
        part(fish, "Fin")->setVisible(false);
        part(fish, "Eye")->setVisible(false);
        body->setMagnetize(c.alreadyCaptured);
        const engine::Vec2 start = body->getPosition();
        const engine::Vec2 point = start + c.pointFromPart;
        // Converted to scene space because setMagnetizePoint converts it back to the fish's own.
        fish->setMagnetizePoint(fish->convertToWorldSpace(point));
        fish->update(kDt);
        if (!c.pulled) {
            EXPECT_EQ(body->getPosition(), start) << c.what;
            EXPECT_FALSE(body->wasMagnetized()) << c.what;
            continue;
        }
        // The direction has unit length, but the speeds differ by axis, 500 across and 1300 up or
        // down. For (30, 40) the unit is (0.6, 0.8), so one frame moves the part by 5 and 17.33.
        const engine::Vec2 unit = c.pointFromPart / c.pointFromPart.length();
        EXPECT_NEAR(body->getPositionX(), start.x + unit.x * 500.0f * kDt, 1e-3) << c.what;
        EXPECT_NEAR(body->getPositionY(), start.y + unit.y * 1300.0f * kDt, 1e-3) << c.what;
        EXPECT_NEAR(body->getScaleX(), c.scale, 1e-4) << c.what;
        EXPECT_NEAR(body->getScaleY(), c.scale, 1e-4) << c.what;
        EXPECT_TRUE(body->wasMagnetized());
        EXPECT_EQ(fish->captures, c.alreadyCaptured ? 0 : 1) << c.what;
        // On the second frame the part is already captured, so the pull goes on without another
        // call of startMagnetize.
        fish->update(kDt);
        EXPECT_EQ(fish->captures, c.alreadyCaptured ? 0 : 1) << "captured once: " << c.what;
    }
}

TEST_F(ObstacleAssetTest, SuctionLeavesAPartAtThePointWhereItIs) {
    CountingFish* fish = activeAt<CountingFish>("MonsterFish");
    LevelSprite* body = part(fish, "FishSprite");
    // Already captured, so neither the side nor the reach can excuse the part from the pull: the
    // zero distance itself has to be handled.
    body->setMagnetize(true);
    const engine::Vec2 start = body->getPosition();
    fish->setMagnetizePoint(fish->convertToWorldSpace(start));
    step(fish, 3);
    EXPECT_FALSE(std::isnan(body->getPositionX()) || std::isnan(body->getPositionY()));
    EXPECT_NEAR(body->getPositionX(), start.x, 1e-3);
    EXPECT_NEAR(body->getPositionY(), start.y, 1e-3);
    // Distance 0 would give scale 0; the minimum holds it at 0.2.
    EXPECT_FLOAT_EQ(body->getScaleX(), 0.2f);
}

TEST_F(ObstacleAssetTest, SuctionSparesDeadEnemiesAndHiddenParts) {
    CountingFish* fish = activeAt<CountingFish>(assetCopy("MonsterFish", "TwoBodiedFish", "Fin", "FishSprite"));
    LevelSprite* body = part(fish, "FishSprite");
    LevelSprite* fin = part(fish, "Fin");
    const engine::Vec2 start = body->getPosition();
    // Only 20 units to the left, so a living fish would have this part captured on the next
    // update.
    fish->setMagnetizePoint(fish->convertToWorldSpace(start + engine::Vec2(-20, 0)));
    fish->explosionChild(fin);  // died: nothing is pulled any more
    fish->update(kDt);
    // The hit took the fin and left the fish sprite visible, so it is the enemy's death that holds
    // the sprite in place.
    EXPECT_EQ(body->getPosition(), start);
    EXPECT_EQ(fish->captures, 0);
}

} // namespace
} // namespace actors::testing
