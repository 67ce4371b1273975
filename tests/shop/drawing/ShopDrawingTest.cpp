/*
 * Draws the garage, the character selection and the coin shop into a headless GL context and
 * judges colours at chosen points of the frame. A test builds a screen, passes it to draw(), which
 * runs it for 61 frames and stores the pixels, and then asks at() for the colour under a node's
 * local point. The pixel buffer is shared by both, so at() answers for the last draw() and has to
 * be called after it. The checks use loose colour ranges instead of exact values, and each test
 * runs once per screen shape.
 */
#include "tests/shop/support/ShopFixture.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/labels/Label.h"
#include "engine/menus/MenuItemSprite.h"
#include "actors/CarAsset.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/sprites/Sprite.h"
#include "shop/BuyPopupLayer.h"
#include "shop/CoinsShopMenu.h"
#include "shop/UpgradeBoatMenu.h"
#include "shop/UpgradeBoatMenuItem.h"
#include "shop/UpgradeCharacterMenu.h"
#include "level/LevelScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

struct Shape {
    Shape(int width, int height) : width(width), height(height) {}
    int width;
    int height;
};

// The game's layout on a screen of the shape: the 960 by 640 design widened
// to the screen, drawn into a context of that size.
class ShopDrawingTest : public ShopFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The context is made current before the view is sized. Without one, GTEST_SKIP leaves
        // SetUp and the test body is not run, but TearDown still is.
        context = engine::GLContext::createHeadless(GetParam().width, GetParam().height,
                                                    engine::GLView::getGLContextAttrs());
        if (!context) GTEST_SKIP() << "no headless GL context on this machine";
        context->makeCurrent();
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
    }
    void TearDown() override {
        pixels.clear();
        ShopFixture::TearDown();
        // The context goes last, so that it still exists while the fixture takes down its part.
        context.reset();
    }

    // Draws the scene for a second and keeps the last frame, also as a PNG.
    void draw(engine::Scene* scene, const std::string& name) {
        // A scene that is already running is not shown again, so a second draw() keeps what the
        // test did in between, such as an opened buy panel.
        if (engine::Director::getInstance()->getRunningScene() != scene) show(scene);
        for (int i = 0; i < 60; ++i) {
            runFrames(1);
            context->endFrame();
        }
        // This last frame is read before any endFrame() follows it, while it is still in the
        // buffer being drawn.
        runFrames(1);
        pixels = context->readPixels();
        // Every fourth byte from index 3 is alpha; it is set opaque so that the PNG does not show
        // blending left over in the frame.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        const std::string file =
            name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        engine::Image::savePNG(file, pixels.data(), GetParam().width, GetParam().height);
        // With the variable set, a second copy of the picture goes to that directory under the
        // same name, for example garage-1280x720.png.
        if (const char* shots = std::getenv("SHOP_SCREENSHOT_DIR")) {
            engine::Image::savePNG(std::string(shots) + "/" + file, pixels.data(), GetParam().width, GetParam().height);
        }
    }
    // The colour drawn at a node's point, the frame read top row first.
    engine::Color4B at(const engine::Node* node, engine::Vec2 local = engine::Vec2()) const {
        const engine::Vec2 world = node->convertToWorldSpace(local);
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Rect port = view->getViewPortRect();
        const int x = static_cast<int>(port.origin.x + world.x * view->getScaleX());
        // World y runs up and the rows run down: on a height of 720, y 0 is row 719.
        const int y = GetParam().height - 1 - static_cast<int>(port.origin.y + world.y * view->getScaleY());
        // A point outside the frame gives transparent black instead of an index past the buffer.
        if (x < 0 || y < 0 || x >= GetParam().width || y >= GetParam().height) return engine::Color4B(0, 0, 0, 0);
        // Four bytes per pixel, row after row: x 10, y 2 on a width of 1280 starts at byte (2 *
        // 1280 + 10) * 4 = 10280.
        const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * GetParam().width + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    std::unique_ptr<engine::GLContext> context;
    std::vector<uint8_t> pixels;
};

