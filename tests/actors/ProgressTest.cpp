/*
 * Checks how the garage, the coins, the levels and the scores keep the player's progress, and how
 * the garage turns that progress into a built car. Tests change state through a manager and then
 * look at it from outside as well: the raw value in the store, the traced lines, or the platform
 * calls collected by java. Values read after restart() show that they had reached the store. Cars
 * are built into the game world of a gallery level, so counting that node's children shows whether
 * a failed build left something behind.
 */
#include "tests/app/support/AppTest.h"

#include "actors/CarAsset.h"
#include "actors/CarBuilding.h"
#include "actors/DriverAsset.h"
#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/LevelManager.h"
#include "app/ScoreManager.h"
#include "level/LevelScene.h"
#include "engine/data/PropertyList.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The garage's cars are built by the actors floor, as the flow sets it up.
class ProgressTest : public AppTest {
protected:
    // Cars are level assets: they are built in the game world of a level.
    void SetUp() override {
        AppTest::SetUp();
        installCarBuilder();
        gallery = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
        ASSERT_NE(gallery, nullptr);
        parent = gallery->getGameWorldNode();
    }
    void TearDown() override {
        // The references are given up before the base class tears down, as the members themselves
        // are only destroyed after TearDown has returned.
        parent = nullptr;
        gallery = nullptr;
        setCarBuilder(nullptr);
        AppTest::TearDown();
    }

    static CharacterManager& garage() { return *CharacterManager::getInstance(); }
    static LevelManager& levels() { return *LevelManager::getInstance(); }
    static ScoreManager& scores() { return *ScoreManager::getInstance(); }
    // Reads the store directly and not through a manager, so a test sees the written form of a
    // value.
    static int stored(const std::string& key) { return store()->getIntegerForKey(key.c_str()); }

    engine::RefPtr<LevelScene> gallery;
    engine::RefPtr<engine::Node> parent;
};

// --- garage -------------------------------------------------------------------

TEST_F(ProgressTest, OwnedListsAreDigitListsThatKeepTypeZeroAndSurviveARestart) {
    // With nothing bought, just type 0 of each kind is owned. The driver loop starts at -1 to
    // cover a value below the range.
    for (int type = 0; type < kCarTypeCount; ++type) EXPECT_EQ(garage().isCarBought(CarType(type)), type == 0);
    for (int type = -1; type < kDriverTypeCount; ++type) EXPECT_EQ(garage().isDriverBought(DriverType(type)), type == 0);

    garage().buyCar(kCarCarroty);
    // The list is a decimal number with one digit per type. Putting 2 behind a lone 0 would give
    // 02, which is 2, and lose type 0, so the digits read 20. Type 1 then goes to the end: 201.
    EXPECT_EQ(stored("BoughtCarType"), 20);
    garage().buyCar(kCarGreen);
    EXPECT_EQ(stored("BoughtCarType"), 201);
    // Counts the traced writes, since the stored number alone could not tell a rewrite of the same
    // value from no write.
    std::size_t writes = traced({"store.set", "BoughtCarType"}).size();
    garage().buyCar(kCarCarroty);
    EXPECT_EQ(traced({"store.set", "BoughtCarType"}).size(), writes) << "buying an owned car writes nothing";
    garage().buyDriver(kDriverOrvik);
    garage().setSelectCarWithCarType(kCarGreen);
    garage().setSelectDriverWithCarType(kDriverOrvik);

    restart();
    for (int type = 0; type < kCarTypeCount; ++type) EXPECT_TRUE(garage().isCarBought(CarType(type)));
    EXPECT_TRUE(garage().isDriverBought(kDriverOrvik));
    EXPECT_FALSE(garage().isDriverBought(kDriverRed));
    EXPECT_EQ(garage().getSelectedCarType(), kCarGreen);
    EXPECT_EQ(garage().getSelectedDriverType(), kDriverOrvik);
}

