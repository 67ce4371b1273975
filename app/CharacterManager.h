#pragma once

#include "app/GameTypes.h"
#include "engine/data/Value.h"

#include <string>

class CarAsset;
namespace engine {
class Node;
}

// The player's garage: the selected car and driver, the owned ones, the
// upgrade level and segment of each upgrade kind on each car, and the
// building of the car from the item files. Every change is stored and
// flushed at once. Engine thread only.
//
// Owned lists are ints whose decimal digits are the owned types; type 0 is
// always owned (the empty list 0 has the digit 0).
class CharacterManager {
public:
    // Made on first use: reads the stored garage, the item files and the gun sheet.
    static CharacterManager* getInstance();
    // Forgets the instance as a process end would (tests use it for restarts).
    static void destroyInstance();

    // The selected car and driver, built under the parent.
    CarAsset* createSelectedCar(engine::Node* parent);
    // Null, adding nothing to the parent, for a car type outside the table,
    // a gun frame the sheet lacks, an item file without a value the car needs,
    // or no car builder installed yet (see CarBlueprint.h).
    CarAsset* createCar(CarType car, DriverType driver, engine::Node* parent);

    void setSelectCarWithCarType(CarType car);
    void setSelectDriverWithCarType(DriverType driver);
    CarType getSelectedCarType() const { return static_cast<CarType>(selectedCarType_); }
    DriverType getSelectedDriverType() const { return static_cast<DriverType>(selectedDriverType_); }

    bool isCarBought(CarType car) const { return ownsType(boughtCarTypes_, car); }
    bool isDriverBought(DriverType driver) const { return ownsType(boughtDriverTypes_, driver); }
    // They take no coins; the shops do.
    void buyCar(CarType car);
    void buyDriver(DriverType driver);
    // Owns (when not owned yet) and selects, both in one write of the store.
    void takeCar(CarType car);
    void takeDriver(DriverType driver);

    int getItemIndex(UpgradeBoatMenuItemType item, CarType car) const;
    int getItemSegmentIndex(UpgradeBoatMenuItemType item, CarType car, int level) const;
    bool isItemUnlocked(UpgradeBoatMenuItemType item, CarType car, int level) const;
    bool isItemSegmentUnlocked(UpgradeBoatMenuItemType item, CarType car, int level, int segment) const;
    void unlockItem(UpgradeBoatMenuItemType item, CarType car, int level);
    // Also counts the first upgrades of the Yellow car as social app events.
    void unlockItemSegment(UpgradeBoatMenuItemType item, CarType car, int level, int segment);

    // "" outside the table.
    static std::string getCarKey(CarType car);
    static std::string getDriverKey(DriverType driver);
    static std::string getCarNameWithType(CarType car);
    static std::string getCarFileNameWithType(CarType car);
    // Any type outside the table, no driver included, gets the Aviator.
    static std::string getDriverNameWithType(DriverType driver);
    static std::string getDriverFileNameWithType(DriverType driver);

    static std::string itemIndexKey(UpgradeBoatMenuItemType item, CarType car);
    static std::string itemSegmentIndexKey(UpgradeBoatMenuItemType item, CarType car, int level);

private:
    CharacterManager() = default;
    void init();
    static bool ownsType(int ownedList, int type);
    static int withType(int ownedList, int type);
    static void storeInt(int value, const std::string& key);

    int selectedCarType_ = 0;
    int selectedDriverType_ = 0;
    int boughtCarTypes_ = 0;
    int boughtDriverTypes_ = 0;
    engine::ValueMap carItems_;
    engine::ValueVector boatItems_;
};
