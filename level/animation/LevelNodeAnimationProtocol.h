#pragma once

#include <string>

class LevelAnimation;
class LevelDictionary;

// The mix-in of every animatable level node: its key-frame animations, the
// active one, and a pause flag.
class LevelNodeAnimationProtocol {
public:
    LevelNodeAnimationProtocol();
    virtual ~LevelNodeAnimationProtocol();
    LevelNodeAnimationProtocol(const LevelNodeAnimationProtocol&) = delete;
    LevelNodeAnimationProtocol& operator=(const LevelNodeAnimationProtocol&) = delete;

    // Null leaves no active animation.
    virtual void setActiveAnimation(LevelAnimation* animation);
    virtual LevelAnimation* getAnimationWithName(const std::string& name);
    // The node dictionary's "animations"; each node kind calls it once.
    virtual void createAnimationsFromDictionary(LevelDictionary* dictionary);
    // Advances the active animation; in each level node's visit, after the
    // node followed its body.
    virtual void visitActiveAnimation();
    virtual void pauseAnimation();
    virtual void resumeAnimation();

    LevelAnimation* getActiveAnimation() const { return activeAnimation_; }

private:
    LevelAnimation* activeAnimation_ = nullptr;
};