TEST_F(ProgressTest, UpgradesUseComposedKeysAndALevelAboveTheStoredOneIsLocked) {
    // The digits are the upgrade kind, the car and, for a segment, the level: propeller 3 and
    // Carroty 2 give 32; gun 4, Yellow 0 and level 4 give 404.
    EXPECT_EQ(CharacterManager::itemIndexKey(kUpgradePropeller, kCarCarroty), "ItemIndex_32");
    EXPECT_EQ(CharacterManager::itemSegmentIndexKey(kUpgradeGun, kCarYellow, 4), "ItemSegmentIndex_404");

    garage().unlockItem(kUpgradeBattery, kCarGreen, 2);
    garage().unlockItemSegment(kUpgradeBattery, kCarGreen, 2, 3);
    // Writes a segment for level 3 while the item itself stays at level 2, which sets up the
    // refusal checked below.
    garage().unlockItemSegment(kUpgradeBattery, kCarGreen, 3, 4);
    EXPECT_EQ(stored("ItemIndex_11"), 2);
    EXPECT_EQ(stored("ItemSegmentIndex_112"), 3);
    EXPECT_TRUE(garage().isItemSegmentUnlocked(kUpgradeBattery, kCarGreen, 2, 3));
    EXPECT_FALSE(garage().isItemSegmentUnlocked(kUpgradeBattery, kCarGreen, 2, 4));
    EXPECT_FALSE(garage().isItemSegmentUnlocked(kUpgradeBattery, kCarGreen, 3, 0)) << "level 3 is above the stored 2";
    EXPECT_FALSE(garage().isItemUnlocked(kUpgradeBattery, kCarYellow, 1));

    restart();
    EXPECT_EQ(garage().getItemIndex(kUpgradeBattery, kCarGreen), 2);
    EXPECT_EQ(garage().getItemSegmentIndex(kUpgradeBattery, kCarGreen, 2), 3);
}

TEST_F(ProgressTest, OnlyTheFirstUpgradesOfTheYellowCarAreSocialEvents) {
    struct Case {
        UpgradeBoatMenuItemType item;
        CarType car;
        int level, segment;
        std::vector<std::string> calls;
    };
    // The number in the event is 5 x level + segment: level 1 with segment 3 gives 8, level 2 with
    // segment 0 gives 10. The next step, 2/1, would be 11 and is silent, and so are the cases for
    // the other two cars.
    const std::vector<Case> cases = {
        {kUpgradeEngine, kCarYellow, 1, 3, {"logEvent(Updated-Engine-8)"}},
        {kUpgradeAirTank, kCarYellow, 2, 0, {"logEvent(Updated-AirTank-10)"}},
        {kUpgradeGun, kCarYellow, 0, 0, {"logEvent(Updated-Gun-0)"}},
        {kUpgradeEngine, kCarYellow, 2, 1, {}},
        {kUpgradePropeller, kCarGreen, 0, 1, {}},
        {kUpgradeBattery, kCarCarroty, 0, 0, {}},
    };
    for (const Case& c : cases) {
        garage().unlockItemSegment(c.item, c.car, c.level, c.segment);
        EXPECT_EQ(java.takeCalls(), c.calls) << "kind " << c.item << " car " << c.car << " at " << c.level << "/"
                                             << c.segment;
    }
}

