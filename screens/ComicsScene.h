#pragma once

#include "engine/base/Geometry.h"
#include "engine/sprites/LayerColor.h"

namespace engine {
class MenuItem;
class Ref;
class Scene;
class SkeletonAnimation;
} // namespace engine

// The intro comics: eight skeletal comics one after the other on black under
// one sound track, then a fade and the main menu; Skip leads there at any
// moment. Whichever comes first, the end of the last comic or Skip, leaves
// once.
class ComicsScene : public engine::LayerColor {
public:
    static constexpr int kComicCount = 8;
    static constexpr float kFadeOutTime = 1.2f;
    // The switch to the next comic waits for a later frame, out of the
    // skeleton's own callback.
    static constexpr float kSwitchDelay = 1e-7f;

    // Every number starts with comic 1.
    static engine::Scene* scene(int comicIndex);
    static ComicsScene* create(int comicIndex);
    virtual bool init(int comicIndex);
    using LayerColor::init;

    // Replaces the comic on screen by comic n (1 to 8).
    void loadSpineWithIndex(int comicNumber);
    void menuItemPressed(engine::Ref* sender);

    engine::SkeletonAnimation* getComic() const { return comic_; }
    int getNextComic() const { return nextComic_; }
    engine::MenuItem* getSkipButton() const { return skipButton_; }
    bool hasLeft() const { return left_; }

    ComicsScene() = default;

private:
    void comicEnded();
    void nextStep();
    void leave(const char* reason);

    engine::Size visibleSize_;
    engine::SkeletonAnimation* comic_ = nullptr;
    int nextComic_ = 1;
    engine::MenuItem* skipButton_ = nullptr;
    bool left_ = false;
};
