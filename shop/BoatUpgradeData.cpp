/*
 * Turns the upgrade file into answers about a stored place: which step comes next and at what
 * price, which variant to show and what a step adds. readBoatItem yields one kind's map,
 * variantsForCar picks a car's list from it, and the other lookups work on that list with variants
 * and segments counted from 0. Only storeUpgradeStep changes the player's progress, through
 * CharacterManager, and it takes no payment itself.
 */
#include "shop/BoatUpgradeData.h"

#include "app/CharacterManager.h"
#include "engine/files/FileUtils.h"
#include "shop/ItemData.h"

#include <cstdint>
#include <cstdio>

engine::ValueMap readBoatItem(UpgradeBoatMenuItemType kind) {
    engine::Value file(engine::FileUtils::getInstance()->getValueVectorFromFile("Files/BoatItems.plist"));
    return itemAt(file, static_cast<int>(kind)).asValueMap();
}

// The list belongs to boatItem, so that map has to stay alive while the list is in use.
const engine::ValueVector& variantsForCar(const engine::ValueMap& boatItem, const std::string& carKey) {
    return itemAt(itemAt(boatItem, "Cars"), carKey).asValueVector();
}

int segmentCountOf(const engine::ValueVector& variants, int variant) {
    return static_cast<int>(itemAt(itemAt(variants, variant), "Costs").asValueVector().size());
}

std::optional<UpgradeStep> nextUpgradeStep(const engine::ValueVector& variants, int variant, int segment) {
    const engine::Value& costs = itemAt(itemAt(variants, variant), "Costs");
    // With 3 costs, stored segment 1 leads to segment 2; stored segment 2 gives 3 < 3, which
    // fails, so the search moves on to segment 0 of the next variant.
    if (segment + 1 < segmentCountOf(variants, variant)) {
        return UpgradeStep(variant, segment + 1, itemAt(costs, segment + 1).asInt());
    }
    if (variant + 1 < static_cast<int>(variants.size())) {
        return UpgradeStep(variant + 1, 0, itemAt(itemAt(itemAt(variants, variant + 1), "Costs"), 0).asInt());
    }
    return std::nullopt;
}

const engine::Value& upgradeValueAt(const engine::ValueVector& variants, int variant, int segment) {
    return itemAt(itemAt(itemAt(variants, variant), "Values"), segment);
}

int firstShownVariant(const engine::ValueVector& variants, int variant, int segment) {
    bool complete = segment + 1 >= segmentCountOf(variants, variant);
    return complete && variant + 1 < static_cast<int>(variants.size()) ? variant + 1 : variant;
}

void storeUpgradeStep(UpgradeBoatMenuItemType kind, CarType car, const UpgradeStep& step) {
    CharacterManager* garage = CharacterManager::getInstance();
    // Segment 0 is the first of its variant, so the variant itself is unlocked before the segment
    // is stored in it.
    if (step.entersVariant()) garage->unlockItem(kind, car, step.variant);
    garage->unlockItemSegment(kind, car, step.variant, step.segment);
}

std::string upgradeGainText(UpgradeBoatMenuItemType kind, const engine::ValueVector& variants, int variant,
                            int segment, const UpgradeStep& step) {
    const engine::Value& next = upgradeValueAt(variants, step.variant, step.segment);
    const engine::Value& stored = upgradeValueAt(variants, variant, segment);
    // Wide enough for the difference of any two ints a damaged file may hold.
    int64_t gain = 0;
    if (next.getType() == engine::Value::Type::MAP) {
        // Ammunition counts as a difference: 20 bullets stored and 30 next give 10. Other map
        // entries show the new "Speed" whole.
        gain = kind == kUpgradeGun ? int64_t{itemAt(next, "bulletQuantity").asInt()} -
                                         itemAt(stored, "bulletQuantity").asInt()
                                   : itemAt(next, "Speed").asInt();
    } else {
        gain = kind == kUpgradePropeller ? int64_t{next.asInt()} - stored.asInt() : next.asInt();
    }
    if (kind == kUpgradeAirTank || kind == kUpgradeBattery) {
        char text[32];
        std::snprintf(text, sizeof text, "+%.2f", gain / 1000.0);
        return text;
    }
    return "+" + std::to_string(gain);
}
