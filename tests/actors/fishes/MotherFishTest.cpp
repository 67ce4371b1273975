/*
 * Drives a mother fish frame by frame and checks how she shoots, steers and takes back her
 * children. A test gets a tuned fish from mother(), switches her on, advances her with step() and
 * then counts the children in play. Activation starts the volley and draws its direction from
 * GameRandom, so tests that depend on the direction seed the generator just before it. Delays are
 * changed between steps to make a shot fall in one known frame or to hold back further shots.
 */
#include "tests/actors/enemies/EnemyFixture.h"

#include "actors/MotherFishAsset.h"
#include "app/GameRandom.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace actors::testing {
namespace {

// The delays passed in are in seconds. With steps of 1/60 s the default child delay of 0.5 means
// one shot per 30 frames, and a direction delay of 100 keeps the first direction for the whole of
// a short test.
class MotherFishTest : public EnemyFixture {
protected:
    // A mother with her children, tuned, not yet active.
    MotherFishAsset* mother(float childDelay = 0.5f, float speed = 500.0f, float nextVectorDelay = 100.0f) {
        // The pointer is not owned by the caller. A failed load gives null, which the tests catch
        // with ASSERT_NE before touching the fish.
        MotherFishAsset* fish = make<MotherFishAsset>("MotherFish");
        if (!fish) return nullptr;
        EXPECT_EQ(fish->createChilds().size(), 20u);
        fish->setChildDelay(childDelay);
        fish->setSpeed(speed);
        fish->setNextVectorDelay(nextVectorDelay);
        fish->setPosition(engine::Vec2(600, 300));
        return fish;
    }

    // Counts by each child's own switch, so a child that a test activated by hand is included too.
    static int inFlight(const MotherFishAsset* fish) {
        const auto& children = fish->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [](const ChildFishAsset* child) { return child->isActive(); }));
    }

    // A seed whose first draw picks the volley direction of that choice.
    static long seedFor(std::uint32_t choice) {
        // The search ends only for a choice of 0, 1 or 2, since it compares with a remainder of 3.
        // It returns with one number already drawn, so the caller has to seed again with the
        // result to get that first draw back.
        for (long seed = 0;; ++seed) {
            GameRandom::seed(seed);
            if (GameRandom::next() % 3 == choice) return seed;
        }
    }
};

TEST_F(MotherFishTest, TheMotherCarriesTwentyParkedChildrenOfHerOwn) {
    MotherFishAsset* fish = mother();
    ASSERT_NE(fish, nullptr);
    EXPECT_FLOAT_EQ(fish->getSpeed(), 500.0f);
    EXPECT_FLOAT_EQ(fish->getMinMagnetizeScale(), 0.4f);
    EXPECT_EQ(fish->getFishSprite()->getLocalZOrder(), 1);
    EXPECT_FALSE(fish->isFired());
    for (ChildFishAsset* child : fish->getChildren()) {
        EXPECT_EQ(child->getParent(), fish);
        EXPECT_FALSE(child->isActive());
        // (10000, 10000) is the parking place far off the screen; later tests use the same point
        // to tell that a child was taken out of play.
        EXPECT_EQ(child->getPosition(), engine::Vec2(10000, 10000));
        EXPECT_FLOAT_EQ(child->getMinMagnetizeScale(), 0.8f);
        EXPECT_FALSE(bodyOn(child->getFishSprite()));
    }
    // The stats are given to the mother alone and must reach all her children. The integer 12 is
    // read back as the float 12.0.
    engine::ValueMap kill;
    kill["Character"] = true;
    kill["Air"] = 12;
    fish->setKillStats(kill);
    for (ChildFishAsset* child : fish->getChildren()) {
        EXPECT_TRUE(child->killedCharacter());
        EXPECT_FLOAT_EQ(child->getAirVolume(), 12.0f);
    }
}

TEST_F(MotherFishTest, ActivatedSheShootsOneChildEveryDelayTheFirstFourHeard) {
    MotherFishAsset* fish = mother(0.5f, 0.0f);  // children stay where they leave her
    ASSERT_NE(fish, nullptr);
    fish->setActive(true);
    EXPECT_TRUE(fish->isFired());
    EXPECT_TRUE(bodyOn(fish->getFishSprite()));
    // Reading the sounds also empties the record, so whatever activation played does not mix with
    // the shots counted below.
    played();
    struct Shot {
        int frames;  // since activation
        int inFlight;
    };
    // Shots are due at frames 30, 60, 90 and so on. The samples lie two frames to either side of a
    // due time, so float rounding of the summed time cannot shift a result; by frame 200 six are
    // due (200 / 30 = 6.7).
    const Shot shots[] = {{28, 0}, {32, 1}, {58, 1}, {62, 2}, {200, 6}};
    int done = 0;
    for (const Shot& shot : shots) {
        // The table counts frames from activation, so only the difference to the previous row is
        // stepped.
        step(fish, shot.frames - done);
        done = shot.frames;
        EXPECT_EQ(inFlight(fish), shot.inFlight) << shot.frames;
    }
    // Six children have left by now, yet only four shots were heard.
    EXPECT_EQ(played(), std::vector<std::string>(4, "Sounds/Blue_Fish_Shot.mp3"));
    for (ChildFishAsset* child : fish->getChildren())
        if (child->isActive()) { EXPECT_EQ(child->getDirection(), fish->getDirection()); }
}

