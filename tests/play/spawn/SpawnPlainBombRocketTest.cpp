/*
 * Tests kinds that draw their lane from the bag, the green fish's glow, and rockets that are
 * announced by a danger sign. For the plain kinds an entry leads straight to an actor. For rockets
 * it raises a sign first, and the sign later fires a rocket from its own place. An entry is used
 * up once it is due, even when a full pool or turbo keeps anything from appearing.
 */
#include "tests/play/spawn/SpawnFixture.h"

#include "actors/BombAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RocketAsset.h"
#include "overlays/DangerSign.h"
#include "play/SpawnPlainBombRocket.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace play::testing {
namespace {

class PlainSpawnTest : public SpawnFixture {
protected:
    // One simulated frame for any kind in the pool, with the speed fixed so that kStep always
    // applies.
    template <class Kind>
    void run(engine::RefVector<Kind>& actors, SpawnTimeline& entries, float leaveLine, float distance) {
        frame.timelineDistance = distance;
        spawn::SpawnKind<Kind> kind{"Kind", entries, actors, kKindSpeed, leaveLine};
        spawn::updateLaneKind(kind, spawn::Lanes{bag, lanes}, frame);
    }

    // Enters at the entry point in a lane from the bag, scrolls at its speed
    // plus the car's and is parked only once past its own leave line.
    template <class Kind>
    void checkKind(const std::string& asset, float leaveLine) {
        // Five kinds share this helper, so the asset's name is added to each failure.
        SCOPED_TRACE(asset);
        engine::RefVector<Kind> actors = pool<Kind>(asset, 2);
        // pool() leaves out actors that could not be made, so a missing asset shows up here and
        // not as a bad index below.
        ASSERT_EQ(actors.size(), 2u);
        // The kind checked before has taken a lane; without a full bag the count of 4 below would
        // not hold.
        bag = lanes;
        SpawnTimeline entries = timelineOf({10.0f, 30.0f});

        // Distance 10 meets the entry at 10 exactly, and that is not yet enough: it has to be
        // passed.
        run(actors, entries, leaveLine, 10.0f);
        EXPECT_EQ(activeCount(actors), 0);
        run(actors, entries, leaveLine, 10.5f);
        ASSERT_TRUE(actors[0]->isActive());
        EXPECT_FALSE(actors[1]->isActive());
        EXPECT_EQ(entries.timeIndex, 1);
        EXPECT_NEAR(actors[0]->getPositionX(), kEntryX - kStep, 1e-3) << "it moves in its first frame too";
        const int lane = static_cast<int>(actors[0]->getPositionY());
        EXPECT_TRUE(std::count(lanes.begin(), lanes.end(), lane));
        EXPECT_EQ(bag.size(), 4u);
        EXPECT_FALSE(std::count(bag.begin(), bag.end(), lane)) << "the lane left the bag";

        run(actors, entries, leaveLine, 11.0f);
        EXPECT_NEAR(actors[0]->getPositionX(), kEntryX - 2 * kStep, 1e-3);
        EXPECT_EQ(actors[0]->getPositionY(), lane);

        // One step leaves the actor half a point right of its line, and the next takes it across.
        actors[0]->setPositionX(leaveLine + kStep + 0.5f);
        run(actors, entries, leaveLine, 11.0f);
        EXPECT_TRUE(actors[0]->isActive()) << "still right of " << leaveLine;
        run(actors, entries, leaveLine, 11.0f);
        EXPECT_FALSE(actors[0]->isActive()) << "past " << leaveLine;
    }
};

TEST_F(PlainSpawnTest, EachKindEntersInADrawnLaneScrollsAndLeavesAtItsOwnLine) {
    // The line is per kind: MonsterFish goes on to -150, the others are parked past -100.
    checkKind<BombAsset>("Bomb", -100.0f);
    checkKind<MonsterFish>("MonsterFish", -150.0f);
    checkKind<CockFishAsset>("CockFish", -100.0f);
    checkKind<OctupusFish>("OctupusAsset", -100.0f);
    checkKind<GreenFishAsset>("GreenFish", -100.0f);
}

TEST_F(PlainSpawnTest, AFullPoolSpendsTheEntryWithoutTakingALane) {
    engine::RefVector<BombAsset> bombs = pool<BombAsset>("Bomb", 1);
    SpawnTimeline entries = timelineOf({1.0f, 2.0f});
    run(bombs, entries, -100.0f, 5.0f);
    run(bombs, entries, -100.0f, 5.0f);
    EXPECT_EQ(entries.timeIndex, 2);
    EXPECT_EQ(activeCount(bombs), 1);
    // Two entries were spent but only the first drew a lane, so one of five is gone.
    EXPECT_EQ(bag.size(), 4u);
}

TEST_F(PlainSpawnTest, AnEntryDueUnderTurboIsLostAndTheKindStandsStillThatFrame) {
    // The second bomb stays free throughout, so a full pool cannot be why nothing enters.
    engine::RefVector<BombAsset> bombs = pool<BombAsset>("Bomb", 2);
    SpawnTimeline entries = timelineOf({1.0f, 2.0f});
    run(bombs, entries, -100.0f, 1.5f);
    const float x = bombs[0]->getPositionX();

    // Turbo stays on for two frames: in the first an entry is due, so the kind neither spawns nor
    // moves; in the second none is due and it moves as usual.
    frame.turbo = true;
    run(bombs, entries, -100.0f, 2.5f);
    EXPECT_EQ(entries.timeIndex, 2);
    EXPECT_EQ(activeCount(bombs), 1);
    EXPECT_FLOAT_EQ(bombs[0]->getPositionX(), x);

    run(bombs, entries, -100.0f, 2.5f);
    EXPECT_NEAR(bombs[0]->getPositionX(), x - kStep, 1e-3) << "no entry due: turbo does not hold the kind";
    frame.turbo = false;
    run(bombs, entries, -100.0f, 3.0f);
    EXPECT_EQ(activeCount(bombs), 1) << "the lost entry never spawns later";
}

TEST_F(PlainSpawnTest, TheElephantsSuctionHoldsEnemiesOnlyWhileItRuns) {
    engine::RefVector<MonsterFish> fishes = pool<MonsterFish>("MonsterFish", 1);
    SpawnTimeline entries = timelineOf({1.0f});
    frame.suction = true;
    frame.suctionPoint = engine::Vec2(300.0f, 320.0f);
    run(fishes, entries, -150.0f, 1.5f);
    EXPECT_TRUE(fishes[0]->isMagnetize());
    // The hold has to be refreshed by each frame: one frame without suction is enough to release
    // the fish.
    frame.suction = false;
    run(fishes, entries, -150.0f, 1.5f);
    EXPECT_FALSE(fishes[0]->isMagnetize());
}

TEST_F(PlainSpawnTest, GreenFishSwimsInAndGlowsOnceNearTheCarUnlessShot) {
    engine::RefVector<GreenFishAsset> fishes = pool<GreenFishAsset>("GreenFish", 2);
    SpawnTimeline entries = timelineOf({1.0f, 2.0f});
    auto runGreen = [&](float distance) {
        frame.timelineDistance = distance;
        spawn::updateGreenFishes({"GreenFish", entries, fishes, kKindSpeed, -100.0f}, spawn::Lanes{bag, lanes}, frame);
    };
    runGreen(1.5f);
    runGreen(2.5f);
    ASSERT_EQ(activeCount(fishes), 2);
    EXPECT_EQ(activeAnimation(fishes[0]->getFishSprite()), "Swimming");

    struct Case {
        float dx, dy;
        bool glows;
    };
    // The reach is checked per axis, not as a circle: (150, 150) is about 212 away and glows,
    // while (210, 0) is nearer and does not.
    const Case cases[] = {
        {150.0f, 150.0f, true}, {-150.0f, -150.0f, true}, {150.0f, 210.0f, false}, {210.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        // Parking and reactivating clears the glow of the case before; otherwise the cases
        // expecting no glow would still see it.
        fishes[0]->setActive(false);
        fishes[0]->setActive(true);
        fishes[0]->setPosition(frame.carPosition + engine::Vec2(c.dx + kStep, c.dy));
        runGreen(2.5f);
        EXPECT_EQ(fishes[0]->isGlowedUp(), c.glows);
    }

    // This fish has stayed near its entry point, far from the car, so it has not glowed yet when
    // it is shot.
    LevelSprite* body = fishes[1]->getFishSprite();
    fishes[1]->explosionChild(body);
    ASSERT_TRUE(fishes[1]->wasDied());
    fishes[1]->setPosition(frame.carPosition);
    runGreen(2.5f);
    EXPECT_FALSE(fishes[1]->isGlowedUp());
}

// Two signs share one rocket, so the tests can run out of either.
class RocketSpawnTest : public SpawnFixture {
protected:
    static constexpr float kRocketSpeed = 50.0f;

    void SetUp() override {
        SpawnFixture::SetUp();
        for (int i = 0; i < 2; ++i) {
            DangerSign* sign = DangerSign::create();
            scene->addChild(sign);
            signs.pushBack(sign);
        }
        rockets = pool<RocketAsset>("SmallRocket", 1);
        ASSERT_EQ(rockets.size(), 1u);
        played();
    }

    // Both distances get the same value, so one number drives the entries and the sign's timing
    // alike.
    void run(float travelled) {
        frame.travelledDistance = travelled;
        frame.timelineDistance = travelled;
        spawn::updateRocketKind({"Rocket", entries, rockets, kRocketSpeed, -100.0f}, signs, frame);
    }

    engine::RefVector<DangerSign> signs;
    engine::RefVector<RocketAsset> rockets;
    SpawnTimeline entries = timelineOf({100.0f});
};

TEST_F(RocketSpawnTest, ASignWarnsFollowingTheCarLocksAfterSevenUnitsAndFiresAfterTen) {
    run(100.5f);
    DangerSign* sign = signs[0];
    ASSERT_EQ(sign->getState(), kDangerSignWarning);
    const std::vector<std::string> alarm = played();
    ASSERT_EQ(alarm.size(), 1u) << "the sign's alarm";
    EXPECT_EQ(signs[1]->getState(), kDangerSignHidden);
    EXPECT_FLOAT_EQ(sign->getDistance(), 100.5f);
    EXPECT_FLOAT_EQ(sign->getPositionX(), kWidth - sign->getContentSize().width);
    // The sign follows the car at 200 points a second, so this is its largest move in one frame.
    const float follow = 200.0f * kDt;
    EXPECT_NEAR(sign->getPositionY(), 300.0f + follow, 1e-3) << "raised at 300, it climbs toward the car at 320";

    struct Step {
        float carY;
        float travelled;
        // The expected change of the sign's height in this step, not its height.
        float signDy;
        DangerSignState state;
    };
    // Raised at 100.5, the sign is exactly 7 units old at 107.5 and still warns, and exactly 10
    // old at 110.5 and still holds; 107.6 and 110.6 tip it over. The second car height is worked
    // out before any step runs, so it subtracts the first step's move to end 1.5 above the sign.
    const Step steps[] = {
        {100.0f, 101.0f, -follow, kDangerSignWarning},
        {sign->getPositionY() - follow + 1.5f, 102.0f, 0.0f, kDangerSignWarning}, // within 2 points: it stays
        {500.0f, 107.5f, follow, kDangerSignWarning},
        {500.0f, 107.6f, 0.0f, kDangerSignLocked}, // locked: it holds its height
        {500.0f, 110.5f, 0.0f, kDangerSignLocked},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.travelled);
        const float y = sign->getPositionY();
        frame.carPosition.y = step.carY;
        run(step.travelled);
        EXPECT_NEAR(sign->getPositionY() - y, step.signDy, 1e-3);
        EXPECT_EQ(sign->getState(), step.state);
    }
    EXPECT_FALSE(rockets[0]->isActive());
    // Nothing has sounded since the alarm was collected, so neither following nor locking makes a
    // sound.
    EXPECT_TRUE(played().empty());

    // Taken before the sign fires, because the rocket starts from this point and moves (50 + 100)
    // * kDt in the same frame.
    const engine::Vec2 from = sign->getPosition();
    run(110.6f);
    EXPECT_EQ(sign->getState(), kDangerSignHidden);
    EXPECT_FALSE(sign->isVisible());
    ASSERT_TRUE(rockets[0]->isActive());
    EXPECT_NEAR(rockets[0]->getPositionX(), from.x - (kRocketSpeed + kCarSpeed) * kDt, 1e-3);
    EXPECT_FLOAT_EQ(rockets[0]->getPositionY(), from.y);
    const std::vector<std::string> launch = played();
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_NE(launch[0], alarm[0]) << "the launch sound";
}

TEST_F(RocketSpawnTest, ASignWithNoRocketLeftJustGoesAndBusySignsSpendTheEntry) {
    // Puts the only rocket in play, so neither sign will find a free one.
    rockets[0]->setActive(true);
    // Three entries for two signs: the third is used up while both are busy.
    entries = timelineOf({100.0f, 100.0f, 100.0f});
    run(100.5f);
    run(100.6f);
    run(100.7f);
    EXPECT_EQ(entries.timeIndex, 3);
    EXPECT_EQ(signs[0]->getState(), kDangerSignWarning);
    EXPECT_EQ(signs[1]->getState(), kDangerSignWarning);
    played();
    // By now the signs are 10.5 and 10.4 units old. The jump from 100.7 takes them from warning to
    // hidden in one frame, without a frame seen as locked.
    run(111.0f);
    EXPECT_EQ(signs[0]->getState(), kDangerSignHidden);
    EXPECT_EQ(signs[1]->getState(), kDangerSignHidden);
    EXPECT_TRUE(played().empty()) << "no rocket, no launch sound";
}

TEST_F(RocketSpawnTest, NoSignRisesForAnEntryDueUnderTurbo) {
    frame.turbo = true;
    run(100.5f);
    // The entry is spent all the same, so no sign can rise for it once turbo ends.
    EXPECT_EQ(entries.timeIndex, 1);
    EXPECT_EQ(signs[0]->getState(), kDangerSignHidden);
}

} // namespace
} // namespace play::testing
