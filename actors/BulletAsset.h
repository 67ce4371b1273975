#pragma once

#include "level/LevelAsset.h"

#include "engine/base/Geometry.h"

#include <string>

// The player's projectile, kept in the car's pools for the whole run. It
// holds its flight state and plays its looks; the play scene moves it and
// the contact handler strikes it.
class BulletAsset : public LevelAsset {
public:
    // Null, with an error line, when the asset file or one of its parts is missing.
    static BulletAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);

    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    virtual engine::Node* getBulletSprite() const { return bulletSprite_; }
    // The pool switch: on flies from where it is placed; off parks at (1000, 1000).
    virtual void setActive(bool active);
    virtual bool isActive() const { return active_; }
    virtual void startCrashAnim();
    virtual void startMoveAnim() {}
    virtual void disablePhysic();
    virtual void setBulletRotation(float degrees);
    virtual void setDirection(const engine::Vec2& direction) { direction_ = direction; }
    virtual engine::Vec2 getDirection() const { return direction_; }
    virtual float getSpeed() const { return speed_; }
    virtual void setTarget(engine::Node* target) { target_ = target; }
    virtual engine::Node* getTarget() const { return target_; }
    virtual bool wasCrashed() const;

    float getBulletRotation() const { return rotation_; }

protected:
    void setFlightSpeed(float speed) { speed_ = speed; }
    engine::Node* getCrashSprite() const { return crashSprite_; }

private:
    bool active_ = false;
    engine::Node* bulletSprite_ = nullptr;
    engine::Node* crashSprite_ = nullptr;
    float rotation_ = 0.0f;
    engine::Vec2 direction_;
    float speed_ = 0.0f;
    engine::Node* target_ = nullptr;
};
