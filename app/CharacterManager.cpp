/*
 * Keeps the selected and owned cars and drivers, stores upgrade progress, and turns the item files
 * into a car blueprint. The first getInstance call loads four stored ints and both item files.
 * Selection and purchases then change the member and the store together, while upgrade levels and
 * segments are read from the store at each query. createCar uses those levels to find its numbers,
 * checks them, and only then makes the gun sprite and calls the installed builder.
 */
#include "app/CharacterManager.h"

#include "app/CarBlueprint.h"
#include "engine/base/Log.h"
#include "engine/data/NumberText.h"
#include "engine/files/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"

#include <array>
#include <cmath>

namespace {

// Saved progress is found by these exact strings, so changing a single letter would lose the
// stored value.
constexpr const char* kSelectedCarKey = "SelecredCarType";
constexpr const char* kSelectedDriverKey = "SelectedDriverType";
constexpr const char* kBoughtCarsKey = "BoughtCarType";
constexpr const char* kBoughtDriversKey = "BoughtDriverType";

// Indexed by CarType. The same words are the keys into both item files and the stems of the asset
// names, so order and spelling must match all of them.
constexpr std::array<const char*, kCarTypeCount> kCarKeys = {"Yellow", "Green", "Carroty"};
constexpr std::array<const char*, kDriverTypeCount> kDriverKeys = {"Sergeant", "Aviator", "Red", "Biker",
                                                                   "Skipper", "Muslim", "Orvik"};
// Indexed by the upgrade item; the upgrade number is appended, as in Updated-Gun-7.
constexpr std::array<const char*, kUpgradeKindCount> kUpgradeEventPrefixes = {
    "Updated-AirTank-", "Updated-Battery-", "Updated-Engine-", "Updated-Propeller-", "Updated-Gun-"};
// Only the first upgrades are worth a social event.
constexpr int kLastCountedUpgrade = 10;
constexpr int kSegmentsPerLevel = 5;

// Where each driver sits on each car, in the car's space.
constexpr engine::Vec2 kSeats[kCarTypeCount][kDriverTypeCount] = {
    {{-35, 30}, {-34, 38}, {-36, 25}, {-23, 25}, {-28, 20}, {-35, 26}, {-35, 32}},
    {{-10, 35}, {-8, 45}, {-10, 40}, {5, 40}, {5, 39}, {-10, 30}, {-10, 35}},
    {{-40, 35}, {-34, 45}, {-30, 40}, {-18, 40}, {-25, 35}, {-35, 35}, {-35, 35}},
};
// Orvik leans forward in the Green car's low cabin.
constexpr float kGreenOrvikRotation = -10.0f;
constexpr float kBaseBulletRadius = 20.0f;

// Null means not made yet. destroyInstance returns to that state, so the next getInstance reads
// the store again.
CharacterManager* instance = nullptr;

// Steps into the item files; null wherever the file lacks the step.
const engine::Value* child(const engine::ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
const engine::Value* child(const engine::ValueVector& vector, int index) {
    // Stored levels and segments arrive here as indexes, so one beyond the array gives null
    // instead of a read outside it.
    return index >= 0 && static_cast<std::size_t>(index) < vector.size() ? &vector[index] : nullptr;
}
// Null passes through and a wrong type counts as missing, so lookups can be nested and one test at
// the end covers every step.
const engine::Value* child(const engine::Value* value, const char* key) {
    if (!value || value->getType() != engine::Value::Type::MAP) return nullptr;
    return child(value->asValueMap(), key);
}
const engine::Value* child(const engine::Value* value, int index) {
    if (!value || value->getType() != engine::Value::Type::VECTOR) return nullptr;
    return child(value->asValueVector(), index);
}

// What the item files give one car, read in full before anything is built.
struct CarTuning {
    // These come from the car's own entry, before upgrades.
    float startAir, startBattery, startPropeller, startEngine, startGun;
    // These come from the current upgrade segments. Each is added to its start value, except
    // engineStrength, which is used alone.
    float air, battery, engineSpeed, engineStrength, propeller;
    float bulletRadius;
    int bulletQuantity;
    std::string gunFrame;
    engine::Vec2 gunPosition;
};

constexpr const char* kCarItemsFile = "Files/CarItems.plist";
constexpr const char* kBoatItemsFile = "Files/BoatItems.plist";

// One number of an item file; false, after an "ERROR:" line naming the file
// and the entry, when it is missing or no finite number (a car of NaN or
// infinite air would never end its run).
bool readNumber(const engine::Value* value, float& out, const char* file, const std::string& entry) {
    // The output is written even on failure, so callers must go by the result and not by the
    // value.
    out = value ? value->asFloat() : 0.0f;
    if (value && std::isfinite(out)) return true;
    engine::log("ERROR: \"%s\" has no finite number for %s", file, entry.c_str());
    return false;
}

// The car's own sums of start values and upgrades must stay numbers too.
bool finiteSum(float sum, const char* what, const std::string& carKey) {
    // Two finite floats can still overflow when added: 3e38 + 3e38 is infinite.
    if (std::isfinite(sum)) return true;
    engine::log("ERROR: \"%s\" and \"%s\" give the %s car no finite %s", kCarItemsFile, kBoatItemsFile,
                carKey.c_str(), what);
    return false;
}

} // namespace

CharacterManager* CharacterManager::getInstance() {
    if (!instance) {
        // The pointer is set before init runs, so a getInstance call from within init would get
        // this object instead of making another.
        instance = new CharacterManager();
        instance->init();
    }
    return instance;
}

void CharacterManager::destroyInstance() {
    // Deleting null does nothing, so a second call is harmless. Pointers handed out earlier are
    // invalid from here on.
    delete instance;
    instance = nullptr;
}

void CharacterManager::init() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    selectedCarType_ = storage->getIntForKey(kSelectedCarKey);
    selectedDriverType_ = storage->getIntForKey(kSelectedDriverKey);
    boughtCarTypes_ = storage->getIntForKey(kBoughtCarsKey);
    boughtDriverTypes_ = storage->getIntForKey(kBoughtDriversKey);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both files are read once and kept; createCar works on these copies.
    carItems_ = files->getValueMapFromFile(kCarItemsFile);
    boatItems_ = files->getValueVectorFromFile(kBoatItemsFile);
    // createCar asks for the gun by frame name, so the sheet has to be loaded before the first car
    // is built.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Spritesheets/Gun.plist");
}

