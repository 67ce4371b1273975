// Any files as the car records "Files/CarItems.plist" and the upgrade
// ladders "Files/BoatItems.plist" (the input up to its first NUL byte, and
// after it): every car built by the garage with a driver, on the content
// pack in a level, at the upgrade step the input's size names, then driven
// for a second. A car the files cannot describe is not built; a car built
// has finite tuning, air and battery, and never stands at a NaN or
// infinite place.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "actors/CarAsset.h"
#include "actors/CarBuilding.h"
#include "app/CarBlueprint.h"
#include "app/CharacterManager.h"
#include "support/CoreProcess.h"

#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr float kFrameDelta = 0.1f;
constexpr int kFrames = 10;
// Ladders hold five levels of five segments.
constexpr int kSteps = 5;

bool finite(float value) { return std::isfinite(value); }

void checkCar(const CarAsset& car) {
    FUZZ_CHECK(finite(car.getAirVolume()) && finite(car.getBatteryVolume()));
    FUZZ_CHECK(finite(car.getCurrentAirVolume()) && finite(car.getCurrentBatteryVolume()));
    FUZZ_CHECK(finite(car.getSpeed()) && finite(car.getBoatStartSpeed()) && finite(car.getMotorSpeed()));
    FUZZ_CHECK(finite(car.getMotorStrength()) && finite(car.getBulletRadius()) && finite(car.getBulletQuantity()));
    FUZZ_CHECK(finite(car.getPositionX()) && finite(car.getPositionY()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t(0));
    fuzz::writeInput("Files/CarItems.plist", data, std::size_t(split - data));
    const uint8_t* boat = split == end ? end : split + 1;
    fuzz::writeInput("Files/BoatItems.plist", boat, std::size_t(end - boat));
    fuzz::freshStoreInProcessFolder();
    installCarBuilder();
    const int level = static_cast<int>(size % kSteps), segment = static_cast<int>(size / kSteps % kSteps);
    fuzz::onLevelWorld("Levels/EnemyGallery.lvplist", [level, segment](engine::Node* world) {
        // The garage's keys, set without a flush each.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        for (int kind = 0; kind < kUpgradeKindCount; ++kind) {
            for (int car = 0; car < kCarTypeCount; ++car) {
                const auto item = static_cast<UpgradeBoatMenuItemType>(kind);
                store->setIntegerForKey(CharacterManager::itemIndexKey(item, static_cast<CarType>(car)).c_str(), level);
                store->setIntegerForKey(
                    CharacterManager::itemSegmentIndexKey(item, static_cast<CarType>(car), level).c_str(), segment);
            }
        }
        CharacterManager* garage = CharacterManager::getInstance();
        for (int car = 0; car < kCarTypeCount; ++car) {
            CarAsset* built = garage->createCar(static_cast<CarType>(car), static_cast<DriverType>(car * 2), world);
            if (!built) continue;
            built->setPosition(engine::Vec2(300, 300));
            checkCar(*built);
            for (int frame = 0; frame < kFrames; ++frame) {
                engine::Director::getInstance()->mainLoop(kFrameDelta);
                checkCar(*built);
            }
            built->removeFromParent();
        }
    });
    setCarBuilder(nullptr);
    forgetCoreProcess();
    engine::UserDefault::destroyInstance();
    return 0;
}
