#pragma once

#include "actors/MainSpriteEnemy.h"

// The six enemies that swim in along a lane and change once the car comes
// near (the play scene gives the cue). Each keeps its body on "FishSprite".
// A kind's switch is called only while its flag is down; the flag stays up
// until the fish is parked.

// Swims slowly ("SlowSwimming") and at its cue breaks into a fast run
// ("FastSwimming") with the speed-up sound; from then on the play scene
// moves it 200 points per second faster. Under suction the flag still goes
// up (so it moves faster) but the look and sound stay.
class SpeedingFish : public MainSpriteEnemy {
public:
    static constexpr float kInnerSpeed = 200.0f;

    // Refused, with an "ERROR:" line, without "FishSprite", its body or its two animations.
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void startRunning();
    bool wasRunning() const { return running_; }
    float getInnerSpeed() const { return innerSpeed_; }
    LevelSprite* getFishSprite() const { return getMainSprite(); }

protected:
    SpeedingFish(float minMagnetizeScale, bool soundBeforeLook)
        : MainSpriteEnemy("FishSprite", minMagnetizeScale), soundBeforeLook_(soundBeforeLook) {}

private:
    const bool soundBeforeLook_;
    bool running_ = false;
    float innerSpeed_ = 0.0f;
};

class TurtleFish final : public SpeedingFish {
public:
    TurtleFish() : SpeedingFish(0.2f, true) {}
    static TurtleFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<TurtleFish>(name, assetFile, parent);
    }
};

class FrontalFish final : public SpeedingFish {
public:
    FrontalFish() : SpeedingFish(0.3f, false) {}
    static FrontalFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<FrontalFish>(name, assetFile, parent);
    }
};

class ManiacFish final : public SpeedingFish {
public:
    ManiacFish() : SpeedingFish(0.3f, false) {}
    static ManiacFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<ManiacFish>(name, assetFile, parent);
    }
};

// At its cue it plays a one-shot beat attack ("samurai-beat-anim"; the play
// scene loops "samurai-swim-anim" after it) with the speed-up sound and the
// same extra speed. Its pool switch leaves its animation as it was.
class SamuraiFish final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.3f;
    static constexpr float kInnerSpeed = 200.0f;

    SamuraiFish() : MainSpriteEnemy("FishSprite", kMinMagnetizeScale) {}
    static SamuraiFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<SamuraiFish>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void startBeatAnim();
    bool wasAnimated() const { return animated_; }
    float getInnerSpeed() const { return innerSpeed_; }
    LevelSprite* getFishSprite() const { return getMainSprite(); }

private:
    bool animated_ = false;
    float innerSpeed_ = 0.0f;
};

// Swims as a plain fish ("StartSwimAnim") and at its cue swaps to its
// electrified sprite ("ElectircityFishSprite", "StartElectricityAnim"),
// which carries a body of its own: only one of the two bodies is ever on.
// A dead or captured fish never switches (the cue comes again next frame).
class ElectricFish final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.2f;

    ElectricFish() : MainSpriteEnemy("FishSprite", kMinMagnetizeScale) {}
    static ElectricFish* createWithName(const std::string& name, const std::string& assetFile,
                                        engine::Node* parent) {
        return createKind<ElectricFish>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    void startElectricAnim();
    bool wasAnimated() const { return animated_; }
    // Whichever sprite was hit, the plain fish is the one that flies off.
    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    LevelSprite* getFishSprite() const { return getMainSprite(); }
    LevelSprite* getElectricSprite() const { return electricSprite_; }

private:
    LevelSprite* electricSprite_ = nullptr;
    bool animated_ = false;
};

// Swims ("HiddenFishSwim") and at its cue plays its electric animation
// ("HiddenFishStartElectricity") with a sound; its sprite and body stay.
class HiddenFish final : public MainSpriteEnemy {
public:
    static constexpr float kMinMagnetizeScale = 0.2f;

    HiddenFish() : MainSpriteEnemy("FishSprite", kMinMagnetizeScale) {}
    static HiddenFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<HiddenFish>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    // No guard of its own: the play scene's cue is the only one.
    void startElectricAnim();
    bool wasAnimated() const { return animated_; }
    LevelSprite* getFishSprite() const { return getMainSprite(); }

private:
    bool animated_ = false;
};
