#pragma once

#include "app/SliderDelegate.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Event;
class ProgressTimer;
class Sprite;
class Touch;
} // namespace engine

// A horizontal slider from 0 to 1: a bar that fills from the left and a
// knob, with a full-knob image at the top end. One finger drags it at a
// time; a touch must begin in a band around the bar (wider by the knob) to
// drag it, and the slider never swallows touches.
class Slider : public engine::Layer {
public:
    static constexpr float kThumbTravel = 165.0f;
    static constexpr float kFullAbove = 0.99f;
    static constexpr const char* kFullThumbImage = "Settings/Button-02.png";

    // The back sprite sizes the slider, the fill sprite shows the value,
    // the thumb (optional) marks it. Null when a sprite is missing.
    static Slider* create(engine::Sprite* back, engine::Sprite* fill, engine::Sprite* thumb, float value);
    virtual bool initWithSprites(engine::Sprite* back, engine::Sprite* fill, engine::Sprite* thumb, float value);
    ~Slider() override;

    void setValue(float value);
    float getValue() const { return value_; }
    // Not owned; null silences it.
    void setDelegate(SliderDelegate* delegate) { delegate_ = delegate; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    engine::ProgressTimer* getFillBar() const { return fillBar_; }
    engine::Sprite* getThumb() const { return thumb_; }
    // Null for a slider without a thumb.
    engine::Sprite* getFullThumb() const { return fullThumb_; }
    int getTrackedTouchId() const { return touchId_; }

private:
    // The value a touch at this location stands for, from 0 to 1.
    float valueAt(engine::Touch* touch) const;
    void setValueFromTouch(engine::Touch* touch);

    int touchId_ = -1;
    float value_ = 0.0f;
    engine::ProgressTimer* hiddenBar_ = nullptr;
    engine::ProgressTimer* fillBar_ = nullptr;
    engine::Sprite* thumb_ = nullptr;
    engine::Sprite* fullThumb_ = nullptr;
    SliderDelegate* delegate_ = nullptr;
};
