/*
 * Drives a single beetle and its pool of three thorns through entry, mouth opening, a volley and
 * leaving. The shot timer and volley counter live in the fixture and are handed to both update
 * functions, so a volley carries on from frame to frame. Each simulated frame updates the beetle
 * first and the thorns second, and the expected thorn positions depend on that order.
 */
#include "tests/play/spawn/SpawnFixture.h"

#include "actors/BeetleBulletAsset.h"
#include "actors/BeetleFishAsset.h"
#include "play/SpawnBeetleThorn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace play::testing {
namespace {

class BeetleSpawnTest : public SpawnFixture {
protected:
    static constexpr float kBeetleSpeed = 40.0f;
    static constexpr float kThornSpeed = 300.0f;
    // Hides the fixture's kStep, which is worked out for kKindSpeed: the beetle covers 140 * kDt a
    // frame, not 160 * kDt.
    static constexpr float kStep = (kBeetleSpeed + kCarSpeed) * kDt;

    void SetUp() override {
        SpawnFixture::SetUp();
        thorns = pool<BeetleBulletAsset>("BeetleBullet", 3);
        beetle = make<BeetleFishAsset>("Beetle");
        ASSERT_NE(beetle, nullptr);
        // played() hands over the sounds since its last call, so calling it here drops any made
        // during setup.
        played();
    }

    // Made afresh for each call, yet it has to refer to the fixture's own entries, timer and
    // counter: the tests read the changes back from those fields.
    spawn::BeetleRun beetleRun() {
        return {beetle, entries, kBeetleSpeed, thorns, kThornSpeed, shotTimer, volleyCounter};
    }
    void frameOf(float distance) {
        frame.timelineDistance = distance;
        spawn::updateBeetleFish(beetleRun(), spawn::Lanes{bag, lanes}, frame);
        spawn::updateBeetleFishBullets(beetleRun(), frame);
    }
    // The beetle in play, its mouth opened this frame.
    void openNearTheCar() {
        // No entry is involved: the beetle is put 600 right of the car, inside the 700 at which it
        // opens, and one frame at distance 0 opens its mouth.
        beetle->setActive(true);
        beetle->setPosition(frame.carPosition + engine::Vec2(600.0f, 100.0f));
        frameOf(0.0f);
        ASSERT_TRUE(beetle->isMouthOpened());
    }

