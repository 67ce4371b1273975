/*
 * Steps an Animate by hand and checks which frame the sprite shows after each step. The fixture
 * cuts three animation frames and one original frame from a single texture, and shownFrame turns
 * what the sprite displays into a number to compare. Both tests start the action on the sprite,
 * step it by chosen times and then stop it, which is where the original frame may come back.
 */
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include "tests/engine/render/GLTestFixture.h"

namespace engine::testing {
namespace {

class AnimateTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) return;
        Texture2D* texture = TextureCache::getInstance()->addImage(
            writeSolidPng("strip.png", 16, 8, Color4B(255, 255, 255, 255)));
        // The frames lie at x 0, 4 and 8 in the top row; the original lies below them, so its rect
        // matches none of them.
        for (int i = 0; i < 3; ++i) frames_.pushBack(SpriteFrame::createWithTexture(texture, Rect(4.0f * i, 0, 4, 4)));
        original_ = SpriteFrame::createWithTexture(texture, Rect(0, 4, 4, 4));
        sprite_ = Sprite::createWithSpriteFrame(original_);
    }

    // Index of the frame the sprite shows; -1 for the original.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->isFrameDisplayed(frames_[i])) return int(i);
        }
        // -2 means neither a listed frame nor the original, so a wrong rect or texture cannot pass
        // as -1.
        return sprite_->isFrameDisplayed(original_) ? -1 : -2;
    }

    RefVector<SpriteFrame> frames_;
    RefPtr<SpriteFrame> original_;
    RefPtr<Sprite> sprite_;
};

TEST_F(AnimateTest, FramesFollowTheirShareOfEachLoop) {
    Animation* animation = Animation::createWithSpriteFrames(frames_, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    RefPtr<Animate> animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    animate->startWithTarget(sprite_);
    struct Step {
        float dt;
        int frame;
    };
    // The running times are 0, 0.05, 0.15, 0.25, 0.35, 0.45 and 0.65. A loop lasts 0.3, so 0.35 is
    // back at frame 0, and 0.65 is past the end and stays on the last frame.
    const Step steps[] = {{0.0f, 0}, {0.05f, 0}, {0.1f, 1}, {0.1f, 2}, {0.1f, 0}, {0.1f, 1}, {0.2f, 2}};
    float elapsed = 0;
    for (const Step& s : steps) {
        elapsed += s.dt;
        SCOPED_TRACE(elapsed);
        animate->step(s.dt);
        EXPECT_EQ(shownFrame(), s.frame);
    }
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(shownFrame(), -1);
}

TEST_F(AnimateTest, DelayUnitsAndNoRestore) {
    RefVector<AnimationFrame> frames;
    // Three units and one unit of 0.1 give 0.4 in all, with the change at 0.3: 0.25 still shows
    // the first frame, 0.35 the second.
    frames.pushBack(AnimationFrame::create(frames_[0], 3.0f));
    frames.pushBack(AnimationFrame::create(frames_[1], 1.0f));
    RefPtr<Animate> animate = Animate::create(Animation::create(frames, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->startWithTarget(sprite_);
    animate->step(0.0f);
    animate->step(0.25f);
    EXPECT_EQ(shownFrame(), 0);
    animate->step(0.1f);
    EXPECT_EQ(shownFrame(), 1);
    animate->stop();
    EXPECT_EQ(shownFrame(), 1);
    // A target that is not a sprite is left alone.
    RefPtr<Node> node = Node::create();
    RefPtr<Animate> other = animate->clone();
    other->startWithTarget(node);
    other->step(0.0f);
    other->step(1.0f);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

} // namespace
} // namespace engine::testing
