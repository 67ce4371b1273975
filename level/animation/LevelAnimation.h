#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

class LevelAnimationProperty;
class LevelDictionary;
class LevelFrame;
class LevelNodeAnimationProtocol;
class LevelScene;

// One key-frame timeline of an animatable level node: its clock, its passes
// and the notifications of the level scene when a pass or the last pass ends.
// The node owns its animations; an animation only points back at its node.
class LevelAnimation : public engine::Ref {
public:
    // The frame rate an animation gets when its file gives none that can be
    // divided by.
    static constexpr float kDefaultFramesPerSecond = 30.0f;

    // Always succeeds; autoreleased.
    static LevelAnimation* createWithDictionary(LevelDictionary* dictionary, LevelNodeAnimationProtocol* node);
    virtual bool initWithDictionary(LevelDictionary* dictionary, LevelNodeAnimationProtocol* node);
    ~LevelAnimation() override;

    LevelNodeAnimationProtocol* node() const { return node_; }
    const std::string& name() const { return name_; }
    bool isActive() const { return active_; }
    int repetitions() const { return repetitions_; }
    float totalFrames() const { return totalFrames_; }
    float framesPerSecond() const { return framesPerSecond_; }
    float totalTime() const { return totalFrames_ * frameDuration(); }
    float currentTime() const { return currentTime_; }
    float currentFrame() const { return currentTime_ / frameDuration(); }
    int currentRepetition() const { return currentRepetition_; }
    bool animating() const { return animating_; }
    const std::vector<engine::RefPtr<LevelAnimationProperty>>& properties() const { return properties_; }

    // Makes this the node's active animation (true) or leaves the node with
    // none (false).
    void setActive(bool active);
    void setAnimating(bool animating) { animating_ = animating; }
    // Back to the first pass at time 0 with the one-shot keys re-armed; the
    // animating flag stays and no key frame is applied.
    void restart();
    void resetOneShotFrames();
    // Clears the one-shot flag of the top-level properties' key frames from
    // that frame index on.
    void resetOneShotFramesStartingFromFrameNumber(int frameNumber);
    // Moves the clock only while animating.
    void updateTimeWithDelta(float delta);
    void updateTimeWithValue(float time);
    void setCurrentFrame(float frame);
    // Applies the pose of that time, then ends the pass when the time is past
    // the end: a further pass from 0, or the last one, which leaves the node
    // without an active animation.
    void setCurrentTime(float time);
    bool didFinishAllRepetitions() const;
    // The level scene the node is in now (asked anew: a pooled node can move
    // between scenes); null while it is in none.
    LevelScene* scene() const;

    // The node is going away; the animation then moves nothing.
    void forgetNode() {
        node_ = nullptr;
        ownerNode_ = nullptr;
    }

    LevelAnimation() = default;

private:
    float frameDuration() const { return 1.0f / framesPerSecond_; }
    float frameTime(const LevelFrame& frame) const;

    // The pose of time t (clamped to the end) on the node and its
    // descendants, properties from the last to the first, each one's
    // subproperties before itself.
    void animateNodeToTime(float time);
    void updateNodeWithAnimationProperty(LevelAnimationProperty& property, float time, const LevelScene* scene);

    LevelNodeAnimationProtocol* node_ = nullptr;
    // The same node as an engine node, found once.
    engine::Node* ownerNode_ = nullptr;
    int repetitions_ = 0;
    float totalFrames_ = 0.0f;
    std::string name_;
    bool active_ = false;
    float framesPerSecond_ = kDefaultFramesPerSecond;
    std::vector<engine::RefPtr<LevelAnimationProperty>> properties_;
    int currentRepetition_ = 0;
    float currentTime_ = 0.0f;
    bool animating_ = false;
};