    BeetleFishAsset* beetle = nullptr;
    engine::RefVector<BeetleBulletAsset> thorns;
    SpawnTimeline entries;
    float shotTimer = 0.0f;
    int volleyCounter = 0;
};

TEST_F(BeetleSpawnTest, OneBeetlePassesAtATimeInADrawnLaneAndOpensWithin700) {
    // The second entry falls due while the first beetle is still crossing. It must be used up
    // without drawing a lane, so the bag stays at 4.
    entries = timelineOf({1.0f, 2.0f});
    frameOf(1.5f);
    ASSERT_TRUE(beetle->isActive());
    EXPECT_NEAR(beetle->getPositionX(), kEntryX - kStep, 1e-3);
    EXPECT_EQ(bag.size(), 4u);
    frameOf(2.5f);
    EXPECT_EQ(entries.timeIndex, 2) << "the entry met the beetle in play and is spent";
    EXPECT_EQ(bag.size(), 4u);

    // From 900, a beetle 699 behind the car stands at 201 and is still in play. With the car at
    // 180 it would be at -519, past the leave line at -100.
    frame.carPosition.x = 900.0f;
    beetle->setPositionX(frame.carPosition.x + 700.0f + kStep);
    frameOf(2.5f);
    EXPECT_FALSE(beetle->isMouthOpened());
    beetle->setPositionX(frame.carPosition.x - 699.0f + kStep);
    frameOf(2.5f);
    EXPECT_TRUE(beetle->isMouthOpened()) << "behind the car alike";

    beetle->setPositionX(-100.0f + kStep - 0.5f);
    frameOf(2.5f);
    EXPECT_FALSE(beetle->isActive());
}

TEST_F(BeetleSpawnTest, AVolleyIsThreeThornsAimedAtTheCarEveryFifthOfASecond) {
    openNearTheCar();
    std::vector<int> shotFrames;
    for (int frameIndex = 1; frameIndex <= 60; ++frameIndex) {
        // The car climbs one point every frame, so a thorn aimed at a position from an earlier
        // frame would miss the expected direction.
        frame.carPosition.y = 200.0f + static_cast<float>(frameIndex);
        const int before = volleyCounter;
        frameOf(0.0f);
        // The counter runs 0, 1, 2 and back to 0, so the third thorn shows as a drop from 2 to 0
        // and never as a 3.
        if (volleyCounter != before || (before == 2 && volleyCounter == 0)) {
            shotFrames.push_back(frameIndex);
            // Earlier thorns are still flying when the next one is fired, so shot n uses pool slot
            // n - 1.
            BeetleBulletAsset* thorn = thorns[static_cast<std::size_t>(shotFrames.size() - 1)];
            ASSERT_TRUE(thorn->isActive());
            // Fired from the mouth toward the car, then flown in the same frame.
            const engine::Vec2 start = thorn->getPosition() - thorn->getDirection() * ((kCarSpeed + kThornSpeed) * kDt);
            // The start point is found by taking one frame of flight, (100 + 300) * kDt along the
            // thorn's own direction, off its present position.
            const engine::Vec2 aim = frame.carPosition - start;
            const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
            EXPECT_NEAR(thorn->getDirection().x, aim.x / length, 1e-4);
            EXPECT_NEAR(thorn->getDirection().y, aim.y / length, 1e-4);
            EXPECT_NEAR(start.y, beetle->getPositionY() - 10.0f, 1e-3);
        }
    }
    // 0.2, 0.4 and 0.6 s after the mouth opened, within a frame each.
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_NEAR(shotFrames[0], 12, 1);
    EXPECT_NEAR(shotFrames[1], 24, 1);
    EXPECT_NEAR(shotFrames[2], 36, 1);
    EXPECT_FALSE(beetle->isMouthOpened()) << "the third thorn closes it";
    EXPECT_EQ(volleyCounter, 0);
    // Nothing has collected sounds since SetUp, so the three must cover the opening frame as well
    // as the shots.
    EXPECT_EQ(played().size(), 3u);
}

TEST_F(BeetleSpawnTest, ABeetleFoundDeadAtAShotClosesWithoutFiringAndHoldsTheThorns) {
    openNearTheCar();
    // Sets up the middle of a volley by hand: one thorn in flight and the counter at 1, so that
    // the reset to 0 can be seen.
    thorns[0]->setActive(true);
    thorns[0]->setPosition(engine::Vec2(500.0f, 300.0f));
    thorns[0]->setDirection(engine::Vec2(0.0f, 1.0f));
    volleyCounter = 1;
    beetle->explosionChild(beetle->getMainSprite());
    ASSERT_TRUE(beetle->wasDied());
    engine::Vec2 thornAt;
    // The shot falls due about 12 frames after opening. The guard of 30 only keeps the loop from
    // running on if the mouth fails to close.
    for (int guard = 0; guard < 30 && beetle->isMouthOpened(); ++guard) {
        // Read before the frame runs, so after the loop it holds the thorn's place just before the
        // closing frame. The last check compares against exactly that.
        thornAt = thorns[0]->getPosition();
        frameOf(0.0f);
    }
    EXPECT_GT(thornAt.y, 300.0f) << "thorns fly up until the shot is due";
    EXPECT_FALSE(beetle->isMouthOpened());
    EXPECT_EQ(volleyCounter, 0);
    EXPECT_FALSE(thorns[1]->isActive());
    EXPECT_EQ(thorns[0]->getPosition(), thornAt) << "in that frame the thorns stand still";
}

TEST_F(BeetleSpawnTest, AThornFromTheCarsOwnPointFliesStraightLeftAndLeavesAtMinus100) {
    openNearTheCar();
    // Where the mouth will be once the beetle has moved in the frame.
    for (int guard = 0; guard < 30 && !thorns[0]->isActive(); ++guard) {
        frame.carPosition = beetle->getPosition() + engine::Vec2(5.0f - kStep, -10.0f);
        frameOf(0.0f);
    }
    // With the car on the mouth the aim has no length and cannot be scaled to a unit direction, so
    // a fixed direction to the left is expected.
    EXPECT_EQ(thorns[0]->getDirection(), engine::Vec2(-1.0f, 0.0f));
    thorns[0]->setPositionX(-100.0f + (kCarSpeed + kThornSpeed) * kDt - 0.5f);
    frameOf(0.0f);
    EXPECT_FALSE(thorns[0]->isActive());
}

} // namespace
} // namespace play::testing
