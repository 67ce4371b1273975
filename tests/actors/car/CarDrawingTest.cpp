/*
 * Draws generated art in the car gallery level and reads back single pixels to prove which part
 * ended up on top. Each test loads a fresh gallery, creates actors under its game world node,
 * places them by screen coordinates converted into that node's space, and only then calls
 * drawFrame. The pixel checks read the last drawn frame, so a change to an actor shows up only
 * after another drawFrame. saveFrame writes a picture for a person to look at; no check depends on
 * it.
 */
#include "tests/app/support/WidgetTest.h"

#include "actors/BulletKinds.h"
#include "actors/CarAsset.h"
#include "actors/CoinsAsset.h"
#include "actors/PowerupAsset.h"
#include "actors/DriverAsset.h"
#include "level/LevelAsset.h"
#include "level/LevelScene.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::testing::colorNear;

// These must match the colours painted in the yellow car and driver art. kHull also serves as the
// yellow row of the hull table below, so changing it affects both tests.
const Color4B kHull(240, 200, 40, 255);
const Color4B kHead(250, 200, 160, 255);

// Where the part's anchor lands on the screen.
engine::Vec2 onScreen(const engine::Node* part) { return part->getParent()->convertToWorldSpace(part->getPosition()); }

// The generated car, drawn in the car gallery: its parts keep their own
// colours, so a screenshot tells hull, driver, propeller and shield apart.
class CarDrawingTest : public WidgetTest {};

TEST_F(CarDrawingTest, TheHullTheDriverAndTheShieldAreDrawnInTheirOwnColours) {
    engine::RefPtr<LevelScene> gallery = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
    ASSERT_NE(gallery, nullptr);
    engine::Node* world = gallery->getGameWorldNode();
    CarAsset* car = CarAsset::createWithName("YellowCarAsset", "YellowCarAsset.lvasset", world, kGunRedBullets);
    ASSERT_NE(car, nullptr);
    DriverAsset* driver = DriverAsset::createWithName("SergeantAsset", "SergeantAsset.lvasset", car);
    ASSERT_NE(driver, nullptr);
    car->setDriverAsset(driver);
    driver->setPosition(engine::Vec2(-20, 30));
    car->setPosition(world->convertToNodeSpace(engine::Vec2(128, 128)));
    car->prepareForMenu();
    drawFrame(gallery.get());
    saveFrame("car-plain.png");
    // Both sample points are worked out once, before the shield goes on. The second frame is then
    // read at the same hull pixel, and a changed colour can only come from what is drawn there,
    // not from a moved sample.
    const engine::Vec2 hull = onScreen(car->getBoatSprite()) + engine::Vec2(10, 0);
    const engine::Vec2 head = onScreen(driver->getHead());
    // The coordinates are truncated to whole pixels, and colorNear gets a tolerance of 12 to
    // absorb small blending differences. The pixel is streamed as well, so a failure prints the
    // colour that was found.
    EXPECT_TRUE(colorNear(pixel(int(hull.x), int(hull.y)), kHull, 12)) << pixel(int(hull.x), int(hull.y));
    EXPECT_TRUE(colorNear(pixel(int(head.x), int(head.y)), kHead, 12)) << pixel(int(head.x), int(head.y));

    car->enableShield();
    drawFrame(gallery.get());
    saveFrame("car-shield.png");
    // This is the first hull check turned round: the same pixel must now differ from the hull
    // colour by more than the tolerance.
    EXPECT_FALSE(colorNear(pixel(int(hull.x), int(hull.y)), kHull, 12))
        << "the shield lies over the hull";
}

