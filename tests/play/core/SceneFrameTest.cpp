/*
 * Drives play scenes frame by frame and checks what each frame leaves behind: the order of the
 * update steps, the heights of the middle segments, the background strip, the car's shadow and the
 * accent sounds. Most cases open a level through the fixture and advance it with runFrames, so the
 * whole scene moves together. The step-order case runs a recording subclass as the scene itself,
 * and the strip case calls updateBackLayer directly so that nothing but the background moves.
 */
#include "PlayFixture.h"

#include "level/LevelCreation.h"
#include "level/LevelUserProperties.h"

#include "engine/files/FileUtils.h"
#include "engine/sprites/Sprite.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A play scene that notes each of its per-frame steps before running it.
class OrderProbe : public SubmarineLayer {
public:
    // Grows with each recorded step and is not cleared between frames, so comparing it with one
    // frame's order needs an empty list before that frame.
    std::vector<std::string> calls;

// #step turns the method's name into the recorded text, and the call to the base class keeps the
// scene behaving as usual. Because of override, the build fails when a step is renamed or changes
// its signature in SubmarineLayer.
#define NOTE(step)                          \
    void step(float dt) override {          \
        calls.push_back(#step);             \
        SubmarineLayer::step(dt);           \
    }
    // The sequence of these lines has no effect on the test: updateBombs stands after
    // updateBluebbers here but runs right after updateRockets. A step without a line here goes
    // unrecorded, so a new step needs one here and its place in the expected order.
    NOTE(updateBackLayer)
    NOTE(updateMiddleLayer)
    NOTE(updateTopLayer)
    NOTE(updateCharacter)
    NOTE(updateCharacterShadow)
    NOTE(updateCharacterBullets)
    NOTE(updateFishes)
    NOTE(updateRockets)
    NOTE(updateMonsters)
    NOTE(updateCocks)
    NOTE(updatePiranies)
    NOTE(updateThrones)
    NOTE(updateBluebbers)
    NOTE(updateBombs)
    NOTE(updateCoins)
    NOTE(updateBonusCoins)
    NOTE(updatePowerUps)
    NOTE(updateBeetleFish)
    NOTE(updateBeetleFishBullets)
    NOTE(updateMotherFishes)
    NOTE(updateTurtleFishes)
    NOTE(updateFrontalFishes)
    NOTE(updateFlowerFishes)
    NOTE(updateManiacFishes)
    NOTE(updateSamuraiFishes)
    NOTE(updateOctupusFishes)
    NOTE(updateAmebaFishes)
    NOTE(updateZombiFishes)
    NOTE(updateEyeFishes)
    NOTE(updateElectricFishes)
    NOTE(updateHiddenFishes)
    NOTE(updateLevelCompleteObject)
#undef NOTE
};

class SceneFrameTest : public PlayFixture {
protected:
    // Returns a copy, so a case can change its entry, as the strip case does with "Backgrounds",
    // without altering the table.
    static engine::ValueMap levelEntry(int index) {
        return engine::FileUtils::getInstance()->getValueVectorFromFile("Files/Levels.plist").at(index).asValueMap();
    }
};

// One frame runs the layers, the car's steering, the bullets and every
// per-kind updater in the scene's fixed order; nothing runs before setLevel.
TEST_F(SceneFrameTest, OneFrameRunsEveryStepInItsOrder) {
    engine::RefPtr<OrderProbe> probe =
        levelCreate<OrderProbe>(&OrderProbe::initWithContentOfFile, std::string("Levels/submarine.lvplist"));
    ASSERT_NE(probe.get(), nullptr);
    engine::Director::getInstance()->runWithScene(probe.get());
    runFrames(3);
    EXPECT_THAT(probe->calls, IsEmpty()) << "no frame before the level is set";
    // The distance reads 100 before any level is set; the 60 expected further down shows that the
    // entry's own value has replaced it.
    EXPECT_FLOAT_EQ(probe->getLevelDistance(), 100.0f);

    probe->setLevel(levelEntry(0));
    runFrames(1);
    const std::vector<std::string> order = {
        "updateBackLayer", "updateMiddleLayer", "updateTopLayer", "updateCharacter", "updateCharacterShadow",
        "updateCharacterBullets", "updateFishes", "updateRockets", "updateBombs", "updateMonsters", "updateCocks",
        "updatePiranies", "updateThrones", "updateBeetleFish", "updateBeetleFishBullets", "updateBluebbers",
        "updateCoins", "updateBonusCoins", "updatePowerUps", "updateMotherFishes", "updateTurtleFishes",
        "updateFrontalFishes", "updateFlowerFishes", "updateManiacFishes", "updateSamuraiFishes",
        "updateOctupusFishes", "updateAmebaFishes", "updateZombiFishes", "updateEyeFishes", "updateElectricFishes",
        "updateHiddenFishes", "updateLevelCompleteObject"};
    // Matches names, order and length together, so a step that is skipped, moved or run twice in
    // the frame fails.
    EXPECT_THAT(probe->calls, ElementsAreArray(order));
    EXPECT_FLOAT_EQ(probe->getLevelDistance(), 60.0f);
}

// Turbo shakes the live middle segments one step a frame through
// H / 2 + a x (-1, -2, -1, 0, 1, 2, 1, 0, ...); parked ones stay put.
TEST_F(SceneFrameTest, TurboShakesTheLiveMiddleSegmentsOneStepAFrame) {
    ASSERT_NE(open(8), nullptr);
    float half = play->getVisibleSize().height / 2.0f;
    car()->enableTurbo();
    float a = car()->getTurboScreenShakeOffset();
    // With a zero offset every expected height would equal half, and the loop below would pass
    // without any shake.
    ASSERT_NE(a, 0.0f);
    // The pattern repeats after eight frames; the last two entries cover the start of the second
    // round. With half at 360 and an offset of 3, the first four heights would be 357, 354, 357
    // and 360.
    const int steps[] = {-1, -2, -1, 0, 1, 2, 1, 0, -1, -2};
    for (int step : steps) {
        runFrames(1);
        for (int slot : {1, 2}) {
            EXPECT_FLOAT_EQ(play->getMiddleSegment(slot)->getNode()->getPositionY(), half + a * step) << step;
        }
        for (MiddleLayer* segment : play->getMiddleLayers()) {
            engine::Node* node = segment->getNode();
            // A horizontal scale other than 1 is what tells a parked segment from a live one here.
            if (node->getScaleX() != 1.0f) {
                EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f) << node->getName();
            }
        }
    }
    car()->disableTurbo();
    // Read after turbo is switched off, so the check is that the height stops changing, not that
    // it returns to half.
    float y = play->getMiddleSegment(1)->getNode()->getPositionY();
    runFrames(3);
    EXPECT_FLOAT_EQ(play->getMiddleSegment(1)->getNode()->getPositionY(), y) << "no shake without turbo";
}

