#pragma once

#include "app/GameTypes.h"
#include "level/LevelAsset.h"
#include "level/LevelSprite.h"

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ParticleSystem;
}

// What the three transformation vehicles share: the rider dressed as the
// selected driver, the two rings and two bubble bursts of every
// transformation, the parts fading in, the parking place. A vehicle never
// moves sideways (the world scrolls past it); its own update runs only
// while it is on screen.
class VehicleAsset : public LevelAsset {
public:
    static constexpr float kParkingCoordinate = 10000.0f;
    // The back-transformation parks the vehicle this long after it starts.
    static constexpr float kBackTransformationTime = 0.4f;

    // Which anchor column of the riders' table a vehicle uses.
    enum class RiderSeat { Upright, Elephant };

    // Each kind's factory: null, with an "ERROR:" line, when the asset file,
    // a part, a frame table or a particle file the kind needs is missing.
    template <class Kind>
    static Kind* createKind(const std::string& name, const std::string& assetFile, engine::Node* parent,
                            const DriverType& driver) {
        auto* kind = new Kind();
        if (kind->initWithName(name, assetFile, parent, driver)) {
            kind->autorelease();
            return kind;
        }
        kind->removeFromParentAndCleanup(true);
        delete kind;
        return nullptr;
    }

    ~VehicleAsset() override;
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent,
                              const DriverType& driver) = 0;

    // The pool switch: on shows the vehicle at opacity 0 for the
    // transformation to fade in; off parks it.
    virtual void setActive(bool on) = 0;
    bool isActive() const { return active_; }
    // The vehicle must have been switched on first.
    virtual void startTransformationAnim() = 0;
    // The rings replay and the vehicle parks 0.4 s later, whatever its fades do.
    void startBackTransformationAnim();
    // The visible parts hidden, the particles stopped (the car is back).
    virtual void hideAllBodyParties() = 0;

    engine::Node* getRing1() const { return ring1_; }
    engine::Node* getRing2() const { return ring2_; }
    LevelSprite* getBubbles1() const { return bubbles1_; }
    LevelSprite* getBubbles2() const { return bubbles2_; }
    const engine::Vec2& getOrigin() const { return origin_; }

    // The frame and anchor of the driver; any other driver value leaves the
    // rider as the asset file has it.
    static void dressRider(engine::Node* rider, const DriverType& driver, RiderSeat seat);

protected:
    // LevelAsset's initialisation (an error line when the file is missing)
    // and the screen's visible size and appended origin.
    bool initVehicle(const std::string& name, const std::string& assetFile, engine::Node* parent);
    // The rings and bubbles among the direct children, and the ring actions.
    bool findRingsAndBubbles(const std::string& assetFile);
    // A stopped particle system from the file, one z-order above the marker
    // and at its position, a child of the vehicle; null with an error line
    // when the file cannot be read.
    engine::ParticleSystem* addParticles(const std::string& file, const engine::Node* marker, bool grouped);

    void setActiveFlag(bool on) { active_ = on; }
    // Rings grow and fade from nothing.
    void playRings();
    // Bubbles 1 then 2 burst, 0.1 s and 0.2 s from now.
    void playBubbles();
    // Each part waits its delay, then fades in over 0.2 s; the last one's
    // fade ends with the call. Parking stops what has not run yet.
    void fadeInParts(const std::vector<std::pair<engine::Node*, float>>& parts, std::function<void()> done);
    // Rings and bubbles hidden, pending fades and bursts stopped, update
    // off, at the parking place.
    void park();

    engine::Size visibleSize_;
    engine::Vec2 origin_;

private:
    bool active_ = false;
    engine::Node* ring1_ = nullptr;
    engine::Node* ring2_ = nullptr;
    LevelSprite* bubbles1_ = nullptr;
    LevelSprite* bubbles2_ = nullptr;
    engine::RefPtr<engine::Action> ring1Action_;
    engine::RefPtr<engine::Action> ring2Action_;
    std::vector<engine::Node*> fadingParts_;
};