TEST_F(CarDrawingTest, EachCarDrawsItsOwnHullAndNoEffectAtRest) {
    const struct {
        const char* file;
        Color4B hull;
    } cases[] = {
        {"YellowCarAsset.lvasset", kHull},
        {"GreenCarAsset.lvasset", Color4B(40, 170, 60, 255)},
        {"CarrotyCarAsset.lvasset", Color4B(235, 110, 30, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // As the file has it, before the car's code hides its effects: the
        // effects start clear, so the hull is what shows.
        engine::RefPtr<LevelScene> gallery = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
        // A failed ASSERT leaves the whole test, not just this pass of the loop, so the files
        // after a failing one are not tried.
        ASSERT_NE(gallery, nullptr);
        LevelAsset* asset = LevelAsset::createWithName("car", c.file, gallery->getGameWorldNode());
        ASSERT_NE(asset, nullptr);
        asset->setPosition(gallery->getGameWorldNode()->convertToNodeSpace(engine::Vec2(128, 128)));
        asset->setScale(0.3f);
        drawFrame(gallery.get());
        // The car is placed at (128, 128) and sampled at (128, 134), slightly off its anchor. At a
        // scale of 0.3 those 6 pixels are 20 units of the car's own art.
        EXPECT_TRUE(colorNear(pixel(128, 128 + 6), c.hull, 12)) << pixel(128, 128 + 6);
    }
}

TEST_F(CarDrawingTest, EachBulletFileShowsItsOwnBulletNotItsCrash) {
    const struct {
        const char* file;
        Color4B bullet;
    } cases[] = {
        {"RedBulletAsset.lvasset", Color4B(230, 30, 30, 255)},
        {"GreenBulletAsset.lvasset", Color4B(40, 220, 60, 255)},
        {"BlueBulletAsset.lvasset", Color4B(40, 80, 250, 255)},
        {"AutomaticBulletAsset.lvasset", Color4B(250, 250, 250, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        engine::RefPtr<LevelScene> gallery = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
        ASSERT_NE(gallery, nullptr);
        LevelAsset* asset = LevelAsset::createWithName("bullet", c.file, gallery->getGameWorldNode());
        ASSERT_NE(asset, nullptr);
        asset->setPosition(gallery->getGameWorldNode()->convertToNodeSpace(engine::Vec2(128, 128)));
        // Enlarged three times, the bullet covers more pixels round the sampled centre, so a small
        // rounding shift still lands on it. A crash effect showing at rest would change the colour
        // read there.
        asset->setScale(3.0f);
        drawFrame(gallery.get());
        EXPECT_TRUE(colorNear(pixel(128, 128), c.bullet, 12)) << pixel(128, 128);
    }
}

TEST_F(CarDrawingTest, CoinsBonusCoinsBulletsAndTheBubbleAreDrawnApart) {
    engine::RefPtr<LevelScene> gallery = LevelScene::createWithContentOfFile("Levels/CarGallery.lvplist");
    ASSERT_NE(gallery, nullptr);
    engine::Node* world = gallery->getGameWorldNode();
    auto place = [world](engine::Node* actor, float x, float y) {
        actor->setPosition(world->convertToNodeSpace(engine::Vec2(x, y)));
    };
    CoinsAsset* coins = CoinsAsset::createWithName("Coin_1", "Coin_1.lvasset", world);
    CoinsAsset* bonus = CoinsAsset::createWithName("Bonus_Coin_1", "Bonus_Coin_1.lvasset", world);
    RedBulletAsset* bullet = RedBulletAsset::createWithName("RedBulletAsset", "RedBulletAsset.lvasset", world);
    PowerupAsset* powerup = PowerupAsset::createWithName("Powerup", "Powerup.lvasset", world);
    ASSERT_TRUE(coins && bonus && bullet && powerup);
    // Coin patterns and powerup bubbles load parked, that is inactive and invisible, so they have
    // to be switched on before the frame is drawn.
    for (CoinsAsset* pattern : {coins, bonus}) pattern->setActive(true);
    bullet->setActive(true);
    powerup->setActive(true);
    powerup->setPowerUpType(kPowerupShield);
    place(coins, 20, 40);
    place(bonus, 20, 90);
    place(bullet, 60, 150);
    place(powerup, 180, 190);
    drawFrame(gallery.get());
    saveFrame("pickups.png");
    // Reads the pixel under a part's anchor. The part's position is relative to its parent, so the
    // parent does the conversion; converting through the part itself would add its own offset a
    // second time.
    auto at = [&](engine::Node* part) {
        const engine::Vec2 p = part->getParent()->convertToWorldSpace(part->getPosition());
        return pixel(int(p.x), int(p.y));
    };
    EXPECT_TRUE(colorNear(at(coins->getChildren().at(0)), Color4B(255, 210, 0, 255), 12)) << at(coins->getChildren().at(0));
    EXPECT_TRUE(colorNear(at(bonus->getChildren().at(0)), Color4B(230, 60, 200, 255), 12));
    EXPECT_TRUE(colorNear(at(bullet->getBulletSprite()), Color4B(230, 30, 30, 255), 12)) << at(bullet->getBulletSprite());
    const Color4B icon = at(powerup->iconOf(kPowerupShield));
    // Only the balance of colours is tested, because the bubble blends over the icon and no exact
    // colour can be expected. With red at 100, blue must be at least 161. The sum is computed as
    // int and does not wrap at 255, so a red above 194 can never pass.
    EXPECT_GT(icon.b, icon.r + 60) << "the blue shield shows through the bubble: " << icon;
}

} // namespace
