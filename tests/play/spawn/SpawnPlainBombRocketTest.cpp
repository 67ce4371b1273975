#include "tests/play/spawn/SpawnFixture.h"

#include "actors/BombAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "play/SpawnPlainBombRocket.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace play::testing {
namespace {

class PlainSpawnTest : public SpawnFixture {
protected:
    static constexpr float kKindSpeed = 80.0f;
    // Each frame of these cases moves an actor in play this far.
    static constexpr float kStep = (kKindSpeed + kCarSpeed) * kDt;

    template <class Kind>
    void run(engine::RefVector<Kind>& actors, const engine::ValueVector& entries, int& cursor, float leaveLine,
             float distance) {
        frame.timelineDistance = distance;
        spawn::SpawnKind<Kind> kind{"Kind", entries, cursor, actors, kKindSpeed, leaveLine};
        spawn::updateLaneKind(kind, spawn::Lanes{bag, lanes}, frame);
    }

    // Enters at the entry point in a lane from the bag, scrolls at its speed
    // plus the car's and is parked only once past its own leave line.
    template <class Kind>
    void checkKind(const std::string& asset, float leaveLine) {
        SCOPED_TRACE(asset);
        engine::RefVector<Kind> actors = pool<Kind>(asset, 2);
        ASSERT_EQ(actors.size(), 2u);
        bag = lanes;
        const engine::ValueVector entries = times({10.0f, 30.0f});
        int cursor = 0;

        run(actors, entries, cursor, leaveLine, 10.0f);
        EXPECT_EQ(activeCount(actors), 0);
        run(actors, entries, cursor, leaveLine, 10.5f);
        ASSERT_TRUE(actors[0]->isActive());
        EXPECT_FALSE(actors[1]->isActive());
        EXPECT_EQ(cursor, 1);
        EXPECT_NEAR(actors[0]->getPositionX(), kEntryX - kStep, 1e-3) << "it moves in its first frame too";
        const int lane = static_cast<int>(actors[0]->getPositionY());
        EXPECT_TRUE(std::count(lanes.begin(), lanes.end(), lane));
        EXPECT_EQ(bag.size(), 4u);
        EXPECT_FALSE(std::count(bag.begin(), bag.end(), lane)) << "the lane left the bag";

        run(actors, entries, cursor, leaveLine, 11.0f);
        EXPECT_NEAR(actors[0]->getPositionX(), kEntryX - 2 * kStep, 1e-3);
        EXPECT_EQ(actors[0]->getPositionY(), lane);

        actors[0]->setPositionX(leaveLine + kStep + 0.5f);
        run(actors, entries, cursor, leaveLine, 11.0f);
        EXPECT_TRUE(actors[0]->isActive()) << "still right of " << leaveLine;
        run(actors, entries, cursor, leaveLine, 11.0f);
        EXPECT_FALSE(actors[0]->isActive()) << "past " << leaveLine;
    }
};

TEST_F(PlainSpawnTest, EachKindEntersInADrawnLaneScrollsAndLeavesAtItsOwnLine) {
    checkKind<BombAsset>("Bomb", -100.0f);
    checkKind<MonsterFish>("MonsterFish", -150.0f);
    checkKind<CockFishAsset>("CockFish", -100.0f);
    checkKind<OctupusFish>("OctupusAsset", -100.0f);
    checkKind<GreenFishAsset>("GreenFish", -100.0f);
}

TEST_F(PlainSpawnTest, AFullPoolSpendsTheEntryWithoutTakingALane) {
    engine::RefVector<BombAsset> bombs = pool<BombAsset>("Bomb", 1);
    const engine::ValueVector entries = times({1.0f, 2.0f});
    int cursor = 0;
    run(bombs, entries, cursor, -100.0f, 5.0f);
    run(bombs, entries, cursor, -100.0f, 5.0f);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(activeCount(bombs), 1);
    EXPECT_EQ(bag.size(), 4u);
}

TEST_F(PlainSpawnTest, AnEntryDueUnderTurboIsLostAndTheKindStandsStillThatFrame) {
    engine::RefVector<BombAsset> bombs = pool<BombAsset>("Bomb", 2);
    const engine::ValueVector entries = times({1.0f, 2.0f});
    int cursor = 0;
    run(bombs, entries, cursor, -100.0f, 1.5f);
    const float x = bombs[0]->getPositionX();

    frame.turbo = true;
    run(bombs, entries, cursor, -100.0f, 2.5f);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(activeCount(bombs), 1);
    EXPECT_FLOAT_EQ(bombs[0]->getPositionX(), x);

    run(bombs, entries, cursor, -100.0f, 2.5f);
    EXPECT_NEAR(bombs[0]->getPositionX(), x - kStep, 1e-3) << "no entry due: turbo does not hold the kind";
    frame.turbo = false;
    run(bombs, entries, cursor, -100.0f, 3.0f);
    EXPECT_EQ(activeCount(bombs), 1) << "the lost entry never spawns later";
}

TEST_F(PlainSpawnTest, TheElephantsSuctionHoldsEnemiesOnlyWhileItRuns) {
    engine::RefVector<MonsterFish> fishes = pool<MonsterFish>("MonsterFish", 1);
    const engine::ValueVector entries = times({1.0f});
    int cursor = 0;
    frame.suction = true;
    frame.suctionPoint = engine::Vec2(300.0f, 320.0f);
    run(fishes, entries, cursor, -150.0f, 1.5f);
    EXPECT_TRUE(fishes[0]->isMagnetize());
    frame.suction = false;
    run(fishes, entries, cursor, -150.0f, 1.5f);
    EXPECT_FALSE(fishes[0]->isMagnetize());
}

TEST_F(PlainSpawnTest, GreenFishSwimsInAndGlowsOnceNearTheCarUnlessShot) {
    engine::RefVector<GreenFishAsset> fishes = pool<GreenFishAsset>("GreenFish", 2);
    const engine::ValueVector entries = times({1.0f, 2.0f});
    int cursor = 0;
    auto runGreen = [&](float distance) {
        frame.timelineDistance = distance;
        spawn::updateGreenFishes({"GreenFish", entries, cursor, fishes, 80.0f, -100.0f}, spawn::Lanes{bag, lanes},
                                 frame);
    };
    runGreen(1.5f);
    runGreen(2.5f);
    ASSERT_EQ(activeCount(fishes), 2);
    EXPECT_EQ(activeAnimation(fishes[0]->getFishSprite()), "Swimming");

    struct Case {
        float dx, dy;
        bool glows;
    };
    const Case cases[] = {{150.0f, 150.0f, true}, {-150.0f, -150.0f, true}, {150.0f, 210.0f, false},
                          {210.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        fishes[0]->setActive(false);
        fishes[0]->setActive(true);
        fishes[0]->setPosition(frame.carPosition + engine::Vec2(c.dx + kStep, c.dy));
        runGreen(2.5f);
        EXPECT_EQ(fishes[0]->isGlowedUp(), c.glows);
    }

    LevelSprite* body = fishes[1]->getFishSprite();
    fishes[1]->explosionChild(body);
    ASSERT_TRUE(fishes[1]->wasDied());
    fishes[1]->setPosition(frame.carPosition);
    runGreen(2.5f);
    EXPECT_FALSE(fishes[1]->isGlowedUp());
}

} // namespace
} // namespace play::testing