// --- building the car ---------------------------------------------------------

CarAsset* CharacterManager::createSelectedCar(engine::Node* parent) {
    return createCar(getSelectedCarType(), getSelectedDriverType(), parent);
}

CarAsset* CharacterManager::createCar(CarType car, DriverType driver, engine::Node* parent) {
    const std::string carKey = getCarKey(car);
    // An empty key means the type is outside the table. Past this test, car is a valid row of
    // kSeats.
    if (carKey.empty()) return nullptr;

    const engine::Value* carEntry = child(carItems_, carKey.c_str());
    CarTuning tuning{};
    auto startValue = [&](const char* attribute, float& out) {
        return readNumber(child(child(carEntry, attribute), "StartValue"), out, kCarItemsFile,
                          carKey + " " + attribute + " StartValue");
    };
    // The chain stops at the first failure, so a call logs one missing value and not the whole
    // list.
    if (!startValue("Air", tuning.startAir) || !startValue("Electricity", tuning.startBattery) ||
        !startValue("Propeller", tuning.startPropeller) || !startValue("Engine", tuning.startEngine) ||
        !startValue("Gun", tuning.startGun)) {
        return nullptr;
    }

    // Follows item, "Cars", car key, then the stored level. With level 2 stored for the Green
    // car's gun, this is entry 2 of the gun item's "Green" list.
    auto levelEntry = [&](UpgradeBoatMenuItemType item) {
        return child(child(child(child(boatItems_, static_cast<int>(item)), "Cars"), carKey.c_str()), getItemIndex(item, car));
    };
    // Goes on into the level's "Values" at the segment stored for that same level, since each
    // level has a segment count of its own.
    auto segmentValue = [&](UpgradeBoatMenuItemType item) {
        return child(child(levelEntry(item), "Values"), getItemSegmentIndex(item, car, getItemIndex(item, car)));
    };
    // Names the upgrade step a number belongs to.
    auto step = [&](UpgradeBoatMenuItemType item, const char* key) {
        const int level = getItemIndex(item, car);
        // An empty key adds no trailing space. The first character is read directly, so key must
        // not be null.
        return "item " + std::to_string(item) + " " + carKey + " level " + std::to_string(level) + " segment " +
               std::to_string(getItemSegmentIndex(item, car, level)) + (*key ? std::string(" ") + key : "");
    };
    auto upgradeNumber = [&](UpgradeBoatMenuItemType item, const engine::Value* value, const char* key, float& out) {
        return readNumber(value, out, kBoatItemsFile, step(item, key));
    };
    // An engine or gun segment is a dictionary of several numbers, while an air tank, battery or
    // propeller segment is the number itself.
    const engine::Value* engineSegment = segmentValue(kUpgradeEngine);
    const engine::Value* gunSegment = segmentValue(kUpgradeGun);
    // The gun's image and mounting place belong to the level, so they stay the same while its
    // segments are upgraded.
    const engine::Value* gunLevel = levelEntry(kUpgradeGun);
    const engine::Value* gunFrame = child(gunLevel, "ImagePath");
    const engine::Value* gunPlace = child(gunLevel, "OnCarPosition");
    float bulletQuantity = 0.0f;
    if (!upgradeNumber(kUpgradeAirTank, segmentValue(kUpgradeAirTank), "", tuning.air) ||
        !upgradeNumber(kUpgradeBattery, segmentValue(kUpgradeBattery), "", tuning.battery) ||
        !upgradeNumber(kUpgradePropeller, segmentValue(kUpgradePropeller), "", tuning.propeller) ||
        !upgradeNumber(kUpgradeEngine, child(engineSegment, "Speed"), "Speed", tuning.engineSpeed) ||
        !upgradeNumber(kUpgradeEngine, child(engineSegment, "Strength"), "Strength", tuning.engineStrength) ||
        !upgradeNumber(kUpgradeGun, child(gunSegment, "bulletRadius"), "bulletRadius", tuning.bulletRadius) ||
        !upgradeNumber(kUpgradeGun, child(gunSegment, "bulletQuantity"), "bulletQuantity", bulletQuantity) ||
        !upgradeNumber(kUpgradeGun, child(gunPlace, "xPos"), "OnCarPosition xPos", tuning.gunPosition.x) ||
        !upgradeNumber(kUpgradeGun, child(gunPlace, "yPos"), "OnCarPosition yPos", tuning.gunPosition.y)) {
        return nullptr;
    }
    // Only presence is tested here; a name without a sprite frame is caught when the sprite is
    // made.
    if (!gunFrame) {
        engine::log("ERROR: \"%s\" has no gun \"ImagePath\" for %s", kBoatItemsFile, step(kUpgradeGun, "").c_str());
        return nullptr;
    }
    if (!finiteSum(tuning.startAir + tuning.air, "air", carKey) ||
        !finiteSum(tuning.startBattery + tuning.battery, "battery", carKey) ||
        !finiteSum(tuning.startEngine + tuning.engineSpeed, "motor speed", carKey) ||
        !finiteSum(tuning.startPropeller + tuning.propeller, "speed", carKey)) {
        return nullptr;
    }
    // Converted once after adding, so fractions in the two parts are not cut off separately.
    tuning.bulletQuantity = engine::saturateToInt(bulletQuantity + tuning.startGun);

    // Tested before the sprite is made, so nothing is created when no builder is there to take it.
    const CarBuilder& build = carBuilder();
    if (!build) return nullptr;
    engine::Sprite* gun = engine::Sprite::createWithSpriteFrameName(gunFrame->asString());
    if (!gun) {
        engine::log("ERROR: \"%s\" names the gun image \"%s\", which no sprite sheet holds", kBoatItemsFile,
                    gunFrame->asString().c_str());
        return nullptr;
    }
    gun->setPosition(tuning.gunPosition);

    CarBlueprint blueprint;
    blueprint.carName = getCarNameWithType(car);
    blueprint.carAssetFile = getCarFileNameWithType(car);
    // Each car carries the gun of its own number.
    blueprint.gunType = static_cast<GunType>(car);
    blueprint.driverName = getDriverNameWithType(driver);
    blueprint.driverAssetFile = getDriverFileNameWithType(driver);
    // For kDriverNone the two names above still hold the fallback figure, so hiding it needs this
    // separate flag.
    blueprint.driverVisible = driver != kDriverNone;
    // Guards the driver index into kSeats. Outside the range the blueprint keeps its defaults: not
    // seated, no rotation.
    if (driver >= 0 && driver < kDriverTypeCount) {
        blueprint.driverSeated = true;
        blueprint.driverSeat = kSeats[car][driver];
        if (car == kCarGreen && driver == kDriverOrvik) blueprint.driverRotation = kGreenOrvikRotation;
    }
    blueprint.airVolume = tuning.startAir + tuning.air;
    blueprint.batteryVolume = tuning.startBattery + tuning.battery;
    blueprint.motorSpeed = tuning.startEngine + tuning.engineSpeed;
    blueprint.speed = tuning.startPropeller + tuning.propeller;
    // The bare start value, without the propeller upgrade that speed includes: start 100 and
    // upgrade 20 give speed 120 but a boat start speed of 100.
    blueprint.boatStartSpeed = tuning.startPropeller;
    blueprint.motorStrength = tuning.engineStrength;
    // An entry of 5 gives a radius of 25.
    blueprint.bulletRadius = kBaseBulletRadius + tuning.bulletRadius;
    blueprint.bulletQuantity = tuning.bulletQuantity;
    blueprint.gun = gun;
    return build(blueprint, parent);
}

