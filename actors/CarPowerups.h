#pragma once

// The car's nine distance-limited powerups, in the order the car counts them.
enum CarPowerup : int {
    kCarTurbo,
    kCarMagnet,
    kCarShield,
    kCarDoubleCoins,
    kCarAutomaticBullets,
    kCarFourfoldCoins,
    kCarPropeller,
    kCarElephant,
    kCarChicken,
    kCarPowerupCount
};

// One powerup's count: the distance units run since it was enabled or
// reset, against its length.
struct CarPowerupState {
    CarPowerupState() = default;

    bool enabled = false;
    float distanceRun = 0.0f;
    float totalDistance = 0.0f;
};
