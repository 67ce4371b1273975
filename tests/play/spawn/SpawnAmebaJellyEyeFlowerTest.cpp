/*
 * Exercises the three spawners that pick lanes from the fixed list and the one that takes the lane
 * from the timeline entry. Each test fills a pool with parked actors, sets the shared frame, and
 * calls the update function once per simulated frame. One call both brings in a due entry and
 * moves what is in play, so positions set by hand carry one step extra. The name, entries, pool,
 * speed and leave line travel together in a braced kind.
 */
#include "tests/play/spawn/SpawnFixture.h"

#include "actors/AmebaFish.h"
#include "actors/BluebberAsset.h"
#include "actors/EyeFish.h"
#include "actors/FlowerFishAsset.h"
#include "actors/FlowerFishChildAsset.h"
#include "play/SpawnAmebaJellyEyeFlower.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace play::testing {
namespace {

class LaneReadingSpawnTest : public SpawnFixture {
protected:
};

// Set equality asks two things of the 40 spawns in lanesOf: no foreign lane turns up, and each
// listed lane turns up at least once. The fixture's fixed random seed keeps that second half
// repeatable.
TEST_F(LaneReadingSpawnTest, EachKindEntersOnlyInItsOwnLanesAndLeavesAtItsLine) {
    const std::vector<int> bagBefore = bag;
    EXPECT_EQ(lanesOf<BluebberAsset>(pool<BluebberAsset>("Meduza", 1), "Meduza", -300.0f,
                                     [&](const auto& kind) { spawn::updateBluebbers(kind, lanes, frame); }),
              (std::set<int>{320}));
    EXPECT_EQ(lanesOf<AmebaFish>(pool<AmebaFish>("AmebaAsset", 1), "AmebaAsset", -50.0f,
                                 [&](const auto& kind) { spawn::updateAmebaFishes(kind, lanes, frame); }),
              (std::set<int>{213, 320, 426}));
    engine::RefVector<FlowerFishChildAsset> shots = pool<FlowerFishChildAsset>("FlowerChildAssets", 1);
    EXPECT_EQ(lanesOf<FlowerFishAsset>(pool<FlowerFishAsset>("FlowerAsset", 1), "FlowerAsset", -200.0f,
                                       [&](const auto& kind) { spawn::updateFlowerFishes(kind, shots, lanes, frame); }),
              (std::set<int>{213, 320, 426, 533}));
    EXPECT_EQ(bag, bagBefore) << "none of them takes lanes from the bag";
}

TEST_F(LaneReadingSpawnTest, AmebaEntersUprightAndTurnsSlowlyClockwise) {
    // The fish is left at 40 degrees first, so a spawn that kept the old angle would end above 40.
    // It enters on the first call and turns in that same call, which is why three calls give three
    // turns of 5 * kDt.
    engine::RefVector<AmebaFish> fishes = pool<AmebaFish>("AmebaAsset", 1);
    SpawnTimeline entries = timelineOf({1.0f});
    fishes[0]->setRotation(40.0f);
    frame.timelineDistance = 2.0f;
    for (int i = 0; i < 3; ++i) spawn::updateAmebaFishes({"AmebaFish", entries, fishes, 60.0f, -50.0f}, lanes, frame);
    EXPECT_NEAR(fishes[0]->getRotation(), 3 * 5.0f * kDt, 1e-4);
}

TEST_F(LaneReadingSpawnTest, AJellyfishGroupLightsItsBeamOnceWithin500OfTheCar) {
    engine::RefVector<BluebberAsset> groups = pool<BluebberAsset>("Meduza", 1);
    // With an empty timeline nothing can enter, so the group activated by hand is the only one in
    // play.
    SpawnTimeline entries;
    auto run = [&] { spawn::updateBluebbers({"Bluebber", entries, groups, kKindSpeed, -300.0f}, lanes, frame); };
    groups[0]->setActive(true);
    // The car is moved right so the group can be far behind it and still in play: 700 - 501 is
    // 199, while from the usual 180 it would be -321, already past the leave line at -300.
    frame.carPosition.x = 700.0f;
    for (float gap : {501.0f, -501.0f}) {
        // The update moves the group left by kStep before the gap counts, so adding kStep here
        // makes the measured gap exactly the one named in the loop.
        groups[0]->setPositionX(frame.carPosition.x + gap + kStep);
        run();
        EXPECT_FALSE(groups[0]->isLightTurned()) << gap;
    }
    groups[0]->setPositionX(frame.carPosition.x - 499.0f + kStep);
    run();
    EXPECT_TRUE(groups[0]->isLightTurned()) << "behind the car alike";
}

TEST_F(LaneReadingSpawnTest, AFlowerFiresOneShotWithin800AndTheShotStaysInTheWorld) {
    // Two flowers share one shot on purpose: the second flower to come near the car finds the shot
    // pool empty.
    engine::RefVector<FlowerFishAsset> flowers = pool<FlowerFishAsset>("FlowerAsset", 2);
    engine::RefVector<FlowerFishChildAsset> shots = pool<FlowerFishChildAsset>("FlowerChildAssets", 1);
    SpawnTimeline entries = timelineOf({1.0f, 1.0f, 1.0f});
    auto run = [&] {
        spawn::updateFlowerFishes({"FlowerFish", entries, flowers, kKindSpeed, -200.0f}, shots, lanes, frame);
    };
    frame.timelineDistance = 2.0f;
    // One call takes at most one entry, so three entries that are all due need three calls. The
    // last is spent although no flower is free.
    for (int i = 0; i < 3; ++i) run();
    EXPECT_EQ(entries.timeIndex, 3);
    EXPECT_EQ(activeCount(flowers), 2) << "the third entry finds both flowers in play";

    // Only the first flower is brought near. The second is still close to its entry point at 1260,
    // about 1080 from the car, so it cannot take the shot first.
    flowers[0]->setPositionX(frame.carPosition.x + 801.0f + kStep);
    run();
    EXPECT_FALSE(flowers[0]->wasAnimated());
    flowers[0]->setPositionX(frame.carPosition.x + 799.0f + kStep);
    run();
    ASSERT_TRUE(flowers[0]->wasAnimated());
    ASSERT_TRUE(shots[0]->isActive());
    // Fired 95 below the flower, then moved with the world in the same frame.
    EXPECT_NEAR(shots[0]->getPositionX(), flowers[0]->getPositionX() - kCarSpeed * kDt, 1e-3);
    EXPECT_FLOAT_EQ(shots[0]->getPositionY(), flowers[0]->getPositionY() - 95.0f);

    flowers[1]->setPositionX(frame.carPosition.x + kStep);
    run();
    EXPECT_TRUE(flowers[1]->wasAnimated()) << "fired without a shot: the only one is in play";

    const float shotX = shots[0]->getPositionX();
    run();
    // The expected move is 100 * kDt, the car's speed alone; adding the flowers' own 60 would give
    // kStep instead.
    EXPECT_NEAR(shots[0]->getPositionX(), shotX - kCarSpeed * kDt, 1e-3) << "the shot moves with the world only";
    // One move of kCarSpeed * kDt takes the shot to -200.5, half a point past its line, which
    // leaves room for float rounding.
    shots[0]->setPositionX(-200.0f + kCarSpeed * kDt - 0.5f);
    run();
    EXPECT_FALSE(shots[0]->isActive());
}

// Builds an entry from whichever fields are given, so a test can leave one out.
engine::Value eyeEntry(std::initializer_list<std::pair<const std::string, engine::Value>> fields) {
    return engine::Value(engine::ValueMap(fields));
}

TEST_F(LaneReadingSpawnTest, AnEyeFishTakesItsLaneLengthAndOrientationFromItsEntry) {
    // Two fish for three entries: had the incomplete entry used up a fish, the entry for lane 7
    // would find none free.
    engine::RefVector<EyeFish> fishes = pool<EyeFish>("EyeAsset", 2);
    SpawnTimeline entries;
    entries.times = {
        eyeEntry({{"Time", engine::Value(1.0f)},
                  {"Length", engine::Value(60.0f)},
                  {"Orientation", engine::Value(2)},
                  {"SegmentIndex", engine::Value(3)}}),
        eyeEntry({{"Time", engine::Value(1.0f)}, {"Length", engine::Value(60.0f)}, {"SegmentIndex", engine::Value(1)}}),
        eyeEntry({{"Time", engine::Value(1.0f)},
                  {"Length", engine::Value(60.0f)},
                  {"Orientation", engine::Value(1)},
                  {"SegmentIndex", engine::Value(7)}}),
    };
    frame.timelineDistance = 2.0f;
    // The fraction tells truncation from rounding: 41.7 must be stored as 41, not 42.
    frame.travelledDistance = 41.7f;
    fishes[0]->setRotation(30.0f);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) spawn::updateEyeFishes({"EyeFish", entries, fishes, kKindSpeed, -300.0f}, lanes, frame);
    // Capture ends here, before the first ASSERT, because a failing ASSERT returns from the test
    // and would leave stderr captured.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(entries.timeIndex, 3);
    ASSERT_TRUE(fishes[0]->isActive());
    EXPECT_NE(errors.find("Orientation"), std::string::npos) << "an entry without an orientation brings no fish";
    // SegmentIndex is an index into lanes, so 3 gives 426; index 7 is held to the last one, 4,
    // which gives 533.
    EXPECT_EQ(fishes[0]->getPositionY(), 426.0f);
    ASSERT_TRUE(fishes[1]->isActive());
    EXPECT_EQ(fishes[1]->getPositionY(), 533.0f) << "lane 7 is taken as the nearest lane";
    EXPECT_FLOAT_EQ(fishes[1]->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(fishes[0]->getDistance(), 60.0f);
    // Orientation 2 means upright here, and the 30 degrees set beforehand show that the spawn
    // writes the angle. Orientation 1 gives the 90 degrees of the other fish.
    EXPECT_FLOAT_EQ(fishes[0]->getRotation(), 0.0f);
    EXPECT_EQ(fishes[0]->getPositionOnGame(), 41);
}

} // namespace
} // namespace play::testing