// The generated data: start values (air, electricity, propeller, engine, gun)
// Yellow 10000/10000/200/10/2.5, Green 12000/12000/250/20/5; air and battery
// add 2000 a variant and 400 a segment, the propeller 50 and 10, the engine's
// speed 5 and 1 with a strength of 1 + variant / 2; the gun's radius is
// 5 x variant + segment and its ammunition 3 + 5 x variant + segment.
TEST_F(ProgressTest, CreateCarAddsTheReachedUpgradesToTheStartValues) {
    // Without upgrades the car shows its start values; level 0 and segment 0 add only the gun's 3
    // bullets and the base strength of 1.
    CarAsset* plain = garage().createCar(kCarYellow, kDriverSergeant, parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getParent(), parent.get());
    EXPECT_EQ(plain->getName(), "YellowCarAsset");
    EXPECT_EQ(plain->getGunType(), kGunRedBullets);
    EXPECT_FLOAT_EQ(plain->getAirVolume(), 10000);
    EXPECT_FLOAT_EQ(plain->getBatteryVolume(), 10000);
    EXPECT_FLOAT_EQ(plain->getMotorSpeed(), 10);
    EXPECT_FLOAT_EQ(plain->getSpeed(), 200);
    EXPECT_FLOAT_EQ(plain->getBoatStartSpeed(), 200);
    EXPECT_FLOAT_EQ(plain->getMotorStrength(), 1);
    EXPECT_FLOAT_EQ(plain->getBulletRadius(), 20) << "a radius of 0 gives the base 20";
    EXPECT_EQ(plain->getBulletQuantity(), 5) << "3 + 2.5 truncated";

    garage().unlockItem(kUpgradeAirTank, kCarGreen, 2);
    garage().unlockItemSegment(kUpgradeAirTank, kCarGreen, 2, 3);
    garage().unlockItem(kUpgradeEngine, kCarGreen, 1);
    garage().unlockItemSegment(kUpgradeEngine, kCarGreen, 1, 4);
    garage().unlockItem(kUpgradePropeller, kCarGreen, 4);
    garage().unlockItem(kUpgradeGun, kCarGreen, 1);
    garage().unlockItemSegment(kUpgradeGun, kCarGreen, 1, 2);
    CarAsset* tuned = garage().createCar(kCarGreen, kDriverRed, parent);
    ASSERT_NE(tuned, nullptr);
    // Air at level 2, segment 3 adds 2 x 2000 + 3 x 400 = 5200.
    EXPECT_FLOAT_EQ(tuned->getAirVolume(), 12000 + 5200);
    EXPECT_FLOAT_EQ(tuned->getCurrentAirVolume(), 17200) << "a new car starts full";
    EXPECT_FLOAT_EQ(tuned->getBatteryVolume(), 12000);
    // Engine level 1, segment 4 adds 5 + 4 = 9 to the speed, and the strength is 1 + 1 / 2.
    EXPECT_FLOAT_EQ(tuned->getMotorSpeed(), 20 + 9);
    EXPECT_FLOAT_EQ(tuned->getMotorStrength(), 1.5);
    // Propeller level 4 adds 4 x 50 to the speed, while the boat's start speed keeps the value
    // without upgrades.
    EXPECT_FLOAT_EQ(tuned->getSpeed(), 250 + 200);
    EXPECT_FLOAT_EQ(tuned->getBoatStartSpeed(), 250);
    // Gun level 1, segment 2 puts 5 + 2 on top of the base radius of 20, and 3 + 5 + 2 = 10
    // bullets on top of Green's 5.
    EXPECT_FLOAT_EQ(tuned->getBulletRadius(), 27);
    EXPECT_EQ(tuned->getBulletQuantity(), 10 + 5);
    ASSERT_NE(tuned->getGun(), nullptr);
    EXPECT_EQ(tuned->getGun()->getParent(), tuned->getBoatSprite());
    EXPECT_EQ(tuned->getGun()->getLocalZOrder(), 4);
    EXPECT_EQ(tuned->getGun()->getPosition(), engine::Vec2(41, 10));
    EXPECT_EQ(tuned->getGun()->getContentSize(), engine::Size(32, 16));
}

