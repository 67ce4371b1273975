/*
 * Turns one finger's touches into a value from 0 to 1 and draws that value as bars and a knob. A
 * touch that begins in the band around the bar is remembered by its id; each of its moves then
 * goes through valueAt and setValue and on to the delegate, until its end frees the id. A direct
 * call of setValue redraws without telling the delegate. The bars and the knob are laid out around
 * the layer's origin while the bounding box starts there, so touch positions are shifted by half
 * the size before they are compared.
 */
#include "app/Slider.h"

#include "engine/effects/ProgressTimer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

Slider* Slider::create(engine::Sprite* back, engine::Sprite* fill, engine::Sprite* thumb, float value) {
    return engine::createWith(&Slider::initWithSprites, back, fill, thumb, value);
}

Slider::~Slider() = default;

bool Slider::initWithSprites(engine::Sprite* back, engine::Sprite* fill, engine::Sprite* thumb, float value) {
    if (!back || !fill || !Layer::init()) return false;
    hiddenBar_ = engine::ProgressTimer::create(back);
    fillBar_ = engine::ProgressTimer::create(fill);
    fullThumb_ = engine::Sprite::create(kFullThumbImage);
    if (!hiddenBar_ || !fillBar_ || !fullThumb_) return false;
    thumb_ = thumb;
    hiddenBar_->setVisible(false);
    fullThumb_->setVisible(false);
    hiddenBar_->setType(engine::ProgressTimer::Type::BAR);
    fillBar_->setType(engine::ProgressTimer::Type::BAR);
    fillBar_->setMidpoint(engine::Vec2(0.0f, 0.0f));
    hiddenBar_->setMidpoint(engine::Vec2(1.0f, 0.0f));
    addChild(hiddenBar_);
    addChild(fillBar_);
    if (thumb_) {
        addChild(thumb_);
        addChild(fullThumb_);
    } else {
        // Nothing holds it without a thumb to stand on.
        fullThumb_ = nullptr;
    }
    // setValue reads this width to place the thumb, so the size has to be set first.
    setContentSize(back->getContentSize());
    setValue(value);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Slider::setValue(float value) {
    // Stored as given: touches arrive already clamped by valueAt, other callers have to keep to 0
    // to 1.
    value_ = value;
    // The bar's scale runs to 100 while the value runs to 1; the change
    // rates make up for it, so the fill shows the value's share of the bar.
    fillBar_->setBarChangeRate(engine::Vec2(1.0f - value, 0.0f));
    fillBar_->setPercentage(value);
    hiddenBar_->setBarChangeRate(engine::Vec2(value, 0.0f));
    hiddenBar_->setPercentage(1.0f - value);
    if (!thumb_) return;
    float width = getContentSize().width;
    // At width 400, a value of 0.5 puts the thumb at 0; 1 would put it at 200, but it stops at
    // 165.
    thumb_->setPositionX(std::clamp(-width / 2 + width * value, -kThumbTravel, kThumbTravel));
    fullThumb_->setPosition(thumb_->getPosition());
    fullThumb_->setVisible(value > kFullAbove);
}

float Slider::valueAt(engine::Touch* touch) const {
    engine::Rect box = getBoundingBox();
    // With the box running from 100 to 500, a touch at 100 shifts to 300 and reads as (300 - 100)
    // / 400 = 0.5.
    float shiftedX = touch->getLocation().x + getContentSize().width / 2;
    return box.size.width > 0.0f ? std::clamp((shiftedX - box.origin.x) / box.size.width, 0.0f, 1.0f) : 0.0f;
}

void Slider::setValueFromTouch(engine::Touch* touch) {
    setValue(valueAt(touch));
    if (delegate_) delegate_->onSliderValueChanged(this);
}

bool Slider::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // A second finger is refused while one is dragging.
    if (touchId_ != -1) return false;
    engine::Rect box = getBoundingBox();
    float thumbWidth = thumb_ ? thumb_->getContentSize().width : 0.0f;
    // With the shift below, the band reaches one thumb width past the bar's left end and two past
    // its right, half a bar height below it and one and a half above.
    engine::Rect area(box.origin.x - thumbWidth, box.origin.y - box.size.height / 2,
                      box.size.width + 3 * thumbWidth, 3 * box.size.height);
    engine::Vec2 shifted = touch->getLocation() + engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
    // Claimed either way, so that a touch from outside never drags it later.
    if (!area.containsPoint(shifted)) return true;
    touchId_ = touch->getID();
    setValueFromTouch(touch);
    return true;
}

void Slider::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (touch->getID() == touchId_) setValueFromTouch(touch);
}

void Slider::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (touch->getID() == touchId_) touchId_ = -1;
}

void Slider::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
