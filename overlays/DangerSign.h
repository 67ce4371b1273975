#pragma once

#include "engine/nodes/Node.h"
#include "overlays/DangerSignState.h"

namespace engine {
class Sprite;
}

// The sign at the screen edge that warns of a coming rocket: its lamp
// blinks while the alarm sounds, glows steadily once the rocket is locked
// and holds through the launch. The play scene moves it through its states;
// hidden, it is parked off screen.
class DangerSign : public engine::Node {
public:
    // Where a hidden sign waits, far from any screen.
    static constexpr float kParkedAt = 5000.0f;
    // Opacity units per second of the lamp's sweep.
    static constexpr float kLampSpeed = 1000.0f;

    static DangerSign* create();
    ~DangerSign() override;
    // The lamp and the sign over it, hidden.
    bool init() override;

    void setState(DangerSignState state);
    DangerSignState getState() const { return state_; }
    // The distance of the run at which the sign was raised.
    void setDistance(float distance) { distance_ = distance; }
    float getDistance() const { return distance_; }

    engine::Sprite* getLamp() const { return lamp_; }
    // -1 while no alarm sounds.
    int getAlarmSoundId() const { return alarmSoundId_; }

    void update(float dt) override;

private:
    DangerSignState state_ = kDangerSignHidden;
    engine::Sprite* lamp_ = nullptr;
    engine::Sprite* sign_ = nullptr;
    bool lampFalling_ = false;
    float distance_ = 0.0f;
    int alarmSoundId_ = -1;
};
