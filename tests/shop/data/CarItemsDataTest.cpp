/*
 * Checks the rules that turn car and driver records into what a screen shows, then runs the gauge
 * rule and the name tables over the real item files. The tables supply the keys under which the
 * files hold their entries, so a name changed in one place breaks the lookup in the other.
 */
#include "tests/app/support/AppTest.h"

#include "engine/files/FileUtils.h"
#include "shop/CarItemsData.h"

#include <gmock/gmock.h>

namespace {

TEST(CarItemsRules, FileKeysAreEmptyOutsideTheTables) {
    // Cars are numbered 0 to 2 and drivers 0 to 6; the first index past either end gives an empty
    // key.
    EXPECT_EQ(carNameWithType(0), "Yellow");
    EXPECT_EQ(carNameWithType(2), "Carroty");
    EXPECT_EQ(carNameWithType(3), "");
    EXPECT_EQ(characterNameWithType(6), "Orvik");
    EXPECT_EQ(characterNameWithType(-1), "");
    EXPECT_EQ(characterNameWithType(7), "");
}

TEST(CarItemsRules, CarStatesByTheLastUnlockedLevel) {
    struct Case {
        int last, from, to;
        CarState state;
    };
    // The upper level is exclusive: 7 with a range of 0 to 7 is already outdated. Level 8 lifts
    // that upper limit but not the lower one, so a range from 9 stays locked.
    const std::vector<Case> cases = {
        {8, 0, 4, CarState::Usable},   // the endless run opens every car again
        {5, 0, 4, CarState::Outdated},
        {3, 0, 4, CarState::Usable},
        {8, 9, 12, CarState::Locked},
        {7, 0, 7, CarState::Outdated},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(carStateOf(c.last, c.from, c.to), c.state) << c.last << " " << c.from << " " << c.to;
    }
}

TEST(CarItemsRules, GaugesArePercentagesOfTheFullScale) {
    AttributeGauge gauge = attributeGaugeOf(
        engine::ValueMap{{"MaxValue", 200.0f}, {"MaxValueForTheCar", 150.0f}, {"StartValue", 50.0f}});
    // The ceiling is 150 / 200 = 75 percent and the start value 50 / 200 = 25 percent.
    EXPECT_FLOAT_EQ(gauge.ceiling, 75);
    EXPECT_FLOAT_EQ(gauge.value, 25);
    AttributeGauge broken = attributeGaugeOf(engine::ValueMap{{"MaxValue", 0}, {"StartValue", 50.0f}});
    EXPECT_FLOAT_EQ(broken.value, 0) << "no scale, no division by zero";
    for (const engine::ValueMap& record :
         {engine::ValueMap{{"MaxValue", "inf"}, {"MaxValueForTheCar", "inf"}, {"StartValue", 1}},
          engine::ValueMap{{"MaxValue", 1e-30}, {"MaxValueForTheCar", 1e30}, {"StartValue", "nan"}}}) {
        const AttributeGauge unreadable = attributeGaugeOf(record);
        EXPECT_FLOAT_EQ(unreadable.ceiling, 0) << "a bar is never filled to nan or inf percent";
        EXPECT_FLOAT_EQ(unreadable.value, 0);
    }
}

TEST(CarItemsRules, DriverNamesBreakAtBackslashNAndPricesVanishOnceOwned) {
    // The input holds a backslash and the letter n as two characters; the result holds one newline
    // in their place.
    EXPECT_EQ(driverDisplayName("Old\\nAviator"), "Old\nAviator");
    EXPECT_EQ(driverDisplayName("Red"), "Red");
    EXPECT_EQ(driverPriceOf(true, 500), 0);
    EXPECT_EQ(driverPriceOf(false, 500), 500);
    EXPECT_EQ(carUnlockTextKey(8), "boatDescriptionTwo");
    EXPECT_EQ(carUnlockTextKey(5), "");
    EXPECT_EQ(driverUnlockTextKey(9), "playEndlessDiscoverCharacter");
}

class CarItemsFileTest : public AppTest {};

TEST_F(CarItemsFileTest, EveryCarAndDriverHoldsEveryKeyTheScreensRead) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::ValueMap cars = files->getValueMapFromFile("Files/CarItems.plist");
    for (int car = 0; car < 3; ++car) {
        const engine::ValueMap& entry = cars.at(carNameWithType(car)).asValueMap();
        for (const char* key : {"Name", "UnlockFromLevel", "UnlockToLevel"}) EXPECT_EQ(entry.count(key), 1u) << key;
        for (const char* attribute : kCarAttributeKeys) {
            AttributeGauge gauge = attributeGaugeOf(entry.at(attribute));
            // A scale that cannot be used gives a value of 0, so this also shows that the file's
            // MaxValue is usable.
            EXPECT_GT(gauge.value, 0) << attribute;
            EXPECT_LE(gauge.value, gauge.ceiling) << attribute;
        }
    }
    const engine::ValueMap drivers = files->getValueMapFromFile("Files/CharacterItems.plist");
    for (int driver = 0; driver < 7; ++driver) {
        const engine::ValueMap& entry = drivers.at(characterNameWithType(driver)).asValueMap();
        for (const char* key : {"Name", "LevelToUnlock", "Price"}) EXPECT_EQ(entry.count(key), 1u) << key;
    }
}

} // namespace
