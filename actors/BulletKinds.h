#pragma once

#include "actors/BulletAsset.h"

#include "engine/base/RefPtr.h"

#include <string>

namespace engine {
class Action;
class ParticleSystem;
}

// A bullet whose flight effect is a smoke trail of its own particle file,
// shown at launch or 0.1 s after it (when the bullet still flies then).
class SmokeBulletAsset : public BulletAsset {
public:
    void setActive(bool active) override;
    void startCrashAnim() override;
    void startMoveAnim() override;
    engine::ParticleSystem* getSmoke() const { return smoke_; }

protected:
    struct Trail {
        Trail(const char* file, float speed, bool delayed) : file(file), speed(speed), delayed(delayed) {}
        const char* file;
        float speed;
        bool delayed;
    };
    bool initWithTrail(const std::string& name, const std::string& assetFile, engine::Node* parent,
                       const Trail& trail);
    virtual void playExplosionSound() = 0;

private:
    void showSmoke();

    engine::ParticleSystem* smoke_ = nullptr;
    engine::RefPtr<engine::Action> moveAction_;
};

// Gun type 0: straight shots with a flame that shows 0.1 s after launch.
class RedBulletAsset : public BulletAsset {
public:
    static RedBulletAsset* createWithName(const std::string& name, const std::string& assetFile,
                                          engine::Node* parent);
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool active) override;
    void startCrashAnim() override;
    void startMoveAnim() override;
    engine::Node* getMoveAnimSprite() const { return moveAnimSprite_; }

private:
    engine::Node* moveAnimSprite_ = nullptr;
    engine::RefPtr<engine::Action> moveAction_;
};

// Gun type 1: the shotgun's pellets; the hit picture turns to a random angle.
class GreenBulletAsset : public SmokeBulletAsset {
public:
    static GreenBulletAsset* createWithName(const std::string& name, const std::string& assetFile,
                                            engine::Node* parent);
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void startCrashAnim() override;

private:
    void playExplosionSound() override;
};

// Gun type 2: the homing rocket.
class BlueBulletAsset : public SmokeBulletAsset {
public:
    static BlueBulletAsset* createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent);
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;

private:
    void playExplosionSound() override;
};

// The automatic-bullets powerup's homing fire; each launch straightens the bullet node.
class AutomaticBulletAsset : public SmokeBulletAsset {
public:
    static AutomaticBulletAsset* createWithName(const std::string& name, const std::string& assetFile,
                                                engine::Node* parent);
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool active) override;

private:
    void playExplosionSound() override;
};
