#pragma once

#include "engine/nodes/Node.h"
#include "overlays/DangerSignState.h"

// The sign at the screen edge that warns of a coming rocket: it blinks while
// the rocket aims, turns solid once it is locked and holds through the launch.
class DangerSign : public engine::Node {
public:
    static DangerSign* create();
    ~DangerSign() override;
    bool init() override;

    void setState(DangerSignState state);
    DangerSignState getState() const { return state_; }
    // The distance of the run at which the sign was raised.
    void setDistance(float distance) { distance_ = distance; }
    float getDistance() const { return distance_; }

    void update(float dt) override;

private:
    DangerSignState state_ = kDangerSignHidden;
    float distance_ = 0.0f;
};
