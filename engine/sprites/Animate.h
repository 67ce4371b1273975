#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <vector>

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation on a sprite: each frame from its share of the duration
// on; loops start over from the first frame. Stopping restores the sprite's
// original frame when the animation asks for it. A target that is not a
// sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    virtual bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animate();
    ~Animate() override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    // Start of each frame, as a fraction of one loop.
    std::vector<float> splitTimes_;
    std::size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
};

} // namespace engine
