/*
 * Checks what the effect sprite, dim layer, spinner and progress bar show, by reading back object
 * state and single pixels of rendered frames. The grey-scale tests share a fixture that builds one
 * red sprite; the others build their widget inside the test. The usual path is to create a widget,
 * change it, let the director run some frames if time matters, then draw, save a picture and
 * compare colours at known points. Time is counted in frames of a sixtieth of a second, so a
 * widget that acts over time has to sit in the running scene before frames are run.
 */
#include "support/WidgetTest.h"

#include "app/AnimatedLayerColor.h"
#include "app/EffectGreyScale.h"
#include "app/EffectSprite.h"
#include "app/LoadingView.h"
#include "app/ThumbProgressPrimer.h"
#include "engine/actions/ActionTween.h"
#include "engine/events/EngineEvents.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"

#include <filesystem>

namespace {

using engine::Color4B;
using engine::testing::colorNear;

constexpr Color4B kRed(255, 0, 0, 255);
// The luma of pure red.
constexpr Color4B kGreyOfRed(76, 76, 76, 255);

class GreyScaleTest : public WidgetTest {
protected:
    // The base set-up can skip the test, and a skip there only leaves the base method, so it is
    // checked again before anything is created. The 16-pixel sprite at scale 4 covers 64 pixels,
    // from 96 to 160 on both axes: the centre pixel at 128 lies well inside and (10, 10) well
    // outside.
    void SetUp() override {
        WidgetTest::SetUp();
        if (IsSkipped()) return;
        sprite = EffectSprite::create(solidImage("red.png", 16, 16, kRed));
        ASSERT_NE(sprite.get(), nullptr);
        sprite->setPosition(128, 128);
        sprite->setScale(4.0f);
    }

    // Draws a new frame each time, so a change of effect made just before the call shows in the
    // returned colour. The frame is saved before the comparison, which leaves a picture to look at
    // when a test fails.
    Color4B drawnCentre(const std::string& shot) {
        drawFrame(sprite);
        saveFrame(shot);
        return pixel(128, 128);
    }

