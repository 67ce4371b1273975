#pragma once

#include "engine/data/Value.h"

#include <array>
#include <string>

// The cars of "Files/CarItems.plist" and the drivers of
// "Files/CharacterItems.plist" as the selection screen reads them.

// The file keys: "" for any other value (the no-driver -1 included).
std::string carNameWithType(int car);
std::string characterNameWithType(int driver);

// Attribute records of a car, in the order of the selection screen's gauges.
inline constexpr std::array<const char*, 5> kCarAttributeKeys = {"Engine", "Propeller", "Electricity", "Air", "Gun"};

// Percentages of the full scale ("MaxValue") of an attribute record; both 0
// for a record without a positive scale or whose percentages are not finite.
struct AttributeGauge {
    AttributeGauge(float ceiling, float value) : ceiling(ceiling), value(value) {}
    float ceiling;
    float value;
};
AttributeGauge attributeGaugeOf(const engine::Value& record);

// With L the last unlocked level index, F "UnlockFromLevel", T "UnlockToLevel":
// locked while L < F; usable while L < T and again once the endless run is
// open (L > 7); outdated otherwise.
enum class CarState { Locked, Usable, Outdated };
CarState carStateOf(int lastUnlockedLevel, int unlockFromLevel, int unlockToLevel);

// A driver's shown price: nothing to pay once owned.
int driverPriceOf(bool owned, int price);

// The driver's display name: the two characters "\n" become a line break.
std::string driverDisplayName(const std::string& name);

// Localisation keys of the texts that say how to unlock a car or driver by its
// unlock level; "" for a level without one (only 4, 8 and 9 have texts).
std::string carUnlockTextKey(int unlockFromLevel);
std::string driverUnlockTextKey(int levelToUnlock);