// The strip's images overlap by 2 points; one leaving on the left goes
// behind the one before it (the first behind the last), hidden while it is
// beyond the screen.
TEST_F(SceneFrameTest, TheBackgroundStripWrapsItsImagesBehindEachOther) {
    ASSERT_NE(open(0), nullptr);
    const engine::RefVector<engine::Sprite>& strip = play->getBackgrounds();
    ASSERT_THAT(strip.raw(), SizeIs(3));
    float width = strip[0]->getContentSize().width;
    float w = play->getVisibleSize().width;
    for (std::size_t i = 0; i < 3; ++i) {
        float x = strip[i]->getPositionX();
        EXPECT_EQ(strip[i]->isVisible(), x < w) << i;
        if (i > 0) {
            EXPECT_FLOAT_EQ(x, strip[i - 1]->getPositionX() + width - 2.0f) << i;
        }
    }
    float first = strip[0]->getPositionX();
    // The x falls as the strip scrolls left and exceeds its first value only once the image has
    // wrapped, which ends the loop. The frame limit keeps a strip that never wraps from hanging
    // the test.
    for (int frame = 0; frame < 20000 && strip[0]->getPositionX() <= first; ++frame) play->updateBackLayer(kFrame);
    // Placed behind the last image before that one moved in the same frame.
    EXPECT_NEAR(strip[0]->getPositionX(), strip[2]->getPositionX() + width - 2.0f, 1.0f);
    EXPECT_FALSE(strip[0]->isVisible());
    EXPECT_TRUE(strip[1]->isVisible());

    engine::RefPtr<SubmarineLayer> bare = SubmarineLayer::createSceneWithContentsOfFile("Levels/crashed.lvplist");
    engine::ValueMap entry = levelEntry(4);
    entry["Backgrounds"] = engine::Value(engine::ValueVector{});
    bare->setLevel(entry);
    EXPECT_THAT(bare->getBackgrounds().raw(), IsEmpty());
    // With no images there is no first or last one to wrap, and the step must still return
    // normally.
    bare->updateBackLayer(1.0f);
}

// The shadow follows the car along the floor, fainter and wider the higher
// the car is.
TEST_F(SceneFrameTest, TheShadowFollowsTheCarsHeight) {
    ASSERT_NE(open(8), nullptr);
    // Four seconds let the car sink to the floor; the shadow values below hold only at that
    // height, hence the assertion first.
    runFrames(240);
    ASSERT_FLOAT_EQ(carHeight(), SubmarineLayer::kBottomBorder);
    engine::Sprite* shadow = play->getShadow();
    EXPECT_FLOAT_EQ(shadow->getPositionX(), car()->getPositionX() - 10.0f);
    EXPECT_FLOAT_EQ(shadow->getPositionY(), play->getAppendedOrigin().y + 25.0f);
    EXPECT_EQ(shadow->getOpacity(), 220);
    EXPECT_FLOAT_EQ(shadow->getScaleX(), 0.6f);
    touch(true);
    runFrames(240);
    ASSERT_FLOAT_EQ(carHeight(), SubmarineLayer::kTopBorder);
    EXPECT_EQ(shadow->getOpacity(), 40);
    EXPECT_FLOAT_EQ(shadow->getScaleY(), 0.8f);
}

// The ambience accent comes 3 s into the run, then every 15 s.
TEST_F(SceneFrameTest, TheMetalCrackAccentComesAtThreeSecondsThenEveryFifteen) {
    ASSERT_NE(open(8), nullptr);
    // Counts all accents since the start of the run, so the expected numbers add up: 0, 1, 1, 2.
    auto accents = [this] { return traced({"\"op\":\"play\"", "BG_Specs_"}).size(); };
    // With the frame that open already ran, this stops at 178, two short of three seconds. The
    // next four pass 180; the following 890 reach 1072, still short of 1080, and the last 20 pass
    // it.
    runFrames(3 * 60 - 3);
    EXPECT_EQ(accents(), 0u);
    runFrames(4);
    EXPECT_EQ(accents(), 1u) << "crashed-ship levels take the background accents";
    runFrames(15 * 60 - 10);
    EXPECT_EQ(accents(), 1u);
    runFrames(20);
    EXPECT_EQ(accents(), 2u);
}

} // namespace
