/*
 * Follows power-up bubbles, and the vehicles some of them bring, from pick-up to end in a running
 * scene. Each test opens its level with openLevel(), starts a power-up mostly through pickUp(),
 * which lets a bubble touch the boat, and then runs frames so that moves, timers and distances
 * take their course. The checks read the car's state and speed, the objects in the world and the
 * traced lines. BonusSpeedTest repeats one such course for the turbo and for each of the three
 * vehicles.
 */
#include "PlayFixture.h"

#include "actors/ChickenCarAsset.h"
#include "actors/ElephantCarAsset.h"
#include "actors/PropellerCarAsset.h"
#include "overlays/DangerSign.h"

#include "engine/effects/ParticleSystem.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace play_rules_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class PowerupsAndVehiclesTest : public PlayFixture {
protected:
    // The bubble pool is built for a level with powerup entries.
    void openLevel(Entry entry = Entry().powerupEntries({{900.0f, 1, 0}})) {
        // The base set-up runs here because the fixture's own SetUp() is empty. That way each test
        // chooses its level entry, and a test that skips this call has no run.
        PlayFixture::SetUp();
        entry.kind("Bomb", {900}, killMap(true, 0, 0, 0)).kind("Rocket", {900});
        ASSERT_NE(open(entry), nullptr);
    }
    void SetUp() override {}

    // The vehicle's sprite that senses what it meets.
    static LevelSprite* boatSpriteOf(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<LevelSprite*>(child);
            if (sprite && sprite->containsTag("Boat")) return sprite;
            if (LevelSprite* found = boatSpriteOf(child)) return found;
        }
        return nullptr;
    }

    // A floating bubble of the kind touching the car.
    PowerupAsset* pickUp(PowerupAssetType kind, std::size_t index = 0) {
        // A second pick-up within a test takes another index, because the first bubble may still
        // be bursting.
        PowerupAsset* bubble = run->powerups_.at(index);
        bubble->setActive(true);
        bubble->setPowerUpType(kind);
        bubble->setPosition({400.0f, 300.0f});
        // The contact is reported directly, so the bubble does not have to be anywhere near the
        // car.
        run->didBeginContact(contact(boat(), bubble->getTopBubble()));
        return bubble;
    }
};

TEST_F(PowerupsAndVehiclesTest, ABubbleStartsItsPowerupAndASecondOneOnlyProlongsIt) {
    openLevel(Entry().powerupEntries({{900, 1, 0}}));
    PowerupAsset* first = pickUp(kPowerupMagnet, 0);
    EXPECT_TRUE(car()->isMagnetEnable());
    EXPECT_TRUE(first->isBursting());
    runFrames(30);
    float run30 = car()->powerup(kCarMagnet).distanceRun;
    ASSERT_GT(run30, 0.0f);
    PowerupAsset* second = pickUp(kPowerupMagnet, 1);
    EXPECT_FALSE(second->isActive()) << "parked at once, no burst";
    EXPECT_FALSE(second->isBursting());
    // The distance already run starts again from zero; the power-up's length itself is not
    // extended.
    EXPECT_LT(car()->powerup(kCarMagnet).distanceRun, run30) << "the full length again";
    // Only the first bubble counts as a start, so the second writes no line.
    EXPECT_THAT(traced({"play.powerup.on"}), SizeIs(1));
}

TEST_F(PowerupsAndVehiclesTest, TheTimelinePutsBubblesInTheirLanesButNotWhileAPowerupRuns) {
    // Code 6 is fourfold coins (codes 5 and 6 cross over).
    openLevel(Entry().powerupEntries({{0.5f, 6, 3}, {1.0f, 1, 1}, {1.5f, 2, 0}}));
    // Past the entry at 0.5 but short of the one at 1.0, so a single frame brings out just one
    // bubble. The three numbers of an entry are its distance, its code and its lane.
    run->timelineDistance_ = 0.6f;
    runFrames(1);
    PowerupAsset* bubble = run->powerups_.at(0);
    ASSERT_TRUE(bubble->isActive());
    EXPECT_EQ(bubble->getPowerupType(), kPowerupFourfoldCoins);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), static_cast<float>(run->getSpawnLanes().at(3)));
    EXPECT_THAT(traced({"play.spawn", "\"kind\":\"Powerup\"", "\"distance\":0.6"}), SizeIs(1));

    car()->enableShield();
    float x = bubble->getPositionX();
    run->timelineDistance_ = 1.1f;
    runFrames(1);
    // The entry at 1.0 is passed over for good: the index moves on although no bubble came out, so
    // it does not turn up later when the shield ends.
    EXPECT_EQ(run->timelines_[kPowerupsTimeline].timeIndex, 2) << "the entry is used up";
    EXPECT_FALSE(run->powerups_.at(1)->isActive()) << "no bubble while a powerup runs";
    EXPECT_FLOAT_EQ(bubble->getPositionX(), x) << "and the bubbles wait that frame";
    // The stop lasts only for the frame in which the entry was passed over; the bubble drifts on
    // to the left while the shield is still running.
    runFrames(1);
    EXPECT_LT(bubble->getPositionX(), x);
}