TEST_F(MotherFishTest, VolleyDirectionsAreDrawnAmongThreeAndChildrenFlyThemUntilTheyLeaveHerBox) {
    const engine::Vec2 directions[] = {{-1.0f, 0.9f}, {-0.1f, -1.0f}, {1.0f, 0.4f}};
    for (std::uint32_t choice = 0; choice < 3; ++choice) {
        MotherFishAsset* fish = mother(1.0f / 60.0f);
        ASSERT_NE(fish, nullptr);
        // seedFor() has used up the draw it looked for; seeding again lets setActive() make that
        // same draw.
        GameRandom::seed(seedFor(choice));
        fish->setActive(true);
        EXPECT_EQ(fish->getDirection(), directions[choice]) << choice;
    }
    // (-1, 0.9) at 500: about 672 points per second, parked past x = -500.
    MotherFishAsset* fish = mother(10.0f);
    ASSERT_NE(fish, nullptr);
    GameRandom::seed(seedFor(0));
    fish->setActive(true);
    // The delay is half a frame, so the next step is certain to shoot. Two delays fit into that
    // step, yet only one child leaves.
    fish->setChildDelay(1.0f / 120.0f);
    step(fish, 1);
    ASSERT_EQ(inFlight(fish), 1);
    ChildFishAsset* child = fish->getChildren().at(0);
    // The child flies in the very frame it is shot: -1 * 500 / 60 = -8.33 across and 0.9 * 500 /
    // 60 = 7.5 up, measured from the mother.
    EXPECT_NEAR(child->getPositionX(), -500.0f / 60.0f, 1e-3);
    EXPECT_NEAR(child->getPositionY(), 450.0f / 60.0f, 1e-3);
    // A long delay keeps the other children at home while this one is followed.
    fish->setChildDelay(100.0f);
    // After 59 frames in all the child is at x = -491.7, still inside; after 62 it is at -516.7,
    // outside. Frame 60 would land on the limit of -500 itself and is not tested.
    step(fish, 58);
    EXPECT_TRUE(child->isActive());
    step(fish, 3);
    EXPECT_FALSE(child->isActive());
    EXPECT_EQ(child->getPosition(), engine::Vec2(10000, 10000));
}

TEST_F(MotherFishTest, DirectionChangesEveryNextVectorDelayOfFiring) {
    MotherFishAsset* fish = mother(100.0f, 500.0f, 0.1f);
    ASSERT_NE(fish, nullptr);
    // A fixed seed makes the run of directions repeatable. A redraw can pick the same direction
    // again, which leaves no trace in the list, so the check asks for two changes and not for one
    // per 0.1 s.
    GameRandom::seed(5);
    fish->setActive(true);
    std::vector<engine::Vec2> seen{fish->getDirection()};
    for (int i = 0; i < 60; ++i) {
        step(fish, 1);
        if (!(fish->getDirection() == seen.back())) seen.push_back(fish->getDirection());
    }
    EXPECT_GT(seen.size(), 2u);
}

TEST_F(MotherFishTest, HitsOnHerStopTheVolleyButAFinKnockedAwayDoesNot) {
    struct Reaction {
        const char* what;
        std::function<void(MotherFishAsset*)> hit;
        bool stillFired;
    };
    const Reaction reactions[] = {
        {"shot", [](MotherFishAsset* f) { f->explosionChild(f->getFishSprite()); }, false},
        {"body knocked away", [](MotherFishAsset* f) { f->throwChildToDirection(f->getFishSprite(), {0, 1}); }, false},
        {"other part knocked away", [](MotherFishAsset* f) { f->throwChildToDirection(f->getBubbles1(), {0, 1}); },
         true},
        {"burst", [](MotherFishAsset* f) { f->killAtPos({0, 0}, f->getFishSprite(), true); }, false},
        {"pre-bust", [](MotherFishAsset* f) { f->preBust(); }, false},
        {"sucked in", [](MotherFishAsset* f) {
             // The point is given in world coordinates, ten points left of her body. Setting it is
             // not enough to stop the volley here; the update that follows lets her act on it.
             f->setMagnetizePoint(f->convertToWorldSpace(f->getFishSprite()->getPosition() + engine::Vec2(-10, 0)));
             f->update(1.0f / 60.0f);
         }, false},
    };
    for (const Reaction& reaction : reactions) {
        // With no delay a stopped volley would otherwise fire every frame.
        MotherFishAsset* fish = mother(0.0f, 0.0f);
        ASSERT_NE(fish, nullptr);
        fish->setActive(true);
        reaction.hit(fish);
        EXPECT_EQ(fish->isFired(), reaction.stillFired) << reaction.what;
        // Counted after the hit, because the suction case runs an update of its own in which
        // children may leave.
        const int before = inFlight(fish);
        step(fish, 5);
        if (!reaction.stillFired) { EXPECT_EQ(inFlight(fish), before) << reaction.what; }
        // Suction also refuses a restart.
        fish->startFire();
        if (std::string(reaction.what) == "sucked in") { EXPECT_FALSE(fish->isFired()); }
    }
}

