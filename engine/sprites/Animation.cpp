/*
 * Builds lists of timed frames and keeps their total length in delay units current. The
 * animation's factories lead to one initialiser that sums the units, and later additions add their
 * own, so a loop's duration needs no walk over the list. Cloning makes new frame objects that
 * share the same sprite frames.
 */
#include "engine/sprites/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createWith(&AnimationFrame::init, frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    frame_ = frame;
    delayUnits_ = delayUnits;
    return true;
}

AnimationFrame* AnimationFrame::clone() const { return create(frame_.get(), delayUnits_); }

Animation* Animation::create() { return createWith(&Animation::init); }

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops) {
    RefVector<AnimationFrame> animationFrames;
    for (SpriteFrame* frame : frames) {
        // A null sprite frame fails AnimationFrame::init() and is left out, so the list can be
        // shorter than the one passed in.
        if (AnimationFrame* f = AnimationFrame::create(frame, 1.0f)) animationFrames.pushBack(f);
    }
    return create(animationFrames, delayPerUnit, loops);
}

Animation* Animation::create(const RefVector<AnimationFrame>& frames, float delayPerUnit, unsigned loops) {
    return createWith(&Animation::initWithAnimationFrames, frames, delayPerUnit, loops);
}

bool Animation::init() { return initWithAnimationFrames(RefVector<AnimationFrame>(), 0.0f, 1); }

bool Animation::initWithAnimationFrames(const RefVector<AnimationFrame>& frames, float delayPerUnit,
                                        unsigned loops) {
    frames_ = frames;
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    totalDelayUnits_ = 0.0f;
    // Units 1, 2 and 1 give a total of 4; at 0.1 seconds per unit one loop lasts 0.4 seconds.
    for (AnimationFrame* frame : frames_) totalDelayUnits_ += frame->getDelayUnits();
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    AnimationFrame* animationFrame = AnimationFrame::create(frame, 1.0f);
    if (!animationFrame) return;
    frames_.pushBack(animationFrame);
    // Must equal the delay given to the new frame above, or Animate's start fractions would no
    // longer fit the list.
    totalDelayUnits_ += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Animation: frame image \"%s\" cannot be loaded; skipped", file.c_str());
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

Animation* Animation::clone() const {
    RefVector<AnimationFrame> frames;
    for (AnimationFrame* frame : frames_) frames.pushBack(frame->clone());
    Animation* copy = create(frames, delayPerUnit_, loops_);
    // create() takes no restore flag, so without this the copy would fall back to the default,
    // false.
    copy->setRestoreOriginalFrame(restoreOriginalFrame_);
    return copy;
}

} // namespace engine
