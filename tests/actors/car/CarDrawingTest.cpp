#include "tests/app/support/WidgetTest.h"

#include "actors/CarAsset.h"
#include "actors/DriverAsset.h"
#include "level/LevelScene.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::testing::colorNear;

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
    const engine::Vec2 hull = onScreen(car->getBoatSprite()) + engine::Vec2(10, 0);
    const engine::Vec2 head = onScreen(driver->getHead());
    EXPECT_TRUE(colorNear(pixel(int(hull.x), int(hull.y)), kHull, 12)) << pixel(int(hull.x), int(hull.y));
    EXPECT_TRUE(colorNear(pixel(int(head.x), int(head.y)), kHead, 12)) << pixel(int(head.x), int(head.y));

    car->enableShield();
    drawFrame(gallery.get());
    saveFrame("car-shield.png");
    EXPECT_FALSE(colorNear(pixel(int(hull.x), int(hull.y)), kHull, 12))
        << "the shield lies over the hull";
}

} // namespace