TEST_F(ProgressTest, TheDriverSitsOnItsSeatAndTheDefaultFigureIsHidden) {
    struct Case {
        CarType car;
        DriverType driver;
        const char* figure;
        engine::Vec2 seat;
        float rotation;
        bool visible;
    };
    // Orvik appears in two cars because the seat depends on the car as well: Green puts him at
    // (-10, 35) with a rotation of -10, Carroty at (-35, 35) with none. Without a driver the car
    // still carries the Aviator figure, hidden and at the origin.
    const std::vector<Case> cases = {
        {kCarYellow, kDriverSergeant, "SergeantAsset", {-35, 30}, 0, true},
        {kCarGreen, kDriverOrvik, "OrvikAsset", {-10, 35}, -10, true},
        {kCarGreen, kDriverSkipper, "SkipperAsset", {5, 39}, 0, true},
        {kCarCarroty, kDriverMuslim, "MuslimAsset", {-35, 35}, 0, true},
        {kCarCarroty, kDriverOrvik, "OrvikAsset", {-35, 35}, 0, true},
        {kCarYellow, kDriverNone, "AviatorAsset", {0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        CarAsset* car = garage().createCar(c.car, c.driver, parent);
        ASSERT_NE(car, nullptr);
        DriverAsset* figure = car->getDriverAsset();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getParent(), car);
        EXPECT_EQ(figure->getName(), c.figure);
        EXPECT_EQ(figure->getPosition(), c.seat) << c.figure << " on car " << c.car;
        EXPECT_FLOAT_EQ(figure->getRotation(), c.rotation);
        EXPECT_EQ(figure->isVisible(), c.visible);
        EXPECT_TRUE(figure->isCascadeOpacityEnabled());
    }
}

TEST_F(ProgressTest, ACarThatCannotBeBuiltIsNullAndLeavesTheParentAlone) {
    EXPECT_EQ(garage().createCar(CarType(3), kDriverSergeant, parent), nullptr);
    EXPECT_EQ(garage().createCar(CarType(-1), kDriverSergeant, parent), nullptr);
    // Takes away one picture the Yellow car needs; the whole car is refused rather than built
    // without it.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("Gun_Yellow_0.png");
    EXPECT_EQ(garage().createCar(kCarYellow, kDriverSergeant, parent), nullptr);
    // The level is stored all the same, and the build fails later, when the gun's data has no
    // entry for it.
    garage().unlockItem(kUpgradeGun, kCarGreen, 7);
    EXPECT_EQ(garage().createCar(kCarGreen, kDriverSergeant, parent), nullptr) << "no gun level 7 in the file";
    // None of the four failures may leave a half-built car in the world. The Carroty car below
    // needs neither the missing frame nor Green's gun level, so it still builds.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_NE(garage().createCar(kCarCarroty, kDriverSergeant, parent), nullptr);
}

// Item files whose numbers are no numbers: a NaN or infinite car never ends
// its run, and a huge count was undefined behaviour in the conversion.
TEST_F(ProgressTest, DamagedNumbersInTheItemFilesBuildNoCarOrASaturatedOne) {
    struct Case {
        const char* file;
        std::function<void(engine::Value&)> damage;
        const char* named; // in the ERROR line; null: the car is built
    };
    auto carStart = [](const char* attribute, double value) {
        return [=](engine::Value& items) {
            items.asValueMap()["Yellow"].asValueMap()[attribute].asValueMap()["StartValue"] = value;
        };
    };
    // Walks to the first segment of Yellow's gun at level 0, the step that a car without upgrades
    // uses.
    auto firstGunStep = [](engine::Value& items) -> engine::ValueMap& {
        return items.asValueVector()[kUpgradeGun].asValueMap()["Cars"].asValueMap()["Yellow"].asValueVector()[0]
            .asValueMap()["Values"].asValueVector()[0].asValueMap();
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e300 fits a double but not a float and is refused; 3e38 lies just under the float limit of
    // about 3.4e38 and is kept. The huge bullet count is not refused either, but saturates.
    const std::vector<Case> cases = {
        {"CarItems", carStart("Air", nan), "Yellow Air StartValue"},
        {"CarItems", carStart("Electricity", std::numeric_limits<double>::infinity()), "Yellow Electricity StartValue"},
        {"CarItems", carStart("Engine", 1e300), "Yellow Engine StartValue"},
        {"CarItems", carStart("Propeller", 3e38), nullptr},
        {"BoatItems", [&](engine::Value& items) { firstGunStep(items)["bulletRadius"] = nan; }, "bulletRadius"},
        {"BoatItems", [&](engine::Value& items) { firstGunStep(items)["bulletQuantity"] = 1e30; }, nullptr},
    };
    const std::string damaged = folder + "damaged/";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named ? c.named : "built");
        const std::string name = std::string("Files/") + c.file + ".plist";
        std::filesystem::remove_all(damaged);
        std::filesystem::create_directories(damaged + "Files");
        // With only hd on the path the intact file is read. Later the damaged folder goes in front
        // and wins for that one file, while the others still come from hd.
        files->setSearchPaths({"hd"});
        engine::Value items = c.file == std::string("CarItems") ? engine::Value(files->getValueMapFromFile(name))
                                                                 : engine::Value(files->getValueVectorFromFile(name));
        c.damage(items);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the garage reads it.
        std::ofstream(damaged + name) << (items.getType() == engine::Value::Type::MAP
                                              ? engine::plist::write(items.asValueMap())
                                              : engine::plist::write(items.asValueVector()));
        files->setSearchPaths({damaged, "hd"});
        // The next garage() call makes a new manager, which loads the item files again and so
        // meets the damaged one.
        CharacterManager::destroyInstance();
        // The trace goes on growing over the cases, so only the difference counts.
        const std::size_t errorsBefore = traced({"\"event\":\"error\""}).size();

        CarAsset* car = garage().createCar(kCarYellow, kDriverSergeant, parent);
        const std::vector<std::string> errors = traced({"\"event\":\"error\""});
        if (!c.named) {
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(errors.size(), errorsBefore);
            EXPECT_TRUE(std::isfinite(car->getAirVolume()) && std::isfinite(car->getSpeed()));
            if (c.file == std::string("BoatItems")) {
                // A float cannot hold the largest int exactly: the literal rounds to 2147483648,
                // just as that int does when it is compared as a float.
                EXPECT_EQ(car->getBulletQuantity(), 2147483647.0f);
            }
            continue;
        }
        // Refused data gives no car and exactly one error, which names both the file and the
        // value.
        EXPECT_EQ(car, nullptr);
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_THAT(errors.back(), HasSubstr(c.file));
        EXPECT_THAT(errors.back(), HasSubstr(c.named));
    }
}

