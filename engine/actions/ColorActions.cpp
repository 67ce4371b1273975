/*
 * Fades and tints a node over time. Each start reads the node's current opacity or colour, and
 * each update works out the new value from that start and the progress, so rounding does not add
 * up from frame to frame. Two such actions on the same property overwrite each other instead of
 * adding up.
 */
#include "engine/actions/ColorActions.h"

#include "engine/nodes/Node.h"

#include <algorithm>

namespace engine {

namespace {
// The channel value at progress t; converting an out-of-range float to a
// byte would be undefined, so overshoot is held at the ends.
uint8_t channelAt(float from, float delta, float t) {
    // The cast drops the fraction: from 0 with a delta of 255, progress 0.5 gives 127. An ease
    // that reaches 1.2 would give 306 and is held at 255.
    return static_cast<uint8_t>(std::clamp(from + delta * t, 0.0f, 255.0f));
}
} // namespace

// --- fade -------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createWith(&FadeTo::init, duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    toOpacity_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, toOpacity_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so the fade begins from whatever the node shows at
    // that moment.
    fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(channelAt(fromOpacity_, float(toOpacity_) - fromOpacity_, t));
}

// The initialiser is FadeTo's; named as the subclass's own so that the
// subclass is what gets made.
FadeIn* FadeIn::create(float duration) {
    using Init = bool (FadeIn::*)(float, uint8_t);
    return createWith(static_cast<Init>(&FadeTo::init), duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const { return create(duration_); }

// Fades to 0, not back to the opacity the fade in began from: a node that started at 100 ends at
// 0.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    using Init = bool (FadeOut::*)(float, uint8_t);
    return createWith(static_cast<Init>(&FadeTo::init), duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- tint -------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createWith(&TintTo::init, duration, Color3B{red, green, blue});
}

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({channelAt(from_.r, float(to_.r) - from_.r, t), channelAt(from_.g, float(to_.g) - from_.g, t),
                       channelAt(from_.b, float(to_.b) - from_.b, t)});
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createWith(&TintBy::init, duration, deltaRed, deltaGreen, deltaBlue);
}

// The deltas are signed and wider than a byte, so a channel can be moved down as well as up over
// its full range.
bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    deltaRed_ = deltaRed;
    deltaGreen_ = deltaGreen;
    deltaBlue_ = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(duration_, deltaRed_, deltaGreen_, deltaBlue_); }

// This undoes the tint only where no channel was held at an end. From 200, a delta of 100 stops at
// 255, and the reverse then leads to 155.
TintBy* TintBy::reverse() const {
    return create(duration_, int16_t(-deltaRed_), int16_t(-deltaGreen_), int16_t(-deltaBlue_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    // The target is null once the action has been stopped.
    if (!target_) return;
    target_->setColor(
        {channelAt(from_.r, deltaRed_, t), channelAt(from_.g, deltaGreen_, t), channelAt(from_.b, deltaBlue_, t)});
}

} // namespace engine
