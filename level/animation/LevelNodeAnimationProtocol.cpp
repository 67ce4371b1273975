/*
 * Gives a node its list of animations and drives the active one. Loading fills the list and picks
 * the active animation; after that each visit passes the frame time to it unless something is
 * paused.
 */
#include "level/animation/LevelNodeAnimationProtocol.h"

#include "level/LevelArray.h"
#include "level/LevelDictionary.h"
#include "level/animation/LevelAnimation.h"

#include "engine/director/Director.h"

// Defined here, where LevelAnimation is a complete type; the header only forward-declares it.
LevelNodeAnimationProtocol::LevelNodeAnimationProtocol() = default;

LevelNodeAnimationProtocol::~LevelNodeAnimationProtocol() {
    activeAnimation_ = nullptr;
    // Must run before the references are released, since an animation held elsewhere lives on and
    // would keep pointing to this node.
    for (const engine::RefPtr<LevelAnimation>& animation : animations_) animation->forgetNode();
}

void LevelNodeAnimationProtocol::setActiveAnimation(LevelAnimation* animation) {
    // The animation that was active before is only replaced; its animating state is left as it
    // was.
    activeAnimation_ = animation;
    if (animation) animation->setAnimating(true);
}

LevelAnimation* LevelNodeAnimationProtocol::getAnimationWithName(const std::string& name) {
    for (const engine::RefPtr<LevelAnimation>& animation : animations_)
        if (animation->name() == name) return animation.get();
    return nullptr;
}

void LevelNodeAnimationProtocol::createAnimationsFromDictionary(LevelDictionary* dictionary) {
    const LevelArray* list = dictionary ? dictionary->arrayForKey("animations") : nullptr;
    for (unsigned i = 0; list && i < list->count(); ++i) {
        LevelDictionary* info = list->dictAtIndex(i);
        if (!info) continue;
        LevelAnimation* animation = LevelAnimation::createWithDictionary(info, this);
        animations_.emplace_back(animation);
        if (animation->isActive()) setActiveAnimation(animation);
    }
    paused_ = false;
}

void LevelNodeAnimationProtocol::visitActiveAnimation() {
    const engine::Director* director = engine::Director::getInstance();
    // Time that passes while paused is not made up later, because only the current frame's delta
    // is ever added.
    if (!director->isAnimating() || paused_ || !activeAnimation_) return;
    activeAnimation_->updateTimeWithDelta(director->getDeltaTime());
}

void LevelNodeAnimationProtocol::pauseAnimation() { paused_ = true; }

void LevelNodeAnimationProtocol::resumeAnimation() { paused_ = false; }
