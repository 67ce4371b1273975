#pragma once

#include "actors/ObstacleAsset.h"

// Two eyes on holders ("under-eye-01", "under-eye-02") held apart by an
// electric beam ("eye-electricity"); the spawn sets their distance from the
// centre and how the pair is turned. The beam goes dark for good in an
// activation once any part is hit, thrown, burst or captured.
class EyeFish final : public ObstacleAsset {
public:
    static constexpr float kMinMagnetizeScale = 0.8f;
    // Suction reaches further than the base's, measured in scene space.
    static constexpr float kEyeCaptureRadius = 300.0f;
    // The beam reaches this far beyond both holders together.
    static constexpr float kBeamOverhang = 30.0f;

    static EyeFish* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createKind<EyeFish>(name, assetFile, parent);
    }

    bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent) override;
    void setActive(bool on) override;
    // Thrown parts as the base's; suction in scene space along directions
    // turned by the fish's rotation.
    void update(float dt) override;
    void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction) override;
    void killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst) override;
    int explosionChild(LevelSprite* part) override;
    void preBust() override;
    void startMagnetize() override;
    // Kept in scene coordinates.
    void setMagnetizePoint(const engine::Vec2& point) override;

    // 0 a random angle below 180, 1 vertical (90), 2 horizontal (0), 3 and 4
    // the diagonals (45, 135); anything else keeps the last rotation.
    void setOrientation(int orientation);
    void setDistance(float distance);
    void setDegree(float degree);
    void rearrangement();
    void setPositionOnGame(int position) { positionOnGame_ = position; }
    int getPositionOnGame() const { return positionOnGame_; }

    LevelSprite* getUnderEye1() const { return underEye1_; }
    LevelSprite* getUnderEye2() const { return underEye2_; }
    LevelSprite* getEye1() const { return eye1_; }
    LevelSprite* getEye2() const { return eye2_; }
    LevelSprite* getElectricitySprite() const { return electricitySprite_; }
    float getDistance() const { return distance_; }
    float getDegree() const { return degree_; }

private:
    void darkenBeam();
    void pullPartsInSceneSpace(float dt);

    LevelSprite* underEye1_ = nullptr;
    LevelSprite* underEye2_ = nullptr;
    LevelSprite* eye1_ = nullptr;
    LevelSprite* eye2_ = nullptr;
    LevelSprite* electricitySprite_ = nullptr;
    float degree_ = 0.0f;
    float distance_ = 0.0f;
    int positionOnGame_ = 0;
};
