#pragma once

#include "actors/VehicleAsset.h"
#include "actors/VehicleFrames.h"

// The flying elephant: it falls under its own gravity and flaps up on every
// tap; while it is on, enemies are sucked toward a point in front of it and
// what reaches its trunk (the body's shape 999) is eaten. Its body sprite
// ("elephant", which carries the body) is drawn from the frame tables of
// "Files/ElephantAnimations.plist", which also place the rider ("head").
class ElephantCarAsset final : public VehicleAsset {
public:
    enum AnimationState { kNone = 0, kFly = 1, kEat = 2, kJump = 3 };

    static constexpr float kGravity = -1500.0f;
    static constexpr float kFlapSpeed = 800.0f;
    static constexpr float kMaxSpeed = 800.0f;
    // Above the appended origin's y; the crash sound re-arms 30 points inside both.
    static constexpr float kFloor = 80.0f;
    static constexpr float kCeiling = 545.0f;
    static constexpr float kRearmMargin = 30.0f;
    // Seconds per pass.
    static constexpr float kFlyTime = 0.6f;
    static constexpr float kJumpTime = 0.3f;
    static constexpr float kEatTime = 0.6f;
    static constexpr int kTrunkShapeId = 999;
    static inline const engine::Vec2 kMagnetizeOffset{100.0f, -30.0f};
    static inline const char* const kFramesFile = "Files/ElephantAnimations.plist";

    static ElephantCarAsset* createWithName(const std::string& name, const std::string& assetFile,
                                            engine::Node* parent, const DriverType& driver) {
        return createKind<ElephantCarAsset>(name, assetFile, parent, driver);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                      const DriverType& driver) override;
    void setActive(bool on) override;
    // Head and body fade in; the flight and the tail particles start 0.4 s later.
    void startTransformationAnim() override;
    void hideAllBodyParties() override;
    void update(float dt) override;

    // A tap: the flap frames and up to 800 points per second more climb.
    void moveUp();
    // The suction point, in the parent's space.
    engine::Vec2 getMagnetizePoint() const { return getPosition() + kMagnetizeOffset; }
    // A trunk contact: the eat particles, and the eating frames unless a flap or a meal shows.
    void startEatAnim();
    void startFlyAnim();
    void startJumpAnim();
    void updateElephantFrame(const engine::ValueMap& frame);

    int getAnimationState() const { return state_; }
    std::size_t getFrameIndex() const { return pass_.index; }
    float getVerticalSpeed() const { return velocity_.y; }
    bool isCrashArmed() const { return crashArmed_; }
    LevelSprite* getHead() const { return head_; }
    LevelSprite* getBodySprite() const { return body_; }
    engine::ParticleSystem* getTailParticles() const { return tailParticles_; }
    engine::ParticleSystem* getEatParticles() const { return eatParticles_; }

private:
    // The state's pass from its first frame.
    void startPass(AnimationState state, const char* table);
    // One frame of the pass of that table, its end starting the fly loop.
    void advancePass(float dt, float passTime, const char* table);
    // At the floor or ceiling: the vertical speed stops and a crash may sound.
    void hitLimit(float y);

    LevelSprite* head_ = nullptr;
    LevelSprite* body_ = nullptr;
    VehicleFrameTable frames_;
    engine::ParticleSystem* tailParticles_ = nullptr;
    engine::ParticleSystem* eatParticles_ = nullptr;
    AnimationState state_ = kNone;
    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
    FramePass pass_;
    bool crashArmed_ = true;
};
