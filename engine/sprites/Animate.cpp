/*
 * Turns the action's progress, 0 to 1 over all its loops, into the sprite frame due at that
 * moment. Initialising works out where each frame starts within one loop, starting resets the
 * frame cursor and loop count, and updates then move the cursor forward until a new loop sends it
 * back.
 */
#include "engine/sprites/Animate.h"

#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate::Animate() = default;
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) { return createWith(&Animate::initWithAnimation, animation); }

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    const unsigned loops = std::max(1u, animation->getLoops());
    if (!initWithDuration(animation->getDuration() * float(loops))) return false;
    animation_ = animation;
    splitTimes_.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0.0f;
    for (AnimationFrame* frame : animation->getFrames()) {
        // A frame starts at the delays before it over the total: delays 1, 2, 1 give 0, 0.25 and
        // 0.75. With a zero total they all start at 0, so an update runs straight to the last.
        splitTimes_.push_back(total > 0.0f ? accumulated / total : 0.0f);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

Animate* Animate::clone() const { return create(animation_->clone()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_) sprite->setSpriteFrame(originalFrame_);
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    // With 3 loops, 0.5 becomes 1.5: loop 1, halfway through. A finished action keeps t at 1 and
    // so reaches the last frames; scaled and wrapped, it would become 0 and show the first one
    // again.
    if (t < 1.0f) {
        const unsigned loops = std::max(1u, animation_->getLoops());
        t *= float(loops);
        const unsigned loop = unsigned(t);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    for (std::size_t i = nextFrame_; i < frames.size(); ++i) {
        if (splitTimes_[i] > t) break;
        sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        nextFrame_ = i + 1;
    }
}

} // namespace engine
