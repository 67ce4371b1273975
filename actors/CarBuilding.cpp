/*
 * Turns a garage blueprint into a car with its driver attached, and registers that function as the
 * car builder. The driver is created under the car, so the car must exist first and is taken down
 * again if the driver fails.
 */
#include "actors/CarBuilding.h"

#include "actors/CarAsset.h"
#include "actors/DriverAsset.h"

CarAsset* buildCarAsset(const CarBlueprint& blueprint, engine::Node* parent) {
    CarAsset* car = CarAsset::createWithName(blueprint.carName, blueprint.carAssetFile, parent, blueprint.gunType);
    if (!car) return nullptr;
    DriverAsset* figure = DriverAsset::createWithName(blueprint.driverName, blueprint.driverAssetFile, car);
    if (!figure) {
        car->removeWithBullets();
        return nullptr;
    }
    figure->setCascadeOpacityEnabled(true);
    // Hidden first, so that the car keeps the default figure hidden through its effects.
    if (!blueprint.driverVisible) figure->setVisible(false);
    car->setDriverAsset(figure);
    // An unseated figure keeps the place its own asset gave it, and a rotation of zero leaves the
    // asset's rotation untouched.
    if (blueprint.driverSeated) {
        figure->setPosition(blueprint.driverSeat);
        if (blueprint.driverRotation != 0.0f) figure->setRotation(blueprint.driverRotation);
    }
    car->setAirVolume(blueprint.airVolume);
    car->setBatteryVolume(blueprint.batteryVolume);
    car->setMotorSpeed(blueprint.motorSpeed);
    car->setSpeed(blueprint.speed);
    car->setBoatStartSpeed(blueprint.boatStartSpeed);
    car->setMotorStrength(blueprint.motorStrength);
    car->setBulletRadius(blueprint.bulletRadius);
    car->setBulletQuantity(blueprint.bulletQuantity);
    car->setGun(blueprint.gun);
    return car;
}

void installCarBuilder() { setCarBuilder(&buildCarAsset); }
