/*
 * Steps a ten-frame animation by hand and checks which sheet frame a sprite shows after each step.
 * Each test loads a level through the fixture, takes the animation from the sprite and feeds it
 * time directly, so no clock is involved. Setting the sprite back to red between steps is the
 * probe: red that stays means no key fired, another colour means one did. Playing, hidden and idle
 * sprites are covered in turn.
 */
#include "level/animation/LevelAnimation.h"
#include "tests/level/animation/SkeletonFixture.h"

#include "engine/sprites/SpriteFrameCache.h"

namespace level::testing {
namespace {

// A one-second pass (10 frames at 10 fps): green from frame 0, blue from 5.
std::string reframing(bool active) {
    // The second argument list of the dictionary holds one property with two keys. At 10 fps frame
    // 5 falls at 0.5 s, so a time of 0.4 s still belongs to green and 0.6 s to blue.
    return arrayEntry("animations",
                      animationDict(TimelineKeys("blink", "10", 10, 0, active),
                                    {property("LevelSpriteFrameProperty",
                                              "<dict>" + entry("frameIndex", "0") + entry("spriteSheetName", "green.png") +
                                                  "</dict><dict>" + entry("frameIndex", "5") +
                                                  entry("spriteSheetName", "blue.png") + "</dict>")}));
}

class LevelSpriteFrameAnimationTest : public SkeletonFixture {
protected:
    // Looks the frame up in the shared cache by name, so the sheet must have been loaded, which
    // loading a level with one of its sprites does.
    static bool shows(const LevelSprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
};

TEST_F(LevelSpriteFrameAnimationTest, EachKeyShowsItsFrameOncePerPassWhilePlaying) {
    LevelScene* scene = loadLevel(sprite("light", "red.png", "{0.5,0.5}", reframing(true)));
    ASSERT_NE(scene, nullptr);
    auto* light = named<LevelSprite>(scene, "light");
    LevelAnimation* blink = light->getActiveAnimation();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(shows(light, "red.png"));

    blink->updateTimeWithDelta(0.1f);
    EXPECT_TRUE(shows(light, "green.png"));
    light->setSpriteFrame("red.png");
    blink->updateTimeWithDelta(0.1f);
    EXPECT_TRUE(shows(light, "red.png")) << "the key fired already in this pass";
    // The pass now stands at 0.1 + 0.1 + 0.4 = 0.6 s, beyond the key at 0.5 s.
    blink->updateTimeWithDelta(0.4f);
    EXPECT_TRUE(shows(light, "blue.png"));

    blink->updateTimeWithDelta(0.6f);  // past the end: the next pass re-arms the keys
    blink->updateTimeWithDelta(0.1f);
    EXPECT_TRUE(shows(light, "green.png"));

    drawFrame(scene);
    saveFrame("sprite_frame_animation.png");
    // The sprite stands at half of the 256 point design, so its centre is pixel (128, 128).
    EXPECT_TRUE(engine::testing::colorNear(pixel(128, 128), kGreen)) << pixel(128, 128);

    light->setSpriteFrame("red.png");
    blink->restart();
    blink->updateTimeWithDelta(0.1f);
    EXPECT_TRUE(shows(light, "green.png")) << "restart re-arms the keys";
}

TEST_F(LevelSpriteFrameAnimationTest, AHiddenSpriteKeepsItsFrameAndAnIdleOneShowsTheKeyAtOnce) {
    LevelScene* scene = loadLevel(sprite("light", "red.png", "{0.5,0.5}", reframing(true)) +
                                  sprite("idle", "red.png", "{0.25,0.25}", reframing(false)));
    ASSERT_NE(scene, nullptr);
    auto* light = named<LevelSprite>(scene, "light");
    light->setVisible(false);
    // 0.6 s lies past both keys, so a visible sprite would be blue by now.
    light->getActiveAnimation()->updateTimeWithDelta(0.6f);
    EXPECT_TRUE(shows(light, "red.png"));

    auto* idle = named<LevelSprite>(scene, "idle");
    LevelAnimation* still = idle->getAnimationWithName("blink");
    // 0.7 s at 10 fps is frame 7; the last key at or before it is the one at frame 5.
    still->updateTimeWithValue(0.7f);
    EXPECT_TRUE(shows(idle, "blue.png"));
    idle->setSpriteFrame("red.png");
    still->updateTimeWithValue(0.7f);
    EXPECT_TRUE(shows(idle, "blue.png")) << "not playing: every evaluation shows the key";
}

} // namespace
} // namespace level::testing
