/*
 * Runs the updaters of a real SubmarineLayer scene against a hand-made level in which each kind is
 * due once, at distance 1. The table from kindCases drives both sides: everyKindOnce turns its
 * keys into level entries, and the first test walks its rows to call each updater on the same
 * scene. Tests steer by writing the timeline and travelled distances directly before they call an
 * updater for one frame. Coins, rockets and the gold box have no row and get a test of their own.
 */
#include "tests/play/support/LevelEntry.h"
#include "tests/play/support/PlaySceneTest.h"

#include "actors/AmebaFish.h"
#include "actors/BeetleFishAsset.h"
#include "actors/BluebberAsset.h"
#include "actors/BombAsset.h"
#include "actors/CarAsset.h"
#include "actors/CarBuilding.h"
#include "actors/CoinsAsset.h"
#include "actors/FishSchoolAsset.h"
#include "actors/FlowerFishAsset.h"
#include "actors/GreenFishAsset.h"
#include "actors/LevelCompleteAsset.h"
#include "actors/MotherFishAsset.h"
#include "actors/PlainFishKinds.h"
#include "actors/RunnerFishes.h"
#include "app/CarBlueprint.h"
#include "app/flow/GameManager.h"
#include "overlays/DangerSign.h"
#include "play/SubmarineLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The run with its pools and distances in reach.
class SpawnScene : public SubmarineLayer {
public:
    using GameplayLayer::amebaFishes_;
    using GameplayLayer::beetleFish_;
    using GameplayLayer::bluebbers_;
    using GameplayLayer::bombs_;
    using GameplayLayer::car_;
    using GameplayLayer::cockFishes_;
    using GameplayLayer::coins_;
    using GameplayLayer::dangerSigns_;
    using GameplayLayer::electricFishes_;
    using GameplayLayer::flowerFishes_;
    using GameplayLayer::frontalFishes_;
    using GameplayLayer::goldBox_;
    using GameplayLayer::greenFishes_;
    using GameplayLayer::hiddenFishes_;
    using GameplayLayer::levelDistance_;
    using GameplayLayer::maniacFishes_;
    using GameplayLayer::monsterFishes_;
    using GameplayLayer::motherFishes_;
    using GameplayLayer::octupusFishes_;
    using GameplayLayer::piranias_;
    using GameplayLayer::samuraiFishes_;
    using GameplayLayer::spawnLanes_;
    using GameplayLayer::thrones_;
    using GameplayLayer::timelineDistance_;
    using GameplayLayer::travelledDistance_;
    using GameplayLayer::turtleFishes_;
    using GameplayLayer::visibleSize_;
    using GameplayLayer::zombiFishes_;
};

using Updater = void (SubmarineLayer::*)(float);
using FirstOf = std::function<ObstacleAsset*(SpawnScene&)>;

template <class Pool>
ObstacleAsset* first(const Pool& pool) {
    return pool.empty() ? nullptr : pool[0];
}

// One row of the table: the updater under test and what is needed to feed it and read its result.
// A row added to kindCases enters both the level and the first test without further code.
struct KindCase {
    const char* key;
    Updater update;
    // A function and not a pointer, since the table is static and outlives each scene; the actor
    // is looked up in the scene of the running test.
    FirstOf actor;
    float leaveLine;
};