// --- selection and ownership ----------------------------------------------------

void CharacterManager::setSelectCarWithCarType(CarType car) {
    // Ownership is not tested here; takeCar is the call that buys before it selects.
    selectedCarType_ = car;
    storeInt(selectedCarType_, kSelectedCarKey);
}

void CharacterManager::setSelectDriverWithCarType(DriverType driver) {
    selectedDriverType_ = driver;
    storeInt(selectedDriverType_, kSelectedDriverKey);
}

void CharacterManager::buyCar(CarType car) {
    // Without this test a repeated purchase would append the digit again, turning 10 into 101.
    if (isCarBought(car)) return;
    boughtCarTypes_ = withType(boughtCarTypes_, car);
    storeInt(boughtCarTypes_, kBoughtCarsKey);
}

void CharacterManager::buyDriver(DriverType driver) {
    if (isDriverBought(driver)) return;
    boughtDriverTypes_ = withType(boughtDriverTypes_, driver);
    storeInt(boughtDriverTypes_, kBoughtDriversKey);
}

void CharacterManager::takeCar(CarType car) {
    // The group lasts until the function returns and covers both stores below. It needs a name, as
    // an unnamed temporary would end at the semicolon.
    const engine::UserDefault::FlushGroup oneWrite;
    buyCar(car);
    setSelectCarWithCarType(car);
}

