#pragma once

#include "actors/ActorFactory.h"
#include "level/LevelAsset.h"
#include "level/LevelSprite.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/data/Value.h"

#include <string>
#include <vector>

// The base of every enemy and hazard of a run. Its direct children are its
// parts (sprites, some with bodies the contact handling senses); part i has
// engine tag i, which indexes every per-part vector. Pooled: built once,
// then only switched into play and parked.
class ObstacleAsset : public LevelAsset {
public:
    // Where every enemy waits while parked.
    static constexpr float kParkingCoordinate = 10000.0f;
    static constexpr float kBaseMinMagnetizeScale = 0.2f;
    // Suction: a fresh part is captured within this radius (and at most
    // kCaptureLeftReach left of the point); a pulled part's scale is its
    // distance over kShrinkRadius; the pull speeds in points per second.
    static constexpr float kCaptureRadius = 150.0f;
    static constexpr float kShrinkRadius = 150.0f;
    static constexpr float kCaptureLeftReach = 100.0f;
    static constexpr float kPullSpeedX = 500.0f;
    static constexpr float kPullSpeedY = 1300.0f;

    // Each kind's factory: null when the asset file or a part the kind
    // needs is missing, the reason logged as an "ERROR:" line.
    template <class Kind>
    static Kind* createKind(const std::string& name, const std::string& assetFile, engine::Node* parent) {
        return createActor<Kind>(name, assetFile, parent);
    }

    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    // The pool switch. The base never switches a body back on: each kind
    // switches its own parts' bodies after calling it.
    virtual void setActive(bool on);
    virtual bool isActive() const { return active_; }
    virtual bool wasDied() const { return died_; }
    // The level table's "Kill" map; a missing key reads false or 0.
    virtual void setKillStats(const engine::ValueMap& killMap);
    // The part flies along the direction (scaled per frame) from now on.
    virtual void throwChildToDirection(LevelSprite* part, const engine::Vec2& direction);
    // Explodes every visible part with a body strictly within the radius of
    // the point (enemy's node space) except the one given; the count.
    virtual int startExplosionAtPoint(const engine::Vec2& point, double radius, LevelSprite* except);
    // Hides the part and switches its body off; 1, or 0 when the part was
    // already hidden or its body is off or missing (a second pellet in one
    // step counts nothing).
    virtual int explosionChild(LevelSprite* part);
    // Disarms the enemy once per activation and plays its pre-bust animations.
    virtual void preBust();
    // The bubble burst at the position (enemy's node space).
    virtual void killAtPos(const engine::Vec2& position, LevelSprite* part, bool doubleBurst);
    // The first capture of a part by suction.
    virtual void startMagnetize() {}
    // A scene point with y > 0 switches suction on toward it; any other
    // point switches it off.
    virtual void setMagnetizePoint(const engine::Vec2& point);
    virtual bool isMagnetize() const { return magnetized_; }

    void update(float dt) override;

    bool killedCharacter() const { return killsCharacter_; }
    bool shakeScreen() const { return shakesScreen_; }
    float getAirVolume() const { return airVolume_; }
    float getBatteryVolume() const { return batteryVolume_; }
    float getSpeedPercent() const { return speedPercent_; }
    // The parts with bodies, in part order.
    engine::RefVector<LevelSprite>& getTargets() { return targets_; }

    const engine::RefVector<LevelSprite>& getParts() const { return parts_; }
    float getMinMagnetizeScale() const { return minMagnetizeScale_; }
    const engine::Vec2& getMagnetizePoint() const { return magnetizePoint_; }
    const engine::Vec2& getPartVelocity(const LevelSprite* part) const;
    LevelSprite* getBubbles1() const { return bubbles1_; }
    LevelSprite* getBubbles2() const { return bubbles2_; }

protected:
    // The named sprite under the node (depth-first; the asset itself by
    // default); null, with an "ERROR:" line naming the asset file, when missing.
    LevelSprite* requireSprite(const std::string& partName, const std::string& assetFile,
                               engine::Node* under = nullptr);
    // The same for a part the kind needs a body on: null, with an "ERROR:"
    // line, when it has none, since nothing could touch it.
    LevelSprite* requireBodySprite(const std::string& partName, const std::string& assetFile,
                                   engine::Node* under = nullptr);
    // Hidden, its body off.
    static void switchOff(LevelSprite* part);
    // A hit on the part counts: it is visible and its body is on.
    static bool canExplode(const LevelSprite* part);
    // The part is no longer one a homing shot may aim at.
    void removeTarget(LevelSprite* part) { targets_.eraseObject(part); }
    // The base's first step of every frame: thrown parts fly and spin.
    void moveThrownParts(float dt);
    // One frame of suction on a pulled part at that distance from the point,
    // along the unit direction (in the part's parent space): shrunk, moved,
    // flagged, startMagnetize on its first capture. A part at the point
    // (no direction) stays where it is.
    void pullPart(LevelSprite* part, float distance, const engine::Vec2& unit, float dt);
    // Kinds that keep the magnetize point in other coordinates store it here.
    void setMagnetizeState(bool magnetized, const engine::Vec2& point) {
        magnetized_ = magnetized;
        magnetizePoint_ = point;
    }
    // The part flies on its own: it was thrown since the last parking.
    bool isThrown(const LevelSprite* part) const { return partsThrown_ && getPartVelocity(part).y != 0.0f; }
    // The pre-bust has run since the last activation.
    bool wasPreBusted() const { return preBusted_; }
    void setMinMagnetizeScale(float scale) { minMagnetizeScale_ = scale; }

private:
    void collectParts();
    void pullPartsTowardMagnetizePoint(float dt);
    void restorePartsToStart();
    void hideBubblesAndClearSuction();
    // The base's own parts: the two burst sprites.
    bool findBubbles(const std::string& assetFile);

    // What every frame reads of every enemy comes first and together: a
    // frame of a busy run waits on memory more than it computes.
    bool active_ = false;
    bool died_ = false;
    bool magnetized_ = false;
    // Some part was given a velocity since the parts were last put back;
    // until then a frame has no part to move.
    bool partsThrown_ = false;
    engine::RefVector<LevelSprite> parts_;
    std::vector<engine::Vec2> velocities_;
    engine::Vec2 magnetizePoint_;
    float minMagnetizeScale_ = kBaseMinMagnetizeScale;
    bool killsCharacter_ = false;
    bool shakesScreen_ = false;
    bool preBusted_ = false;
    float airVolume_ = 0.0f;
    float batteryVolume_ = 0.0f;
    float speedPercent_ = 0.0f;
    engine::RefVector<LevelSprite> preBustChildren_;
    engine::RefVector<LevelSprite> targets_;
    LevelSprite* bubbles1_ = nullptr;
    LevelSprite* bubbles2_ = nullptr;
    std::vector<float> startRotations_;
    std::vector<engine::Vec2> startPositions_;
    std::vector<float> startScales_;
};
