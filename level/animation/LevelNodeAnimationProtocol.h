#pragma once

#include "engine/base/RefPtr.h"

#include <string>
#include <vector>

class LevelAnimation;
class LevelDictionary;

// The mix-in of every animatable level node: its key-frame animations (owned),
// the active one, and a pause flag.
class LevelNodeAnimationProtocol {
public:
    LevelNodeAnimationProtocol();
    // Animations outliving the node (retained elsewhere) forget it.
    virtual ~LevelNodeAnimationProtocol();
    LevelNodeAnimationProtocol(const LevelNodeAnimationProtocol&) = delete;
    LevelNodeAnimationProtocol& operator=(const LevelNodeAnimationProtocol&) = delete;

    // Sets a non-null animation animating without rewinding it (callers
    // follow with restart); null leaves no active animation.
    virtual void setActiveAnimation(LevelAnimation* animation);
    // The first animation of that exact name; null when none.
    virtual LevelAnimation* getAnimationWithName(const std::string& name);
    // The node dictionary's "animations", appended in order; the last one
    // flagged "active" becomes the active one. Clears the pause flag. Each
    // node kind calls it once, from its initialiser.
    virtual void createAnimationsFromDictionary(LevelDictionary* dictionary);
    // Advances the active animation by the engine's frame time, unless the
    // node or the engine's main loop is paused; in each level node's visit,
    // after the node followed its body.
    virtual void visitActiveAnimation();
    virtual void pauseAnimation();
    virtual void resumeAnimation();

    LevelAnimation* getActiveAnimation() const { return activeAnimation_; }
    const std::vector<engine::RefPtr<LevelAnimation>>& getAnimations() const { return animations_; }
    bool isAnimationPaused() const { return paused_; }

private:
    std::vector<engine::RefPtr<LevelAnimation>> animations_;
    LevelAnimation* activeAnimation_ = nullptr;
    bool paused_ = false;
};