void CharacterManager::takeDriver(DriverType driver) {
    const engine::UserDefault::FlushGroup oneWrite;
    // An owned driver passes through unchanged, so takeDriver also serves to select one bought
    // before.
    buyDriver(driver);
    setSelectDriverWithCarType(driver);
}

// Compares the decimal digits from the right: in 102, type 1 is found after 2 and 0. A remainder
// is one digit, so only types 0 to 9 can match.
bool CharacterManager::ownsType(int ownedList, int type) {
    // The body must run once even for the list 0, or type 0 would not be found in it.
    do {
        if (ownedList % 10 == type) return true;
        ownedList /= 10;
    } while (ownedList > 0);
    return false;
}

// Buying type 2 first gives 20, and type 1 after it gives 201. Callers rule out owned types first,
// which keeps the list to one digit per type.
int CharacterManager::withType(int ownedList, int type) {
    // The first purchase keeps the digit 0 of the type everyone owns.
    return ownedList == 0 ? type * 10 : ownedList * 10 + type;
}

// --- upgrades -------------------------------------------------------------------

std::string CharacterManager::itemIndexKey(UpgradeBoatMenuItemType item, CarType car) {
    // Item 4 on car 1 gives ItemIndex_41. There is no separator, so keys stay distinct as long as
    // item and car are single digits.
    return "ItemIndex_" + std::to_string(item) + std::to_string(car);
}

