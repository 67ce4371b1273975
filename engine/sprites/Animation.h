#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/sprites/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// One frame of an animation, shown for delayUnits times the animation's delay per unit.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    bool init(SpriteFrame* frame, float delayUnits);
    AnimationFrame() = default;

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }
    AnimationFrame* clone() const;

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 1.0f;
};

// Sprite frames with timing: played loops times (at least once), each frame
// lasting its delay units times delayPerUnit seconds.
class Animation : public Ref {
public:
    static Animation* create();
    // Every frame one unit long.
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    static Animation* create(const RefVector<AnimationFrame>& frames, float delayPerUnit, unsigned loops = 1);
    bool init();
    bool initWithAnimationFrames(const RefVector<AnimationFrame>& frames, float delayPerUnit, unsigned loops);
    Animation() = default;

    void addSpriteFrame(SpriteFrame* frame);
    // Null frames (a missing file) are skipped with a log line.
    void addSpriteFrameWithFile(const std::string& file);

    const RefVector<AnimationFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its original frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // One loop's duration in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    Animation* clone() const;

private:
    RefVector<AnimationFrame> frames_;
    float delayPerUnit_ = 0.0f;
    float totalDelayUnits_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
