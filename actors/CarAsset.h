#pragma once

#include "app/GameTypes.h"
#include "engine/nodes/Node.h"

#include <string>

class DriverAsset;
namespace engine {
class Sprite;
}

// The player's car: its boat, the driver figure, the gun and the tuning
// values the garage gives it.
class CarAsset : public engine::Node {
public:
    // Built under the parent; null when the car cannot be built (an unnamed asset).
    static CarAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                                    GunType gunType);
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                              GunType gunType);

    // Retained as a child already; kept for the car's own use.
    void setDriverAsset(DriverAsset* driver) { driver_ = driver; }
    DriverAsset* getDriverAsset() const { return driver_; }
    // The previous gun leaves the boat; the new one rides above the boat's parts.
    void setGun(engine::Sprite* gun);
    engine::Sprite* getGun() const { return gun_; }
    engine::Node* getBoatSprite() const { return boat_; }
    GunType getGunType() const { return gunType_; }

    void setBoatStartSpeed(float speed) { boatStartSpeed_ = speed; }
    // The turbo state ends: the car runs at its top speed.
    void setSpeed(float speed) { speed_ = speed; currentSpeed_ = speed; }
    void setMotorSpeed(float speed) { motorSpeed_ = speed; }
    void setMotorStrength(float strength) { motorStrength_ = strength; }
    void setBatteryVolume(float volume) { batteryVolume_ = volume; battery_ = volume; }
    void setAirVolume(float volume) { airVolume_ = volume; air_ = volume; }
    void setBulletRadius(float radius) { bulletRadius_ = radius; }
    void setBulletQuantity(int quantity) { bulletQuantity_ = quantity; }

    float getBoatStartSpeed() const { return boatStartSpeed_; }
    float getSpeed() const { return speed_; }
    float getCurrentSpeed() const { return currentSpeed_; }
    float getMotorSpeed() const { return motorSpeed_; }
    float getMotorStrength() const { return motorStrength_; }
    float getBatteryVolume() const { return batteryVolume_; }
    float getBattery() const { return battery_; }
    float getAirVolume() const { return airVolume_; }
    float getAir() const { return air_; }
    float getBulletRadius() const { return bulletRadius_; }
    int getBulletQuantity() const { return bulletQuantity_; }

private:
    static constexpr int kGunZOrder = 4;

    engine::Node* boat_ = nullptr;
    engine::Sprite* gun_ = nullptr;
    DriverAsset* driver_ = nullptr;
    GunType gunType_ = kGunRedBullets;
    float boatStartSpeed_ = 0.0f;
    float speed_ = 0.0f;
    float currentSpeed_ = 0.0f;
    float motorSpeed_ = 0.0f;
    float motorStrength_ = 0.0f;
    float batteryVolume_ = 0.0f;
    float battery_ = 0.0f;
    float airVolume_ = 0.0f;
    float air_ = 0.0f;
    float bulletRadius_ = 0.0f;
    int bulletQuantity_ = 0;
};
