#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/LayerColor.h"

#include "tests/engine/render/GLTestFixture.h"

#include <algorithm>

namespace engine::testing {
namespace {

using SceneFadeDrawTest = GLTestFixture;

// Every frame of the fade shows the white scenes under a black cover of the
// fade's own opacity: clear at both ends, black at the swap.
TEST_F(SceneFadeDrawTest, TheCoverFollowsTheFadeOverBothScenes) {
    makeView(kSize, kSize, Size(kSize, kSize), ResolutionPolicy::SHOW_ALL);
    auto whiteScene = [] {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255), kSize, kSize));
        return scene;
    };
    director()->runWithScene(whiteScene());
    runFrames(1);
    director()->replaceSceneWithFade(whiteScene(), 0.3f);

    int darkest = 255;
    int fadeFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        runFrames(1);
        auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
        pixels_ = context()->readPixels();
        const int shown = pixel(kSize / 2, kSize / 2).r;
        if (!fade) {
            if (fadeFrames > 0) {
                EXPECT_NEAR(shown, 255, 2) << "the new scene alone";
                break;
            }
            continue;
        }
        ++fadeFrames;
        EXPECT_NEAR(shown, 255 - fade->getCoverOpacity(), 3) << "fade frame " << fadeFrames;
        darkest = std::min(darkest, shown);
    }
    EXPECT_GE(fadeFrames, 17);
    EXPECT_LE(darkest, 3);
}

// A drawn frame starts from the director's clear colour; a reset brings back black.
TEST_F(SceneFadeDrawTest, FramesStartFromTheDirectorsClearColour) {
    makeView(kSize, kSize, Size(kSize, kSize), ResolutionPolicy::SHOW_ALL);
    director()->setClearColor(Color4F(0.0f, 0.5f, 1.0f, 1.0f));
    director()->runWithScene(Scene::create());
    runFrames(1);
    pixels_ = context()->readPixels();
    EXPECT_TRUE(colorNear(pixel(10, 10), Color4B(0, 128, 255, 255))) << pixel(10, 10);
    Director::reset();
    EXPECT_EQ(director()->getClearColor(), Color4F(0, 0, 0, 1));
}

} // namespace
} // namespace engine::testing