    engine::RefPtr<EffectSprite> sprite;
};

TEST_F(GreyScaleTest, TheEffectDrawsTheSpriteInGreyAndNullGivesItsColourBack) {
    EXPECT_TRUE(colorNear(drawnCentre("sprite-plain.png"), kRed));
    // Kept to prove later that removing the effect brings back this very state object and not
    // merely one that looks the same.
    engine::GLProgramState* own = sprite->getGLProgramState();

    engine::RefPtr<EffectGreyScale> grey = EffectGreyScale::create();
    ASSERT_NE(grey.get(), nullptr);
    sprite->setEffect(grey);
    EXPECT_EQ(sprite->getGLProgramState(), grey->getGLProgramState());
    Color4B drawn = drawnCentre("sprite-grey.png");
    EXPECT_TRUE(colorNear(drawn, kGreyOfRed)) << drawn;
    EXPECT_TRUE(colorNear(pixel(10, 10), Color4B(0, 0, 0, 255))) << "only the sprite is drawn";

    // Setting the same effect twice must not retain it twice, or the sprite would hold a reference
    // that a single reset does not give back.
    unsigned references = grey->getReferenceCount();
    sprite->setEffect(grey);
    EXPECT_EQ(grey->getReferenceCount(), references) << "the same effect again changes nothing";
    sprite->setEffect(nullptr);
    EXPECT_EQ(sprite->getGLProgramState(), own);
    EXPECT_TRUE(colorNear(drawnCentre("sprite-restored.png"), kRed));
}

TEST_F(GreyScaleTest, TheProgramIsRebuiltWhenTheContextIsMadeAgain) {
    engine::RefPtr<EffectGreyScale> grey = EffectGreyScale::create();
    ASSERT_NE(grey.get(), nullptr);
    sprite->setEffect(grey);
    engine::EventDispatcher* events = director()->getEventDispatcher();
    // The recreated event is what tells its listeners to build their GL objects again. The hook
    // has to be in place before the context is recreated, as it is called from there.
    context()->setRecreatedHook([events] { events->dispatchCustomEvent(engine::EVENT_RENDERER_RECREATED); });
    ASSERT_TRUE(context()->recreate());
    context()->setRecreatedHook(nullptr);
    Color4B drawn = drawnCentre("sprite-grey-recreated.png");
    EXPECT_TRUE(colorNear(drawn, kGreyOfRed)) << drawn;
}

TEST_F(GreyScaleTest, WithoutItsShaderFileTheEffectCannotBeMade) {
    // The sprite was already made in the set-up, so moving the resource root away hits just the
    // shader lookup of the effect.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::filesystem::current_path().string());
    EXPECT_EQ(EffectGreyScale::create(), nullptr);
}

// --- dim layer --------------------------------------------------------------------

TEST_F(WidgetTest, TheDimLayerTakesTheTweenedOpacityAsAByte) {
    struct Case {
        float value;
        const char* key;
        uint8_t opacity;
    };
    // Fractions are cut off, not rounded: 153.7 gives 153 and 255.99 gives 255. A value above the
    // byte range wraps, so 300 becomes 300 - 256 = 44, while a negative one ends at 0. A key other
    // than "opacity" leaves the layer at the 200 it was created with.
    const std::vector<Case> cases = {
        {153.7f, "opacity", 153}, {0.4f, "opacity", 0}, {255.99f, "opacity", 255},
        {300.0f, "opacity", 44},  {-5.0f, "opacity", 0}, {77.0f, "scale", 200},
    };
    for (const Case& c : cases) {
        AnimatedLayerColor* layer = AnimatedLayerColor::create(Color4B(0, 0, 0, 200), 256, 256);
        ASSERT_NE(layer, nullptr);
        layer->updateTweenAction(c.value, c.key);
        EXPECT_EQ(layer->getOpacity(), c.opacity) << c.value << " on " << c.key;
    }

    // Dialogs tween it on "opacity"; over white, 153 leaves 40 % of the light.
    engine::RefPtr<AnimatedLayerColor> dim = AnimatedLayerColor::create(Color4B(0, 0, 0, 0), 256, 256);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(dim);
    director()->runWithScene(scene);
    // The tween takes 18 frames, so the 25 frames run next leave it finished, at its end value cut
    // to 153.
    dim->runAction(engine::ActionTween::create(0.3f, "opacity", 0.0f, 153.7f));
    runFrames(25);
    EXPECT_EQ(dim->getOpacity(), 153);
    drawFrame(dim, engine::Color4F(1, 1, 1, 1));
    saveFrame("dim-layer.png");
    // White under black at opacity 153 keeps 255 - 153 = 102 of each channel.
    EXPECT_TRUE(colorNear(pixel(128, 128), Color4B(102, 102, 102, 255))) << pixel(128, 128);
}

// --- spinner -----------------------------------------------------------------------

TEST_F(WidgetTest, TheSpinnerFadesItsDotsFromTheFirstAndStepsEveryTenthOfASecond) {
    LoadingView* spinner = LoadingView::createWithContentSize(engine::Size(40, 40));
    ASSERT_NE(spinner, nullptr);
    // The opacity falls by 26 from dot to dot: 255, 229, down to 125. The next step would give 99,
    // and from there on the dots stay at 100.
    const std::vector<int> opacities = {255, 229, 203, 177, 151, 125, 100, 100, 100, 100, 100, 100};
    ASSERT_EQ(spinner->getDots().size(), opacities.size());
    for (std::size_t i = 0; i < opacities.size(); ++i) {
        EXPECT_EQ(spinner->getDots().at(i)->getOpacity(), opacities[i]) << "dot " << i;
    }
    // A 40-point ring of 8-point dots: radius 36, dot 3 at three o'clock.
    engine::Vec2 east = spinner->getDots().at(3)->getPosition();
    // Twelve dots stand 30 degrees apart, so dot 3 is a quarter turn from the first and is itself
    // turned by 90 degrees.
    EXPECT_NEAR(east.x, 36, 1e-3);
    EXPECT_NEAR(east.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(spinner->getDots().at(3)->getRotation(), 90);

    spinner->setColor(engine::Color3B(255, 0, 0));
    for (engine::Sprite* dot : spinner->getDots()) EXPECT_EQ(dot->getColor(), engine::Color3B(255, 0, 0));

    engine::Scene* scene = engine::Scene::create();
    spinner->setPosition(128, 128);
    scene->addChild(spinner);
    director()->runWithScene(scene);
    spinner->startAnimating();
    spinner->startAnimating();
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u) << "one rotation however often started";
    runFrames(15);  // 0.25 s: two steps
    // A step is a twelfth of a turn, so two steps make 60 degrees; the third would come at 0.3 s.
    EXPECT_FLOAT_EQ(spinner->getRotation(), 60);
    spinner->stopAnimating();
    runFrames(15);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 60);

