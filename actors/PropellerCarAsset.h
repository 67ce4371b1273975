#pragma once

#include "actors/VehicleAsset.h"

// The propeller car: a tap reverses its vertical acceleration, so it swings
// between the floor and the ceiling, tilting with its climb or dive. The fan
// ("mini-ventil") carries the body that kills what it touches.
class PropellerCarAsset final : public VehicleAsset {
public:
    static constexpr float kAcceleration = 800.0f;
    static constexpr float kMaxVerticalSpeed = 600.0f;
    static constexpr float kMaxTilt = 15.0f;
    // Above and below the appended origin's y.
    static constexpr float kCeiling = 545.0f;
    static constexpr float kFloor = 50.0f;
    // Degrees per second: levelling at a limit, turning in open water.
    static constexpr float kLevelRate = 300.0f;
    static constexpr float kTurnRate = 75.0f;

    static PropellerCarAsset* createWithName(const std::string& name, const std::string& assetFile,
                                             engine::Node* parent, const DriverType& driver) {
        return createKind<PropellerCarAsset>(name, assetFile, parent, driver);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                      const DriverType& driver) override;
    void setActive(bool on) override;
    // The parts fade in; the flight and the bubble trail start 0.6 s later.
    void startTransformationAnim() override;
    void hideAllBodyParties() override;
    void update(float dt) override;

    // A tap: the acceleration turns round (also before the flight starts).
    void revertMovingDirection();

    bool isMovingUp() const { return movingUp_; }
    float getVerticalSpeed() const { return verticalSpeed_; }
    float getTilt() const { return tilt_; }
    LevelSprite* getFan() const { return fan_; }
    engine::Node* getRider() const { return rider_; }
    engine::Node* getBody(int index) const { return bodies_[index]; }
    engine::ParticleSystem* getBubbleTrail() const { return bubbleTrail_; }

private:
    // The rider, fan and two hull parts follow the tilt.
    void poseParts();
    // The six parts that show and hide together.
    std::vector<engine::Node*> parts() const;

    // "propeller-car-01" to "-04".
    engine::Node* bodies_[4] = {nullptr, nullptr, nullptr, nullptr};
    LevelSprite* fan_ = nullptr;
    engine::Node* rider_ = nullptr;
    engine::ParticleSystem* bubbleTrail_ = nullptr;
    float verticalSpeed_ = 0.0f;
    float tilt_ = 0.0f;
    bool movingUp_ = true;
};