TEST_F(PowerupsAndVehiclesTest, TurboClearsTheWayAndASecondTurboReplaysNothing) {
    openLevel();
    LevelSprite* part = partInPlay(run->bombs_);
    // Puts a shot into flight, and the next line a warning on the screen, so that the turbo has
    // something to clear away.
    run->startFire();
    run->dangerSigns_.at(0)->setState(kDangerSignWarning);
    ASSERT_FALSE(run->flightList_.empty());
    // Turbo runs fast: a length that outlasts the case.
    car()->setTotalTurboDistance(1000.0f);

    pickUp(kPowerupTurbo);
    EXPECT_TRUE(car()->isTurboEnable());
    EXPECT_TRUE(run->flightList_.empty());
    EXPECT_EQ(run->dangerSigns_.at(0)->getState(), kDangerSignHidden);
    runFrames(40);
    EXPECT_EQ(part->getOpacity(), 0) << "pre-busted";
    EXPECT_FALSE(bodyOn(part));
    EXPECT_GT(car()->getPositionX(), SubmarineLayer::kCarX) << "on its way to the middle";

    float x = car()->getPositionX();
    ASSERT_TRUE(car()->isTurboEnable());
    PowerupAsset* again = pickUp(kPowerupTurbo, 1);
    EXPECT_FALSE(again->isActive());
    runFrames(1);
    // The first move may still be under way, so x may grow or stay, but a second turbo must not
    // send the car back.
    EXPECT_GE(car()->getPositionX(), x) << "no new move";
}

