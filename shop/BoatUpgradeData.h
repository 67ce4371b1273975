#pragma once

#include "app/GameTypes.h"
#include "engine/data/Value.h"

#include <optional>
#include <string>

// The boat upgrade ladders of "Files/BoatItems.plist": per upgrade kind and
// car, five variants, each bought in priced segments whose values the car
// gets. The player's place on a ladder is the stored (variant, segment) of
// CharacterManager.

// A place on a ladder and the price of reaching it.
struct UpgradeStep {
    UpgradeStep(int variant, int segment, int price) : variant(variant), segment(segment), price(price) {}
    int variant;
    int segment;
    int price;
    bool entersVariant() const { return segment == 0; }
};

// The kind's entry of the file, read afresh; empty when the file lacks it.
engine::ValueMap readBoatItem(UpgradeBoatMenuItemType kind);

// The kind's variants for the car key ("Yellow", "Green", "Carroty").
const engine::ValueVector& variantsForCar(const engine::ValueMap& boatItem, const std::string& carKey);

// Segments of a variant: the length of its "Costs"; 0 for a missing variant.
int segmentCountOf(const engine::ValueVector& variants, int variant);

// The next purchasable step from the stored (variant, segment): the next
// segment of the variant, else segment 0 of the next variant, else none
// (fully upgraded).
std::optional<UpgradeStep> nextUpgradeStep(const engine::ValueVector& variants, int variant, int segment);

// The "Values" entry of a place on the ladder.
const engine::Value& upgradeValueAt(const engine::ValueVector& variants, int variant, int segment);

// The variant to show first: the one after a complete variant that another
// follows, else the stored one.
int firstShownVariant(const engine::ValueVector& variants, int variant, int segment);

// Stores a bought step as the player's new place (flushed at once).
void storeUpgradeStep(UpgradeBoatMenuItemType kind, CarType car, const UpgradeStep& step);

// What the step adds, as the card labels it: air and battery in thousands
// ("+1.50"), the engine its speed, the propeller and the gun's ammunition the
// increase over the stored place.
std::string upgradeGainText(UpgradeBoatMenuItemType kind, const engine::ValueVector& variants, int variant,
                            int segment, const UpgradeStep& step);