std::string CharacterManager::itemSegmentIndexKey(UpgradeBoatMenuItemType item, CarType car, int level) {
    // The level comes last, so it may have several digits without clashing, provided item and car
    // have one each.
    return "ItemSegmentIndex_" + std::to_string(item) + std::to_string(car) + std::to_string(level);
}

int CharacterManager::getItemIndex(UpgradeBoatMenuItemType item, CarType car) const {
    // No copy is kept in the object, so a level stored by unlockItem shows in the next call.
    return SharedMediator::sharedMediator()->getIntForKey(itemIndexKey(item, car).c_str());
}

int CharacterManager::getItemSegmentIndex(UpgradeBoatMenuItemType item, CarType car, int level) const {
    return SharedMediator::sharedMediator()->getIntForKey(itemSegmentIndexKey(item, car, level).c_str());
}

bool CharacterManager::isItemUnlocked(UpgradeBoatMenuItemType item, CarType car, int level) const {
    // The store holds the highest unlocked level: a stored 2 unlocks levels 0, 1 and 2.
    return getItemIndex(item, car) >= level;
}

bool CharacterManager::isItemSegmentUnlocked(UpgradeBoatMenuItemType item, CarType car, int level,
                                             int segment) const {
    // The level test is needed as well, because a stored segment of 0 would already satisfy
    // segment 0 of a level not reached yet.
    return isItemUnlocked(item, car, level) && getItemSegmentIndex(item, car, level) >= segment;
}

void CharacterManager::unlockItem(UpgradeBoatMenuItemType item, CarType car, int level) {
    // Replaces the stored level without comparing, so the caller must pass the new highest one.
    storeInt(level, itemIndexKey(item, car));
}

void CharacterManager::unlockItemSegment(UpgradeBoatMenuItemType item, CarType car, int level, int segment) {
    // Stored for every car and item; the tests below only decide about the social event.
    storeInt(segment, itemSegmentIndexKey(item, car, level));
    // The item range is tested because item indexes the prefix array further down.
    if (car != kCarYellow || item < 0 || item >= kUpgradeKindCount) return;
    // Numbers the segments across levels: level 1 segment 4 is 9, level 2 segment 0 is 10 and
    // still counted, level 2 segment 1 is 11 and sends nothing.
    int upgrade = level * kSegmentsPerLevel + segment;
    if (upgrade <= kLastCountedUpgrade) {
        FacebookMediator::getInstance()->unlockItem(kUpgradeEventPrefixes[item] + std::to_string(upgrade));
    }
}

void CharacterManager::storeInt(int value, const std::string& key) {
    SharedMediator* storage = SharedMediator::sharedMediator();
    storage->setIntForKey(value, key.c_str());
    // Has to follow the write, so that the new value is part of what is flushed.
    storage->synchronize();
}

// --- asset names ----------------------------------------------------------------

std::string CharacterManager::getCarKey(CarType car) {
    // The selected type is a stored int cast to the enum, so it may lie outside the table and must
    // be tested before indexing.
    return car >= 0 && car < kCarTypeCount ? kCarKeys[car] : "";
}

std::string CharacterManager::getDriverKey(DriverType driver) {
    return driver >= 0 && driver < kDriverTypeCount ? kDriverKeys[driver] : "";
}

std::string CharacterManager::getCarNameWithType(CarType car) {
    std::string key = getCarKey(car);
    // An empty key has to stay empty, or an unknown car would get the name "CarAsset". Green gives
    // GreenCarAsset.
    return key.empty() ? "" : key + "CarAsset";
}

std::string CharacterManager::getCarFileNameWithType(CarType car) {
    std::string name = getCarNameWithType(car);
    // Passes the empty name on, so an unknown car does not end up with a bare extension.
    return name.empty() ? "" : name + ".lvasset";
}

std::string CharacterManager::getDriverNameWithType(DriverType driver) {
    std::string key = getDriverKey(driver);
    return (key.empty() ? std::string(kDriverKeys[kDriverAviator]) : key) + "Asset";
}

std::string CharacterManager::getDriverFileNameWithType(DriverType driver) {
    // Built on the name function, so the fallback figure's name and file cannot differ.
    return getDriverNameWithType(driver) + ".lvasset";
}