std::string text(const engine::Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
bool dark(const engine::Color4B& c) { return c.r < 110 && c.g < 110 && c.b < 130; }
bool red(const engine::Color4B& c) { return c.r > 200 && c.g < 110 && c.b < 110; }
bool green(const engine::Color4B& c) { return c.g > c.r + 60 && c.g > c.b + 60; }
// Not the screen's own flat background: something is drawn there.
bool drawnOver(const engine::Color4B& c, const engine::Color4B& background) {
    // The three channel differences are added: 150,80,155 on 120,60,140 gives 30 + 20 + 15 = 65
    // and counts as drawn.
    return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 60;
}

// The design point (y up, from the design area's corner) as a point of the screen.
engine::Vec2 design(float x, float y) { return engine::Director::getInstance()->getAppendedOrigin() + engine::Vec2(x, y); }

TEST_P(ShopDrawingTest, TheGarageDrawsItsCardsAndTheBalance) {
    setCoins(1234);
    UpgradeBoatMenu* screen = UpgradeBoatMenu::createSceneWithContentsOfFile("Levels/UpgradeBoatScene.lvplist", 1);
    ASSERT_NE(screen, nullptr);
    draw(screen, "garage");
    ASSERT_EQ(screen->getCards().size(), 5u);
    for (const UpgradeBoatMenuItem* card : screen->getCards()) {
        const engine::Node* shop = card->getShopItem();
        EXPECT_TRUE(green(at(shop, engine::Vec2(8, shop->getContentSize().height / 2))))
            << "the green shop button of kind " << card->getItemType();
    }

    // The air tank card's buy panel, opened under the help arrow.
    UpgradeBoatMenuItem* air = screen->getCards().at(0);
    // The checks below need the air tank's card and a visible arrow; with another card or a hidden
    // arrow the gain would be clear without proving anything.
    ASSERT_EQ(air->getItemType(), 0);
    ASSERT_TRUE(screen->getHelpArrow()->isVisible());
    air->getShopItem()->activate();
    draw(screen, "garage-buy");
    const engine::Sprite* panel = air->getBuyPanel();
    const engine::Size flap = panel->getContentSize();
    // Points are taken from the panel's size, 12 in from the left and 82 above the middle, so they
    // move with the panel.
    const engine::Color4B underTitle = at(panel, engine::Vec2(12, flap.height / 2 + 82));
    EXPECT_TRUE(dark(underTitle)) << "the light title stands on a dark band, inside the mask: " << text(underTitle);
    const engine::Color4B besideGain = at(panel, engine::Vec2(flap.width - 8, flap.height / 2 - 30));
    EXPECT_TRUE(dark(besideGain)) << "the white gain stands on a dark band: " << text(besideGain);
    const engine::Label* gain = air->getGainLabel();
    // The whole width is walked in steps of 2, because the arrow might cover just a part of the
    // text.
    for (float x = 0; x < gain->getContentSize().width; x += 2) {
        const engine::Color4B onGain = at(gain, engine::Vec2(x, gain->getContentSize().height / 2));
        EXPECT_FALSE(red(onGain)) << "the help arrow leaves the gain clear at " << x << ": " << text(onGain);
    }
}

TEST_P(ShopDrawingTest, TheSelectionDrawsThePreviewsTheMonitorsAndAPopup) {
    setCoins(987);
    UpgradeCharacterMenu* screen = UpgradeCharacterMenu::createSceneWithContentsOfFile(
        "Levels/UpgradeCharacterScene.lvplist");
    ASSERT_NE(screen, nullptr);
    draw(screen, "selection");
    // The colour that counts as nothing drawn on this screen; the coin shop below compares with
    // another one.
    const engine::Color4B background(120, 60, 140, 255);
    // Back and the arrows draw nothing until held: the scene shows what is pressed.
    for (const engine::Vec2& control : {design(73 - 20, 597), design(219, 83), design(742, 83)})
        EXPECT_TRUE(drawnOver(at(screen, control), background)) << control.x << "," << control.y;
    EXPECT_TRUE(drawnOver(at(screen->getCurrentItem()), background)) << "the shown car";

    BuyPopupLayer* popup = BuyPopupLayer::create();
    popup->createButtons(true);
    popup->setString("Buy the Red driver for 500 coins?");
    // Order 10 puts the popup above siblings of the UI node with a lower order.
    screen->getUINode()->addChild(popup, 10);
    draw(screen, "selection-popup");
    const engine::Color4B panel = at(popup->getPanel(), engine::Vec2(30, 30));
    EXPECT_GT(panel.b, panel.r + 30) << "the popup's blue panel: " << text(panel);
}

TEST_P(ShopDrawingTest, TheCoinShopDrawsTheBalanceBesideItsIcon) {
    setCoins(4321);
    CoinsShopMenu* screen = CoinsShopMenu::createSceneWithContentsOfFile("Levels/CoinsShop.lvplist");
    ASSERT_NE(screen, nullptr);
    draw(screen, "coinshop");
    const engine::Color4B icon = at(screen->getCoinsIcon(), engine::Vec2(4, 18));
    // Gold is high in red and green and low in blue; the blue limit tells it from white.
    EXPECT_GT(icon.r, 200) << "the gold coin";
    EXPECT_GT(icon.g, 150);
    EXPECT_LT(icon.b, 120);
    EXPECT_TRUE(drawnOver(at(screen, design(73 - 20, 597)), engine::Color4B(170, 130, 20, 255))) << "the back mark";
}

// The design is 960 / 640 = 1.5 wide; 1280 by 720 is wider at 1.78 and 1024 by 768 narrower at
// 1.33, so the layout is tried on both sides of it.
INSTANTIATE_TEST_SUITE_P(Shapes, ShopDrawingTest, ::testing::Values(Shape(1280, 720), Shape(1024, 768)),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Test names may hold letters, digits and underscores, so the sizes
                             // are joined by an x and not by a hyphen.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
