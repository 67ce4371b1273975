#pragma once

#include "actors/VehicleAsset.h"
#include "actors/VehicleFrames.h"

#include <cstddef>
#include <functional>

// A vehicle whose body is drawn frame by frame from its frame tables, each
// frame also placing the rider ("head"): the elephant and the chicken. Both
// climb and fall at their own vertical speed under their own gravity.
class FramedVehicleAsset : public VehicleAsset {
public:
    std::size_t getFrameIndex() const { return pass_.index; }
    float getVerticalSpeed() const { return velocity_.y; }
    LevelSprite* getHead() const { return head_; }
    LevelSprite* getBodySprite() const { return body_; }

protected:
    // The frame's body picture and the rider's place.
    virtual void showFrame(const engine::ValueMap& frame);
    // A new pass of the table, its first frame shown at once.
    void startFrames(const char* table);
    // One frame of time through the table's pass; ended runs once it is over.
    template <class Ended>
    void playFrames(float dt, float passTime, const char* table, Ended ended) {
        pass_.play(dt, passTime, frames_.frames(table), [this](const engine::ValueMap& frame) { showFrame(frame); },
                   ended);
    }
    // Rider and body shown but see-through, for the transformation to fade in.
    void showRiderForFadeIn();
    // Rider and body fade in together; done runs once they have.
    void fadeInRider(std::function<void()> done);
    void hideRider();

    LevelSprite* head_ = nullptr;
    LevelSprite* body_ = nullptr;
    VehicleFrameTable frames_;
    FramePass pass_;
    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
};
