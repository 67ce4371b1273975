#pragma once

#include "actors/ObstacleAsset.h"

#include "engine/actions/TransformActions.h"
#include "engine/base/RefPtr.h"

#include <vector>

// A school: numbered fish ("1", "2", ...) that each bob on their own around
// where the school puts them and, shortly before they reach the car, move
// together into a figure of the school's formation file. Each fish is a part
// of the enemy of its own (shot, knocked away, burst or sucked in alone);
// the play scene moves the school as a whole.
//
// The formation file is an array of figures, figure 0 the rest layout, each
// an array of {"xPos", "yPos"} with y negated; entry k places fish k + 1.
class FishSchoolAsset : public ObstacleAsset {
public:
    static constexpr float kMinMagnetizeScale = 0.8f;
    // Points per second and the swing either side of the school's place.
    static constexpr float kBobSpeed = 30.0f;
    static constexpr float kBobReach = 5.0f;
    static constexpr float kFigureMoveTime = 1.0f;

    // Refused, with an "ERROR:" line, when the formation file holds fewer than
    // two figures, a figure fewer entries than fish, or a fish is missing or
    // has no body.
    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    // Every fish's body follows; on restarts the bobbing from the school's
    // places (directions kept), off puts the fish back in the rest layout and
    // stops a figure move still running.
    void setActive(bool on) override;
    // Thrown fish and suction first; nothing bobs while suction holds the school.
    void update(float dt) override;

    bool wasAnimated() const { return wasAnimated_; }
    // One random figure (never the rest layout) for the whole school, reached
    // in the given seconds; under suction only the flag is set.
    void startFigureAnim(float duration);

    const engine::RefVector<LevelSprite>& getFishes() const { return fishes_; }
    const std::vector<engine::Vec2>& getRestPositions() const { return restPositions_; }
    std::size_t getFigureCount() const { return figureActions_.size(); }
    const engine::Vec2& getBobOffset(std::size_t fish) const { return bobOffsets_.at(fish); }
    const engine::Vec2& getBobDirection(std::size_t fish) const { return bobDirections_.at(fish); }
    // The figure last started in this activation, 0 when none.
    std::size_t getFigure() const { return figure_; }

protected:
    FishSchoolAsset(const char* positionsFile, std::size_t fishCount)
        : positionsFile_(positionsFile), fishCount_(fishCount) {}

private:
    bool readFigures();
    bool findFishes(const std::string& assetFile);
    void stopFigure();

    const char* const positionsFile_;
    const std::size_t fishCount_;
    bool wasAnimated_ = false;
    engine::RefVector<LevelSprite> fishes_;
    std::vector<engine::Vec2> restPositions_;
    std::vector<std::vector<engine::RefPtr<engine::MoveTo>>> figureActions_;
    std::vector<engine::Vec2> bobOffsets_;
    std::vector<engine::Vec2> bobDirections_;
    std::size_t figure_ = 0;
};

class PiraniaFishAsset final : public FishSchoolAsset {
public:
    PiraniaFishAsset() : FishSchoolAsset("Files/PiraniaFishesPositions.plist", 14) {}
    static PiraniaFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                            engine::Node* parent) {
        return createKind<PiraniaFishAsset>(name, assetFile, parent);
    }
};

class ThroneFishAsset final : public FishSchoolAsset {
public:
    ThroneFishAsset() : FishSchoolAsset("Files/ThroneFishesPositions.plist", 9) {}
    static ThroneFishAsset* createWithName(const std::string& name, const std::string& assetFile,
                                           engine::Node* parent) {
        return createKind<ThroneFishAsset>(name, assetFile, parent);
    }
};

class ZombiFish final : public FishSchoolAsset {
public:
    ZombiFish() : FishSchoolAsset("Files/ZombiFishesPositions.plist", 14) {}
    static ZombiFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<ZombiFish>(name, assetFile, parent);
    }
};