struct BonusCase {
    PowerupAssetType kind;
    float highest; // the most the world runs at while it is on; 0 for the turbo's top speed + 4000
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class BonusSpeedTest : public PowerupsAndVehiclesTest, public ::testing::WithParamInterface<BonusCase> {};

// Followed through its end in a running scene: the car's own speed never
// takes the bonus, so the run goes on at most at the top speed afterwards.
TEST_P(BonusSpeedTest, IsABonusThatLeavesTheCarsOwnSpeedAlone) {
    openLevel();
    const float top = car()->getSpeed();
    // The turbo's bonus climbs to 4000 and falls back to 0.
    const float highest = GetParam().highest > 0.0f ? GetParam().highest : top + 4000.0f;
    pickUp(GetParam().kind);
    ASSERT_TRUE(car()->isAnyPowerupEnalable());
    float fastest = 0.0f;
    int frames = 0;
    // The limit of 600 frames, ten seconds, keeps a bonus that does not end from hanging the test;
    // the assertion after the loop then reports it.
    for (; car()->isAnyPowerupEnalable() && frames < 600; ++frames) {
        runFrames(1);
        fastest = std::max(fastest, car()->getCurrentSpeed());
        // The base speed is checked in every frame, since a bonus that leaked into it for a moment
        // could be gone again by the end.
        EXPECT_LE(car()->getBaseSpeed(), top) << "frame " << frames;
    }
    ASSERT_LT(frames, 600) << "it ends within its length";
    // The speed is sampled once a frame, so the peak has to be reached on a frame and not merely
    // between two.
    EXPECT_NEAR(fastest, highest, 0.01f);
    EXPECT_LE(car()->getCurrentSpeed(), top) << "at its end";
    runFrames(120);
    EXPECT_LE(car()->getCurrentSpeed(), top) << "two seconds later";
    EXPECT_FALSE(run->isGameOver());
}

INSTANTIATE_TEST_SUITE_P(TurboAndVehicles, BonusSpeedTest,
                         ::testing::Values(BonusCase{kPowerupTurbo, 0.0f}, BonusCase{kPowerupPropellerCar, 650.0f},
                                           BonusCase{kPowerupElephantCar, 550.0f},
                                           BonusCase{kPowerupChickenCar, 600.0f}));

TEST_F(PowerupsAndVehiclesTest, AfterTheRunNoBubbleStartsAnything) {
    openLevel();
    run->didBeginContact(contact(boat(), partInPlay(run->bombs_)));
    ASSERT_TRUE(run->isGameOver());
    // Started directly, without a bubble, to show that the start functions themselves refuse once
    // the run is over.
    EXPECT_FALSE(run->startShield());
    EXPECT_FALSE(run->startPropellerCar());
    EXPECT_FALSE(car()->isShieldEnable());
}

TEST_F(PowerupsAndVehiclesTest, AVehicleTakesOverThenHandsBackToTheCar) {
    openLevel();
    car()->setPosition({SubmarineLayer::kCarX, 300.0f});
    // Gives the car a rise for the take-over to stop; without it the check below would prove
    // nothing.
    run->thrust_ = engine::Vec2(0.0f, 15.0f);
    pickUp(kPowerupPropellerCar);
    ASSERT_TRUE(run->propellerCar_->isActive());
    EXPECT_EQ(run->thrust_.y, 0.0f) << "the rise stops";
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), 650.0f);
    EXPECT_TRUE(car()->isVisible());
    // 15 frames are a quarter of a second, just past the 0.2 s after which the car is hidden.
    runFrames(15);
    EXPECT_FALSE(car()->isVisible()) << "hidden 0.2 s after the take-over";
    EXPECT_FALSE(bodyOn(boat()));
    EXPECT_THAT(traced({"play.vehicle.on"}), ElementsAre(HasSubstr("PropellerCar")));

    // Enemies the vehicle meets in the world are the vehicle's kills.
    LevelSprite* sensor = boatSpriteOf(run->propellerCar_);
    ASSERT_NE(sensor, nullptr);
    ASSERT_TRUE(bodyOn(sensor));
    // This contact is left to the physics engine: the bomb's part is laid on the vehicle's sensor
    // and the frames that follow have to find the two touching.
    placePart(run->bombs_.at(0), sensor->getParent()->convertToWorldSpace(sensor->getPosition()));
    runFrames(2);
    EXPECT_FALSE(run->isGameOver());
    EXPECT_EQ(run->enemyKilledByPowerUps_, 1);
    EXPECT_EQ(run->getHud()->getCoins(), 5);

    // Moves the run well past its start, where a vehicle goes back without its sound, as the last
    // test checks.
    run->travelledDistance_ = 5.0f;
    car()->disablePropellerCar();
    runFrames(15);
    EXPECT_TRUE(car()->isVisible());
    EXPECT_TRUE(bodyOn(boat()));
    // The car is back after the first 15 frames, while the vehicle needs longer for its
    // back-transformation and is looked at only after 35.
    runFrames(20);
    EXPECT_FALSE(run->propellerCar_->isActive()) << "parked after its back-transformation";
    EXPECT_THAT(traced({"play.vehicle.off"}), SizeIs(1));
}

TEST_F(PowerupsAndVehiclesTest, AVehicleDuringTurboEndsTheTurboWithAllItsSteps) {
    openLevel();
    pickUp(kPowerupTurbo);
    ASSERT_TRUE(car()->isTurboEnable());
    runFrames(5);
    // The turbo is still on at this point, so the take-over itself has to end it.
    pickUp(kPowerupElephantCar, 1);
    EXPECT_FALSE(car()->isTurboEnable());
    EXPECT_FALSE(car()->getTurboParticles(0)->isActive()) << "the flame's particles stopped";
    EXPECT_THAT(traced({"play.powerup.off", "\"type\":2"}), SizeIs(1)) << "the turbo hint hidden";
    // The vehicle's speed replaces the turbo's; nothing of the bonus is added on top.
    EXPECT_FLOAT_EQ(car()->getCurrentSpeed(), 550.0f);
}

TEST_F(PowerupsAndVehiclesTest, AVehicleEndingAtTheVeryStartOfARunGoesBackSilently) {
    openLevel();
    pickUp(kPowerupChickenCar);
    ASSERT_TRUE(run->chickenCar_->isActive());
    // A distance this close to zero counts as the very start of the run.
    run->travelledDistance_ = 0.05f;
    car()->disableChickenCar();
    EXPECT_THAT(traced({"\"event\":\"sound\"", "Transform_Deactivate"}), IsEmpty());
    // Only the sound is left out; the end of the vehicle is still traced.
    EXPECT_THAT(traced({"play.vehicle.off", "ChickenCar"}), SizeIs(1));
}

} // namespace
} // namespace play_rules_testing