    drawFrame(scene);
    saveFrame("spinner.png");
    EXPECT_TRUE(colorNear(pixel(128, 128), Color4B(0, 0, 0, 255))) << "the ring is hollow";
}

TEST_F(WidgetTest, SmallSpinnersHaveHalfSizeDots) {
    // The limit belongs to the small side: a height of 10 still gets half-size dots, 11 gets full
    // ones.
    for (float height : {10.0f, 11.0f}) {
        LoadingView* spinner = LoadingView::createWithContentSize(engine::Size(height, height));
        ASSERT_NE(spinner, nullptr);
        EXPECT_FLOAT_EQ(spinner->getDots().at(0)->getScale(), height <= 10 ? 0.5f : 1.0f) << height;
    }
}

// --- progress with thumb -------------------------------------------------------------

TEST_F(WidgetTest, TheThumbRidesOnTheBarsEndAtOnceOrOverHalfASecond) {
    engine::Sprite* bar = engine::Sprite::create(solidImage("bar.png", 200, 10, kRed));
    engine::Sprite* thumb = engine::Sprite::create(solidImage("thumb.png", 6, 6, kRed));
    ThumbProgressPrimer* progress = ThumbProgressPrimer::create(bar, thumb);
    ASSERT_NE(progress, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(progress);
    director()->runWithScene(scene);

    progress->setPercentage(40.0f);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 40.0f);
    // The thumb sits at the filled share of the bar's width and at half its height: 40 % of 200 is
    // 80, and half of 10 is 5.
    EXPECT_EQ(thumb->getPosition(), engine::Vec2(80, 5));

    progress->setPercentage(70.0f, false);
    runFrames(2);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 70.0f);
    EXPECT_EQ(thumb->getPosition(), engine::Vec2(140, 5));

    // The animated change takes 30 frames. After 15 it must still be above its target; the 16 that
    // follow make 31, one more than needed.
    progress->setPercentage(20.0f, true);
    runFrames(15);
    EXPECT_GT(progress->getPercentage(), 20.0f) << "still moving after a quarter second";
    runFrames(16);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 20.0f);
    EXPECT_EQ(thumb->getPosition(), engine::Vec2(40, 5));

    progress->setPosition(128, 128);  // the bar spans 28 to 228
    drawFrame(scene);
    saveFrame("thumb-progress.png");
    // At 20 % the fill ends at 28 + 40 = 68, so x = 40 lies in the filled part, and x = 150 is
    // clear of both the fill and the thumb.
    EXPECT_TRUE(colorNear(pixel(40, 128), kRed)) << "filled part";
    EXPECT_TRUE(colorNear(pixel(150, 128), Color4B(0, 0, 0, 255))) << "empty part";
}

} // namespace