// Each kind of the scene through its own updater: the pool its timeline
// fills, its speed and its leave line.
const std::vector<KindCase>& kindCases() {
    // Built on the first call and shared from then on. Beetle is a single actor and not a pool, so
    // its row goes around first().
    static const std::vector<KindCase> cases = {
        {"GreenFish", &SubmarineLayer::updateFishes, [](SpawnScene& s) { return first(s.greenFishes_); }, -100.0f},
        {"MonsterFish", &SubmarineLayer::updateMonsters, [](SpawnScene& s) { return first(s.monsterFishes_); },
         -150.0f},
        {"CockFish", &SubmarineLayer::updateCocks, [](SpawnScene& s) { return first(s.cockFishes_); }, -100.0f},
        {"OctupusFish", &SubmarineLayer::updateOctupusFishes, [](SpawnScene& s) { return first(s.octupusFishes_); },
         -100.0f},
        {"Bomb", &SubmarineLayer::updateBombs, [](SpawnScene& s) { return first(s.bombs_); }, -100.0f},
        {"Bluebber", &SubmarineLayer::updateBluebbers, [](SpawnScene& s) { return first(s.bluebbers_); }, -300.0f},
        {"FlowerFish", &SubmarineLayer::updateFlowerFishes, [](SpawnScene& s) { return first(s.flowerFishes_); },
         -200.0f},
        {"AmebaFish", &SubmarineLayer::updateAmebaFishes, [](SpawnScene& s) { return first(s.amebaFishes_); }, -50.0f},
        {"Pirania", &SubmarineLayer::updatePiranies, [](SpawnScene& s) { return first(s.piranias_); }, -100.0f},
        {"Throne", &SubmarineLayer::updateThrones, [](SpawnScene& s) { return first(s.thrones_); }, -300.0f},
        {"ZombiFish", &SubmarineLayer::updateZombiFishes, [](SpawnScene& s) { return first(s.zombiFishes_); }, -100.0f},
        {"MotherFish", &SubmarineLayer::updateMotherFishes, [](SpawnScene& s) { return first(s.motherFishes_); },
         -800.0f},
        {"TurtleFish", &SubmarineLayer::updateTurtleFishes, [](SpawnScene& s) { return first(s.turtleFishes_); },
         -200.0f},
        {"FrontalFish", &SubmarineLayer::updateFrontalFishes, [](SpawnScene& s) { return first(s.frontalFishes_); },
         -200.0f},
        {"ManiacFish", &SubmarineLayer::updateManiacFishes, [](SpawnScene& s) { return first(s.maniacFishes_); },
         -200.0f},
        {"SamuraiFish", &SubmarineLayer::updateSamuraiFishes, [](SpawnScene& s) { return first(s.samuraiFishes_); },
         -200.0f},
        {"ElectricFish", &SubmarineLayer::updateElectricFishes, [](SpawnScene& s) { return first(s.electricFishes_); },
         -100.0f},
        {"HiddenFish", &SubmarineLayer::updateHiddenFishes, [](SpawnScene& s) { return first(s.hiddenFishes_); },
         -100.0f},
        {"Beetle", &SubmarineLayer::updateBeetleFish, [](SpawnScene& s) -> ObstacleAsset* { return s.beetleFish_; },
         -100.0f},
    };
    return cases;
}

constexpr float kKindSpeed = 70.0f;
constexpr float kDt = 1.0f / 60.0f;

// A level entry whose every enemy kind comes once at distance 1.
engine::ValueMap everyKindOnce() {
    play_testing::Entry level;
    level.set("DistanceCoins", engine::Value(1.0f))
        .set("KilledByRocketCoins", engine::Value(1.0f))
        .set("KilledByShieldCoins", engine::Value(1.0f))
        .set("LevelBonusCoins", engine::Value(10));
    // These two have no row in the table but are needed by the second test.
    std::vector<const char*> keys{"Rocket", "Coins"};
    for (const KindCase& c : kindCases()) keys.push_back(c.key);
    for (const char* key : keys) {
        engine::ValueMap kind;
        // A single distance of 1: not due at 0.5, due at 1.5, the two values the tests write.
        kind["Times"] = engine::Value(engine::ValueVector{engine::Value(1.0f)});
        kind["Speed"] = engine::Value(kKindSpeed);
        kind["Kill"] = engine::Value(engine::ValueMap{});
        kind["BulletSpeed"] = engine::Value(300.0f);
        kind["ChildSpeed"] = engine::Value(200.0f);
        kind["ChildDelay"] = engine::Value(0.3f);
        kind["NextVectorDelay"] = engine::Value(2.0f);
        level.set(key, engine::Value(std::move(kind)));
    }
    return level.map();
}

class SpawnSceneTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        GameManager::getInstance();
        run = openHandMade<SpawnScene>(everyKindOnce(), 0);
        // A fatal failure here makes gtest skip the test body, so the tests can dereference run
        // without a check of their own.
        ASSERT_NE(run, nullptr);
    }
    void TearDown() override {
        // The reference goes before the base fixture is torn down; as a member it would otherwise
        // last until the fixture object is destroyed.
        run = nullptr;
        PlaySceneTest::TearDown();
    }

    engine::RefPtr<SpawnScene> run;
};

TEST_F(SpawnSceneTest, EachUpdaterBringsItsKindInScrollsItAtItsSpeedAndParksItAtItsLine) {
    SpawnScene& scene = *run;
    const float entryX = scene.visibleSize_.width + 300.0f;
    // The scroll of one frame: the kind's own speed plus the car's, times the frame time. It is
    // taken once, so the car's speed has to stay the same over the loop.
    const float step = (kKindSpeed + scene.car_->getCurrentSpeed()) * kDt;
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.key);
        ObstacleAsset* actor = c.actor(scene);
        ASSERT_NE(actor, nullptr) << "the set-up built the pool";
        // Set back for each row, since the rows share one scene and the previous one left it at
        // 1.5.
        scene.timelineDistance_ = 0.5f;
        (scene.*c.update)(kDt);
        EXPECT_FALSE(actor->isActive());
        scene.timelineDistance_ = 1.5f;
        (scene.*c.update)(kDt);
        ASSERT_TRUE(actor->isActive());
        // The actor enters and moves within the same frame, so it is already one step left of the
        // entry point.
        EXPECT_NEAR(actor->getPositionX(), entryX - step, 1e-2);
        const auto& lanes = scene.spawnLanes_;
        EXPECT_TRUE(std::count(lanes.begin(), lanes.end(), static_cast<int>(actor->getPositionY())));

        // After the step it stands 1 right of the line, for a line of -100 at -99, and has to
        // stay.
        actor->setPositionX(c.leaveLine + step + 1.0f);
        (scene.*c.update)(kDt);
        EXPECT_TRUE(actor->isActive()) << "right of " << c.leaveLine;
        // Already past the line before its move, so kinds that test before moving and kinds that
        // test after it both leave in this one frame.
        actor->setPositionX(c.leaveLine - 1.0f);
        (scene.*c.update)(kDt);
        EXPECT_FALSE(actor->isActive()) << "past " << c.leaveLine;
    }
}

TEST_F(SpawnSceneTest, CoinsRocketSignsAndTheGoldBoxComeThroughTheirUpdaters) {
    SpawnScene& scene = *run;
    scene.timelineDistance_ = 1.5f;
    scene.updateCoins(kDt);
    int coinsInPlay = 0;
    for (CoinsAsset* pattern : scene.coins_) coinsInPlay += pattern->isActive() ? 1 : 0;
    EXPECT_EQ(coinsInPlay, 1);

    scene.travelledDistance_ = 20.0f;
    scene.updateRockets(kDt);
    ASSERT_FALSE(scene.dangerSigns_.empty());
    EXPECT_EQ(scene.dangerSigns_[0]->getState(), kDangerSignWarning);
    // The sign records the travelled distance of 20 and not the timeline's 1.5.
    EXPECT_FLOAT_EQ(scene.dangerSigns_[0]->getDistance(), 20.0f);

    // Level 0 with level 1 still locked ends at a gold box.
    ASSERT_NE(scene.goldBox_, nullptr);
    // With exactly 5 left to the end the box stays out; with 4.9 left it comes.
    scene.travelledDistance_ = scene.levelDistance_ - 5.0f;
    scene.updateLevelCompleteObject(kDt);
    EXPECT_FALSE(scene.goldBox_->isActive());
    scene.travelledDistance_ = scene.levelDistance_ - 4.9f;
    scene.updateLevelCompleteObject(kDt);
    EXPECT_TRUE(scene.goldBox_->isActive());
}

} // namespace
