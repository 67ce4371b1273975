#pragma once

#include "actors/VehicleAsset.h"
#include "actors/VehicleFrames.h"

// The running chicken: it lives near the sea floor, leaps when a touch
// begins close to the floor, rises while the finger stays down and drops
// faster once it is lifted. Its body is drawn from the frame tables of
// "Files/ChickenAnimations.plist", which also place the rider and the fire
// trail; "ChickenPhysicBodySprite" carries the body. Unlike the other two it
// moves as soon as its transformation begins.
class ChickenCarAsset final : public VehicleAsset {
public:
    enum AnimationState { kNone = 0, kJumpUp = 1, kFly = 2, kJumpDown = 3, kRun = 4 };

    static constexpr float kGravity = -1600.0f;
    static constexpr float kReleasedGravity = -4000.0f;
    static constexpr float kJumpSpeed = 1200.0f;
    // Above the appended origin's y.
    static constexpr float kCeiling = 520.0f;
    static constexpr float kFloor = 120.0f;
    static constexpr float kNearFloor = 180.0f;
    // The bubbles drift off with the world, points per second.
    static constexpr float kBubbleDrift = 300.0f;
    // Frames of the take-off that crouch before the chicken moves.
    static constexpr std::size_t kCrouchFrames = 4;
    // Seconds per pass.
    static constexpr float kJumpUpTime = 0.075f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kJumpDownTime = 0.2f;
    static constexpr float kRunTime = 0.35f;
    static inline const char* const kFramesFile = "Files/ChickenAnimations.plist";

    static ChickenCarAsset* createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent, const DriverType& driver) {
        return createKind<ChickenCarAsset>(name, assetFile, parent, driver);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                      const DriverType& driver) override;
    void setActive(bool on) override;
    // The update starts at once; head and body fade in, then the fire starts.
    void startTransformationAnim() override;
    void hideAllBodyParties() override;
    void update(float dt) override;

    // A touch began: a leap, only near the floor and not during the take-off.
    void startJump();
    // The touch ended: the rest of the leap is cut short, unless it runs.
    void endJump();
    void startJumpUpAnim();
    void startFlyAnim();
    void startJumpDownAnim();
    void startRunAnim();
    void updateChickenFrame(const engine::ValueMap& frame);

    int getAnimationState() const { return state_; }
    std::size_t getFrameIndex() const { return pass_.index; }
    bool isNearFloor() const { return nearFloor_; }
    float getVerticalSpeed() const { return velocity_.y; }
    float getGravity() const { return gravity_.y; }
    LevelSprite* getHead() const { return head_; }
    LevelSprite* getBodySprite() const { return body_; }
    LevelSprite* getPhysicsSprite() const { return physicsSprite_; }
    engine::ParticleSystem* getFireParticles() const { return fireParticles_; }

private:
    void showFirstFrame(const char* table);
    void advancePass(float dt, float passTime, const char* table, void (ChickenCarAsset::*ended)());
    void moveBy(float dt);
    void driftBubbles(float dt);

    LevelSprite* head_ = nullptr;
    LevelSprite* body_ = nullptr;
    LevelSprite* physicsSprite_ = nullptr;
    VehicleFrameTable frames_;
    engine::ParticleSystem* fireParticles_ = nullptr;
    AnimationState state_ = kNone;
    bool nearFloor_ = false;
    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
    FramePass pass_;
};
