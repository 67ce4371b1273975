#pragma once

#include "app/GameTypes.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <string>

class CarAsset;
namespace engine {
class Node;
class Sprite;
}

// All the garage decides about one car before it is built: the assets, the
// driver's seat and the tuning values. The car itself belongs to the actors
// floor, which turns a blueprint into a CarAsset.
struct CarBlueprint {
    CarBlueprint() = default;

    std::string carName;
    std::string carAssetFile;
    GunType gunType = kGunRedBullets;
    std::string driverName;
    std::string driverAssetFile;
    // The default figure is built all the same, only hidden.
    bool driverVisible = true;
    bool driverSeated = false;
    engine::Vec2 driverSeat;
    float driverRotation = 0.0f;
    float airVolume = 0.0f;
    float batteryVolume = 0.0f;
    float motorSpeed = 0.0f;
    float speed = 0.0f;
    float boatStartSpeed = 0.0f;
    float motorStrength = 0.0f;
    float bulletRadius = 0.0f;
    int bulletQuantity = 0;
    // Autoreleased; the car takes it onto its boat.
    engine::Sprite* gun = nullptr;
};

// Builds the car of a blueprint under the parent; null, adding nothing to
// the parent, when it cannot be built. The actors floor installs the one
// builder at start (installCarBuilder); until then no car is built.
using CarBuilder = std::function<CarAsset*(const CarBlueprint& blueprint, engine::Node* parent)>;
void setCarBuilder(CarBuilder builder);
const CarBuilder& carBuilder();
