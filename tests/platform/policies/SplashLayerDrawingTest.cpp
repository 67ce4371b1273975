/*
 * Renders a SplashLayer over a white scene and reads pixels back, so layout, dimming and fade-in
 * are judged by what reaches the screen. The fixture writes three solid pictures in distinct
 * colours, which lets a single pixel tell picture, button and dimmed background apart. Each
 * drawing test builds its scene, runs frames to advance the fade, draws, and then samples; the
 * number of frames run decides which stage of the fade is seen.
 */
#include "platform/SplashLayer.h"

#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/render/GLTestFixture.h"

#include <filesystem>

namespace {

using engine::Color4B;

// The splash over a white screen of 256x256 points, after its fade-in.
class SplashLayerDrawing : public engine::testing::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is checked here before
        // a view is made.
        if (IsSkipped()) return;
        makeView(kSize, kSize, engine::Size(kSize, kSize), engine::ResolutionPolicy::SHOW_ALL);
        const std::string folder = (std::filesystem::current_path() / "splash-drawing").string();
        std::filesystem::create_directories(folder);
        engine::testing::writeSolidPng(folder + "/no.png", 24, 24, kRed);
        engine::testing::writeSolidPng(folder + "/yes.png", 24, 24, kGreen);
        picture = engine::testing::writeSolidPng(folder + "/featured.png", 160, 120, kBlue);
        engine::FileUtils::getInstance()->setSearchPaths({folder});
    }

    static constexpr Color4B kRed{200, 30, 30, 255};
    static constexpr Color4B kGreen{30, 200, 30, 255};
    static constexpr Color4B kBlue{30, 60, 220, 255};
    std::string picture;
};

TEST_F(SplashLayerDrawing, DimsTheScreenAndCentresThePictureWithItsButtonsInItsCorners) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255), kSize, kSize));
    SplashLayer* splash = SplashLayer::createWithSplash(engine::Sprite::create(picture));
    ASSERT_NE(splash, nullptr);
    scene->addChild(splash);
    director()->runWithScene(scene);
    runFrames(30);  // past the 0.3 s fade-in
    drawFrame(scene);
    saveFrame("splash.png");

    // Black at 100/255 over white; the picture spans (48, 68) to (208, 188).
    EXPECT_PRED3(engine::testing::colorNear, pixel(10, 10), Color4B(155, 155, 155, 255), 3);
    EXPECT_PRED3(engine::testing::colorNear, pixel(128, 150), kBlue, 3);
    EXPECT_PRED3(engine::testing::colorNear, pixel(48 + 30, 68 + 30), kRed, 3);
    EXPECT_PRED3(engine::testing::colorNear, pixel(208 - 30, 68 + 30), kGreen, 3);
    // This point is 8 left of the picture's edge at 48, so a picture drawn too wide or off centre
    // would turn it blue.
    EXPECT_PRED3(engine::testing::colorNear, pixel(40, 128), Color4B(155, 155, 155, 255), 3);
}

TEST_F(SplashLayerDrawing, FadesInFromNothing) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255), kSize, kSize));
    scene->addChild(SplashLayer::createWithSplash(engine::Sprite::create(picture)));
    director()->runWithScene(scene);
    runFrames(1);
    drawFrame(scene);
    saveFrame("splash-fading.png");
    const Color4B dim(155, 155, 155, 255);
    // The tolerance leaves room for a fade that has just begun: blue at 5% opacity moves red from
    // 155 to about 149, while the full picture would read 30.
    EXPECT_PRED3(engine::testing::colorNear, pixel(128, 150), dim, 12) << "only the dim layer shows at first";
    EXPECT_PRED3(engine::testing::colorNear, pixel(48 + 30, 68 + 30), dim, 12) << "the buttons fade in too";
}

TEST_F(SplashLayerDrawing, CannotBeBuiltWithoutAPicture) {
    // A null picture gives a null splash, so a caller has to check the result before adding it to
    // a scene.
    EXPECT_EQ(SplashLayer::createWithSplash(nullptr), nullptr);
}

} // namespace
