/*
 * Keeps the clock of one key-frame animation and ends its passes. Delta, frame and value updates
 * all arrive in setCurrentTime, which stores the time, has animateNodeToTime pose the node and
 * then checks whether the pass is over. The end of a pass either rewinds the clock and re-arms the
 * one-shot keys or takes the animation off its node; the level scene, if there is one, is told
 * last.
 */
#include "level/animation/LevelAnimation.h"

#include "level/LevelCreation.h"
#include "level/LevelDictionary.h"
#include "level/LevelMessages.h"
#include "level/LevelScene.h"
#include "level/animation/LevelAnimationProperty.h"
#include "level/animation/LevelFrame.h"
#include "level/animation/LevelNodeAnimationProtocol.h"

#include <cmath>
#include <limits>

LevelAnimation* LevelAnimation::createWithDictionary(LevelDictionary* dictionary, LevelNodeAnimationProtocol* node) {
    return levelCreate<LevelAnimation>(&LevelAnimation::initWithDictionary, dictionary, node);
}

LevelAnimation::~LevelAnimation() = default;

bool LevelAnimation::initWithDictionary(LevelDictionary* dictionary, LevelNodeAnimationProtocol* node) {
    // Set before the properties are read, because their initialisers ask this animation for its
    // node to find the descendants they name.
    node_ = node;
    ownerNode_ = dynamic_cast<engine::Node*>(node);
    if (dictionary) {
        name_ = dictionary->stringForKey("name");
        repetitions_ = dictionary->intForKey("repetitions");
        totalFrames_ = dictionary->floatForKey("totalFrames");
        active_ = dictionary->boolForKey("active");
        framesPerSecond_ = dictionary->floatForKey("fps");
    }
    // Every frame time divides by the rate: one that cannot be divided by
    // would make every pose and every pass end undefined.
    if (!(framesPerSecond_ > 0.0f) || !std::isfinite(framesPerSecond_)) {
        levelLog("Level animation \"%s\" has %g frames per second; it plays at %g.", name_.c_str(),
                 static_cast<double>(framesPerSecond_), static_cast<double>(kDefaultFramesPerSecond));
        framesPerSecond_ = kDefaultFramesPerSecond;
    }
    const LevelDictionary* properties = dictionary ? dictionary->dictForKey("properties") : nullptr;
    if (properties) {
        for (const std::string& key : properties->allKeys()) {
            LevelAnimationProperty* property =
                LevelAnimationProperty::createWithDictionary(properties->dictForKey(key), this);
            // The order of allKeys is kept here, and animateNodeToTime walks it backwards.
            if (property) properties_.emplace_back(property);
        }
    }
    if (active_) {
        restart();
        animating_ = true;
    }
    currentRepetition_ = 0;
    return true;
}

void LevelAnimation::setActive(bool active) {
    active_ = active;
    if (node_) node_->setActiveAnimation(active ? this : nullptr);
}

void LevelAnimation::restart() {
    resetOneShotFrames();
    currentTime_ = 0.0f;
    currentRepetition_ = 0;
}

void LevelAnimation::resetOneShotFrames() { resetOneShotFramesStartingFromFrameNumber(0); }

void LevelAnimation::resetOneShotFramesStartingFromFrameNumber(int frameNumber) {
    for (const engine::RefPtr<LevelAnimationProperty>& property : properties_) {
        for (const engine::RefPtr<LevelFrame>& frame : property->keyFrames())
            if (frame->frameNumber() >= frameNumber) frame->setWasShot(false);
    }
}

void LevelAnimation::updateTimeWithDelta(float delta) {
    if (animating_) setCurrentTime(currentTime_ + delta);
}

void LevelAnimation::updateTimeWithValue(float time) { setCurrentTime(time); }

void LevelAnimation::setCurrentFrame(float frame) { updateTimeWithValue(frame * frameDuration()); }

void LevelAnimation::setCurrentTime(float time) {
    // A scene hook may drop the node and with it this animation.
    const engine::RefPtr<LevelAnimation> keepAlive(this);
    currentTime_ = time;
    animateNodeToTime(currentTime_);
    // Ending needs a time strictly past the end: 60 frames at 30 per second make 2 s, so 2.0 only
    // shows the last pose and 2.01 ends the pass. Scrubbing while not animating ends nothing.
    if (!(currentTime_ > totalTime()) || !animating_) return;
    // Up to one past the passes (an animation that repeats for ever stays at
    // 1); "repetitions" can be the int limit, which neither count may pass.
    if (currentRepetition_ <= repetitions_ && currentRepetition_ < std::numeric_limits<int>::max()) {
        ++currentRepetition_;
    }
    LevelScene* levelScene = scene();
    // With repetitions_ 2 the first end counts to 1 and starts over, and the second counts to 2
    // and finishes; with 0 the animation never finishes.
    if (!didFinishAllRepetitions()) {
        // The time past the end is dropped, not carried into the next pass, and the pose at 0
        // waits for the next update.
        currentTime_ = 0.0f;
        resetOneShotFrames();
        if (levelScene) levelScene->didFinishedRepetitionOnAnimation(this);
    } else {
        // animating_ and the count are not reset here; while they stay so, didFinishAllRepetitions
        // holds and animateNodeToTime applies no pose.
        if (node_) node_->setActiveAnimation(nullptr);
        if (levelScene) levelScene->didFinishedPlayingAnimation(this);
    }
}

bool LevelAnimation::didFinishAllRepetitions() const {
    return repetitions_ != 0 && animating_ && currentRepetition_ >= repetitions_;
}

LevelScene* LevelAnimation::scene() const {
    return LevelScene::levelSceneOf(ownerNode_);
}

float LevelAnimation::frameTime(const LevelFrame& frame) const {
    return static_cast<float>(frame.frameNumber()) * frameDuration();
}
