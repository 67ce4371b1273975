/*
 * Turns raw numbers and names from the car and driver records into what the selection screen
 * shows: file keys, gauge percentages, lock states, prices and text keys. The functions keep no
 * state and do not depend on each other's order; callers pass in the record or the player's
 * progress.
 */
#include "shop/CarItemsData.h"

#include "app/CharacterManager.h"
#include "app/LabelText.h"
#include "shop/ItemData.h"

#include <cmath>

namespace {

constexpr int kLastStoryLevel = 7;

std::string unlockTextKey(int level, const char* stageOne, const char* stageTwo, const char* endless) {
    switch (level) {
    case 4: return stageOne;
    case 8: return stageTwo;
    case 9: return endless;
    default: return "";
    }
}

} // namespace

std::string carNameWithType(int car) { return CharacterManager::getCarKey(static_cast<CarType>(car)); }

std::string characterNameWithType(int driver) {
    return CharacterManager::getDriverKey(static_cast<DriverType>(driver));
}

AttributeGauge attributeGaugeOf(const engine::Value& record) {
    const float scale = itemAt(record, "MaxValue").asFloat();
    // Written as a negated test so that a NaN scale is refused along with zero and negative ones.
    // With a scale of 200, a car maximum of 150 and a start of 50, the gauge gets 75 and 25.
    if (!(scale > 0.0f)) return AttributeGauge(0.0f, 0.0f);
    const AttributeGauge gauge(itemAt(record, "MaxValueForTheCar").asFloat() / scale * 100.0f,
                               itemAt(record, "StartValue").asFloat() / scale * 100.0f);
    // A bar cannot be filled to "nan" or "inf" percent.
    return std::isfinite(gauge.ceiling) && std::isfinite(gauge.value) ? gauge : AttributeGauge(0.0f, 0.0f);
}

CarState carStateOf(int lastUnlockedLevel, int unlockFromLevel, int unlockToLevel) {
    if (lastUnlockedLevel < unlockFromLevel) return CarState::Locked;
    // For a car unlocked from 4 to 6, level 3 is locked, 4 and 5 are usable, 6 and 7 are outdated,
    // and 8 is usable again because it passes kLastStoryLevel.
    if (lastUnlockedLevel < unlockToLevel || lastUnlockedLevel > kLastStoryLevel) return CarState::Usable;
    return CarState::Outdated;
}

int driverPriceOf(bool owned, int price) { return owned ? 0 : price; }

std::string driverDisplayName(const std::string& name) { return replaceString(name, "\\n", "\n"); }

std::string carUnlockTextKey(int unlockFromLevel) {
    return unlockTextKey(unlockFromLevel, "boatDescriptionOne", "boatDescriptionTwo", "boatDescriptionTree");
}

std::string driverUnlockTextKey(int levelToUnlock) {
    return unlockTextKey(levelToUnlock, "completeSubmirineTounlockCharacter", "completeCrashedshipTounlockCharacter",
                         "playEndlessDiscoverCharacter");
}