TEST_F(ProgressTest, WithoutAnInstalledCarBuilderNoCarIsBuilt) {
    setCarBuilder(nullptr);
    EXPECT_EQ(garage().createCar(kCarYellow, kDriverSergeant, parent), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ProgressTest, AssetNamesFollowTheTypes) {
    EXPECT_EQ(CharacterManager::getCarNameWithType(kCarCarroty), "CarrotyCarAsset");
    EXPECT_EQ(CharacterManager::getCarFileNameWithType(kCarGreen), "GreenCarAsset.lvasset");
    // An unknown car type has an empty name, but an unknown driver type falls back to the Aviator,
    // as kDriverNone does.
    EXPECT_EQ(CharacterManager::getCarNameWithType(CarType(5)), "");
    EXPECT_EQ(CharacterManager::getDriverNameWithType(kDriverSergeant), "SergeantAsset");
    EXPECT_EQ(CharacterManager::getDriverNameWithType(kDriverNone), "AviatorAsset");
    EXPECT_EQ(CharacterManager::getDriverFileNameWithType(DriverType(9)), "AviatorAsset.lvasset");
}

// --- coins ----------------------------------------------------------------------

TEST_F(ProgressTest, CoinsAreStoredAtEveryChangeWithoutALowerBound) {
    CoinsManager::getInstance()->addCoins(150);
    EXPECT_EQ(stored("CoinsCount"), 150);
    // 150 - 200 goes below zero, and the debt is kept over the restart instead of being cut to 0.
    CoinsManager::getInstance()->removeCoins(200);
    EXPECT_EQ(CoinsManager::getInstance()->getCoinsCount(), -50);
    restart();
    EXPECT_EQ(CoinsManager::getInstance()->getCoinsCount(), -50);
}

// --- levels ---------------------------------------------------------------------

// Stand-in unlocks: Green at 4, Carroty at 8; free drivers Aviator 2, Biker 4,
// Muslim 8; sold ones Red 3, Skipper 6, Orvik 9.
TEST_F(ProgressTest, CompletingTheLastUnlockedLevelOpensTheNextAndReportsIt) {
    // Unlocked levels run up to and including the stored index. Stage 1 is still closed at 3 and
    // opens at 4.
    store()->setIntegerForKey("LastUnlockedLevelIndex", 3);
    EXPECT_TRUE(levels().isLevelUnlocked(3));
    EXPECT_FALSE(levels().isLevelUnlocked(4));
    EXPECT_TRUE(levels().isStageUnlocked(0));
    EXPECT_FALSE(levels().isStageUnlocked(1));

    levels().levelComplate(2);
    EXPECT_EQ(levels().getLastUnlockedLevelIndex(), 3);
    EXPECT_THAT(java.takeCalls(), IsEmpty()) << "a replay reports nothing";

    levels().levelComplate(3);
    EXPECT_EQ(levels().getLastUnlockedLevelIndex(), 4);
    EXPECT_TRUE(levels().isStageUnlocked(1));
    // Both reports carry the completed level, 3, and not the newly opened 4. Reaching 4 also
    // grants Green and the Biker, which adds no platform call.
    EXPECT_THAT(java.takeCalls(),
                ElementsAre("logEvent(Completed_Level_3)", "sendEvent(Gameplay, LevelComplete, 3, 1)"));
    restart();
    EXPECT_EQ(levels().getLastUnlockedLevelIndex(), 4);
}

TEST_F(ProgressTest, ReachingAnUnlockLevelGrantsItsCarAndFreeDrivers) {
    struct Case {
        int completed;
        bool ownCarrotyBefore;
        CarType selectedCar;
        DriverType selectedDriver;
        std::vector<CarType> owned;
        std::vector<DriverType> drivers;
        int carrotyPropeller;
    };
    // Completing a level opens the one after it, and that one decides the grant: completing 7
    // reaches 8, which brings Carroty with its propeller at level 4, and the Muslim. What is
    // granted also becomes the selection.
    const std::vector<Case> cases = {
        // Red is sold, so nothing changes at 3.
        {2, false, kCarYellow, kDriverSergeant, {kCarYellow}, {kDriverSergeant}, 0},
        {1, false, kCarYellow, kDriverAviator, {kCarYellow}, {kDriverSergeant, kDriverAviator}, 0},
        {3, false, kCarGreen, kDriverBiker, {kCarYellow, kCarGreen}, {kDriverSergeant, kDriverBiker}, 0},
        {7, false, kCarCarroty, kDriverMuslim, {kCarYellow, kCarCarroty}, {kDriverSergeant, kDriverMuslim}, 4},
        // Already owned: selected, not upgraded again.
        {7, true, kCarCarroty, kDriverMuslim, {kCarYellow, kCarCarroty}, {kDriverSergeant, kDriverMuslim}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("completing " + std::to_string(c.completed) + (c.ownCarrotyBefore ? ", Carroty owned" : ""));
        restart();
        // The cases share one store, so what the previous one saved is removed before garage() and
        // levels() are used again.
        for (const char* key : {"BoughtCarType", "BoughtDriverType", "SelecredCarType", "SelectedDriverType",
                                "ItemIndex_32"}) {
            store()->deleteValueForKey(key);
        }
        store()->setIntegerForKey("LastUnlockedLevelIndex", c.completed);
        if (c.ownCarrotyBefore) garage().buyCar(kCarCarroty);
        levels().levelComplate(c.completed);

        // The outcome is read after a restart, so a grant held only in memory would fail.
        restart();
        EXPECT_EQ(garage().getSelectedCarType(), c.selectedCar);
        EXPECT_EQ(garage().getSelectedDriverType(), c.selectedDriver);
        for (int car = 0; car < kCarTypeCount; ++car) {
            bool expected = std::find(c.owned.begin(), c.owned.end(), car) != c.owned.end();
            EXPECT_EQ(garage().isCarBought(CarType(car)), expected) << "car " << car;
        }
        for (int driver = 0; driver < kDriverTypeCount; ++driver) {
            bool expected = std::find(c.drivers.begin(), c.drivers.end(), driver) != c.drivers.end();
            EXPECT_EQ(garage().isDriverBought(DriverType(driver)), expected) << "driver " << driver;
        }
        EXPECT_EQ(garage().getItemIndex(kUpgradePropeller, kCarCarroty), c.carrotyPropeller);
        // The gift brings each of the levels 0 to 4 to segment 4, not just the top one.
        if (c.carrotyPropeller == 4) {
            for (int level = 0; level <= 4; ++level) {
                EXPECT_EQ(garage().getItemSegmentIndex(kUpgradePropeller, kCarCarroty, level), 4) << level;
            }
        }
    }
}

// --- scores ---------------------------------------------------------------------

TEST_F(ProgressTest, OnlyABetterScoreIsKeptAndTheNewTotalGoesToTheLeaderboard) {
    java.answer("getLocalizedString", "board-total");
    store()->setIntegerForKey("Score_1", 500);
    store()->setIntegerForKey("Score_4", 300);
    EXPECT_EQ(scores().getTotalScore(), 800);

    // 450 is lower than the best and 500 equal to it; neither counts as better, so nothing is
    // reported.
    scores().setScoreForLevel(1, 450);
    scores().setScoreForLevel(1, 500);
    EXPECT_EQ(scores().getScoreForLevel(1), 500);
    EXPECT_THAT(java.takeCalls(), IsEmpty());

    // The total is the sum of the bests, 700 + 300 = 1000, and that sum is submitted, not the
    // level's own 700.
    scores().setScoreForLevel(1, 700);
    EXPECT_EQ(scores().getTotalScore(), 1000);
    EXPECT_THAT(java.takeCalls(),
                ElementsAre("getLocalizedString(leaderboard_total_distance)", "submitScore(board-total, 1000)"));
    EXPECT_EQ(stored("Score_1"), 700);

    // Outside the table there is no best: ignored, and nothing is reported.
    for (int level : {-1, 11, 40}) scores().setScoreForLevel(level, 9999);
    EXPECT_EQ(scores().getTotalScore(), 1000);
    EXPECT_EQ(scores().getScoreForLevel(11), 0);
    EXPECT_THAT(java.takeCalls(), IsEmpty());

    restart();
    EXPECT_EQ(scores().getScoreForLevel(1), 700);
    EXPECT_EQ(scores().getTotalScore(), 1000);
}

} // namespace
