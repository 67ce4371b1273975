#pragma once

#include "app/CarBlueprint.h"

// Builds the player's car from the garage's blueprint: the car, then its
// driver with the car as parent, then the tuning in the order the car's
// own setters expect. Null, adding nothing to the parent, when either
// asset cannot be built.
CarAsset* buildCarAsset(const CarBlueprint& blueprint, engine::Node* parent);

// Makes buildCarAsset the garage's car builder; the flow calls it at start.
void installCarBuilder();