TEST_F(MotherFishTest, WithAllTwentyInFlightTheVolleyEndsUntilSheIsParked) {
    // Two and a half frames put each shot clearly between two updates, so a child leaves on every
    // third frame at the latest and 62 frames are enough for twenty.
    MotherFishAsset* fish = mother(2.5f / 60.0f, 0.0f);
    ASSERT_NE(fish, nullptr);
    fish->setActive(true);
    step(fish, 20 * 3 + 2);
    ASSERT_EQ(inFlight(fish), 20);
    step(fish, 30);
    EXPECT_EQ(inFlight(fish), 20);
    // Running out of children does not lower the flag; only parking her does so below.
    EXPECT_TRUE(fish->isFired());

    fish->setActive(false);
    EXPECT_EQ(inFlight(fish), 0);
    EXPECT_FALSE(fish->isFired());
    fish->setActive(true);
    step(fish, 4);
    EXPECT_EQ(inFlight(fish), 1);
}

TEST_F(MotherFishTest, ChildrenSwitchedByTheRunAreFlownOrLeftAsTheirSwitchSays) {
    MotherFishAsset* fish = mother(100.0f);
    ASSERT_NE(fish, nullptr);
    fish->setActive(true);
    ChildFishAsset* first = fish->getChildren().at(0);
    ChildFishAsset* fourth = fish->getChildren().at(3);
    // The run puts a child in play itself, and parks another one it hit.
    fourth->setActive(true);
    // Placed at the mother's origin so that its x is simply the distance flown: 8.33 after one
    // step and 16.67 after two.
    fourth->setPosition(engine::Vec2());
    fourth->setDirection(engine::Vec2(1.0f, 0.0f));
    fish->setChildDelay(1.0f / 120.0f);
    step(fish, 1);
    EXPECT_TRUE(first->isActive());
    EXPECT_NEAR(fourth->getPositionX(), 500.0f / 60.0f, 1e-3);
    first->setActive(false);
    fish->setChildDelay(100.0f);
    step(fish, 1);
    EXPECT_EQ(first->getPosition(), engine::Vec2(10000, 10000));
    EXPECT_NEAR(fourth->getPositionX(), 1000.0f / 60.0f, 1e-3);

    // The first child free is shot next.
    fish->setActive(false);
    fish->setActive(true);
    // With the fourth child already out, a shot must still take the lowest free index, the first,
    // and not go on after the fourth.
    fourth->setActive(true);
    fish->setChildDelay(1.0f / 120.0f);
    step(fish, 1);
    EXPECT_TRUE(first->isActive());
    EXPECT_FALSE(fish->getChildren().at(1)->isActive());
}

TEST_F(MotherFishTest, AChildTheRunStillHoldsOutlivesHerMother) {
    engine::RefPtr<ChildFishAsset> child;
    {
        MotherFishAsset* fish = mother();
        ASSERT_NE(fish, nullptr);
        // The RefPtr is a second owner of the child besides the mother.
        child = fish->getChildren().at(0);
        fish->removeFromParent();
        // Draining the pool drops the references still waiting there, so the mother is gone before
        // the child is used again.
        engine::AutoreleasePool::current().drain();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    child->setActive(true);
    EXPECT_TRUE(child->isActive());
}

TEST_F(MotherFishTest, AMotherOrChildWithoutItsFishSpriteIsRefused) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MotherFishAsset::createWithName("MotherFish", "Bomb.lvasset", world), nullptr);
    EXPECT_EQ(ChildFishAsset::createWithName("ChildAsset", "Bomb.lvasset", world), nullptr);
    // The leading colons are needed: inside actors::testing a plain testing would name this
    // namespace and not GoogleTest's.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("ERROR: asset Bomb.lvasset has no part \"FishSprite\""), std::string::npos) << errors;
}

} // namespace
} // namespace actors::testing
