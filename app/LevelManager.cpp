/*
 * Tracks the last unlocked level and hands out what completing it grants. levelComplate() raises
 * the index, reports and stores it, then grants cars and free drivers through CharacterManager.
 * Both grant loops compare the level fields of the item files with the raised index, so they must
 * run after the increment.
 */
#include "app/LevelManager.h"

#include "app/CharacterManager.h"
#include "engine/files/FileUtils.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"

#include <string>

namespace {
constexpr const char* kLastUnlockedKey = "LastUnlockedLevelIndex";
LevelManager* instance = nullptr;

// The int under `key` of the entry `name`; `fallback` when either is missing,
// so a gap in the file grants nothing.
int entryInt(const engine::ValueMap& items, const std::string& name, const char* key, int fallback) {
    auto entry = items.find(name);
    if (entry == items.end()) return fallback;
    const engine::ValueMap& fields = entry->second.asValueMap();
    auto field = fields.find(key);
    return field == fields.end() ? fallback : field->second.asInt();
}
} // namespace

LevelManager* LevelManager::getInstance() {
    if (!instance) {
        instance = new LevelManager();
        instance->init();
    }
    return instance;
}

void LevelManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void LevelManager::init() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    carItems_ = files->getValueMapFromFile("Files/CarItems.plist");
    characterItems_ = files->getValueMapFromFile("Files/CharacterItems.plist");
    lastUnlockedLevelIndex_ = SharedMediator::sharedMediator()->getIntForKey(kLastUnlockedKey);
}

void LevelManager::levelComplate(int levelIndex) {
    // An equality test, so an index above the last unlocked one is refused just like a replay.
    // With 5 as the last unlocked level, only 5 passes, and the index becomes 6.
    if (levelIndex != lastUnlockedLevelIndex_) return;
    ++lastUnlockedLevelIndex_;

    SharedMediator* mediator = SharedMediator::sharedMediator();
    // The reports carry the completed level while storage gets the raised index: completing level
    // 5 reports 5 and stores 6.
    FacebookMediator::getInstance()->levelComplete(levelIndex);
    mediator->sendEvent("Gameplay", "LevelComplete", std::to_string(levelIndex).c_str(), 1.0f);
    mediator->setIntForKey(lastUnlockedLevelIndex_, kLastUnlockedKey);
    mediator->synchronize();

    grantCars();
    grantFreeDrivers();
}

void LevelManager::grantCars() {
    CharacterManager* garage = CharacterManager::getInstance();
    for (int type = 0; type < kCarTypeCount; ++type) {
        CarType car = static_cast<CarType>(type);
        // An exact match ties a car to the one completion that raises the index to its level; cars
        // of earlier levels are not looked at again. A missing entry reads as -1, which an index
        // counted up from 0 does not equal.
        if (entryInt(carItems_, CharacterManager::getCarKey(car), "UnlockFromLevel", -1) != lastUnlockedLevelIndex_) {
            continue;
        }
        if (!garage->isCarBought(car)) {
            garage->buyCar(car);
            // The Carroty car arrives with its propeller fully upgraded.
            if (car == kCarCarroty) {
                // Levels and segments both run from 0 to 4, which makes 5 level unlocks and 25
                // segment unlocks.
                for (int level = 0; level <= 4; ++level) {
                    garage->unlockItem(kUpgradePropeller, car, level);
                    for (int segment = 0; segment <= 4; ++segment) {
                        garage->unlockItemSegment(kUpgradePropeller, car, level, segment);
                    }
                }
            }
        }
        // Stands outside the test for ownership, so a car that was already bought is selected too.
        // If two cars share a level, the one with the higher type number is selected last.
        garage->setSelectCarWithCarType(car);
    }
}

// Works like grantCars(), with a second condition: the price must be given as 0. A missing price
// reads as -1, so a gap in the file does not give the driver away.
void LevelManager::grantFreeDrivers() {
    CharacterManager* garage = CharacterManager::getInstance();
    for (int type = 0; type < kDriverTypeCount; ++type) {
        DriverType driver = static_cast<DriverType>(type);
        const std::string key = CharacterManager::getDriverKey(driver);
        if (entryInt(characterItems_, key, "LevelToUnlock", -1) != lastUnlockedLevelIndex_) continue;
        // A driver with a price is sold on the selection screen instead.
        if (entryInt(characterItems_, key, "Price", -1) != 0) continue;
        if (!garage->isDriverBought(driver)) garage->buyDriver(driver);
        garage->setSelectDriverWithCarType(driver);
    }
}
