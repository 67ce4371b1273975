// Nodes built before any GL context exists: this executable makes no context
// until the test asks for one, as the host's headless mode and the scene-only
// tests run.

#include "engine/effects/ProgressTimer.h"
#include "engine/labels/FontAtlas.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include "tests/engine/render/GLTestFixture.h"

namespace engine::testing {
namespace {

constexpr int kScreen = 128;
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// Derives from EngineFixture because GLTestFixture makes a context in SetUp, which would defeat
// the test.
class HeadlessBuildTest : public EngineFixture {
protected:
    void TearDown() override {
        // Drained first, so that autoreleased nodes let go of their atlases and textures before
        // the caches are emptied.
        AutoreleasePool::current().drain();
        FontAtlas::purgeCache();
        TextureCache::destroyInstance();
        EngineFixture::TearDown();
    }

    // A frame of the tree in a context of the screen size, read back bottom row last.
    static std::vector<uint8_t> drawFrame(GLContext& context, Node* root) {
        // A new renderer for each frame can be built only once a context exists, and carries
        // nothing over a recreate().
        Renderer renderer;
        context.bindFramebuffer();
        renderer.setProjection(Mat4::orthographic(0, kScreen, 0, kScreen, -1024, 1024));
        renderer.setVisibleRect(Rect(0, 0, kScreen, kScreen));
        renderer.clear(Color4F(0, 0, 0, 1));
        root->visit(&renderer, Mat4(), VISIT_TRANSFORM_DIRTY);
        renderer.render();
        return context.readPixels();
    }

    static Color4B pixelAt(const std::vector<uint8_t>& rows, int x, int y) {
        // Rows come top first while y points up: for (20, 20) the row is 128 - 1 - 20 = 107 and
        // the offset (107 * 128 + 20) * 4 = 54864.
        const std::size_t i = (std::size_t(kScreen - 1 - y) * kScreen + std::size_t(x)) * 4;
        return Color4B(rows[i], rows[i + 1], rows[i + 2], rows[i + 3]);
    }
};

TEST_F(HeadlessBuildTest, NodesFromExistingFilesExistWithoutAContextAndDrawOnceOneIsMade) {
    // Has to come before anything makes a context; with one already there, the checks below would
    // prove nothing about headless building.
    ASSERT_EQ(currentGLContextGeneration(), 0u) << "this executable must start without a context";
    writeSolidPng("red.png", 16, 16, kRed);
    writeSolidPng("green.png", 20, 10, kGreen);
    // Five cells of 8 pixels, of which only the first, the cell of '0', is blue. A wrong cell
    // would show green.
    writePng("digits.png", 40, 12, [](int x, int) { return x < 8 ? kBlue : kGreen; });

    RefPtr<Node> root = Node::create();
    Sprite* sprite = Sprite::create("red.png");
    LabelAtlas* digits = LabelAtlas::create("000", "digits.png", 8, 12, '0');
    MenuItemImage* item = MenuItemImage::create("green.png", "red.png");
    Label* text = Label::createWithTTF("Dive", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("green.png"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // Name 0 means that no GL texture exists yet, although the size is already known from the
    // file.
    EXPECT_EQ(sprite->getTexture()->getName(), 0u);
    EXPECT_EQ(digits->getContentSize(), Size(3 * 8, 12));
    EXPECT_EQ(item->getContentSize(), Size(20, 10));
    // The exact width depends on the font, so only a lower bound is checked.
    EXPECT_GT(text->getContentSize().width, 30.0f);
    // Files that are not there still give null.
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(LabelAtlas::create("0", "absent.png", 8, 12, '0'), nullptr);
    EXPECT_EQ(MenuItemImage::create("absent.png", "red.png"), nullptr);

    sprite->setPosition(20, 20);
    // With the anchor at the bottom-left corner the digits span x 60 to 84 and y 10 to 22, so the
    // probe at (64, 16) falls in the middle of the first one.
    digits->setAnchorPoint(Vec2());
    digits->setPosition(60, 10);
    item->setPosition(100, 100);
    text->setAnchorPoint(Vec2());
    text->setPosition(4, 60);
    // At 100 percent the whole sprite shows, so its centre can be probed.
    timer->setPercentage(100);
    timer->setPosition(100, 40);
    for (Node* node : std::initializer_list<Node*>{sprite, digits, item, text, timer}) root->addChild(node);
    // Headless, the visit draws nothing and breaks nothing.
    root->visit(nullptr, Mat4(), VISIT_TRANSFORM_DIRTY);

    auto context = GLContext::createHeadless(kScreen, kScreen, GLContextAttrs());
    // The headless checks have already run by this point; only the drawing part is given up.
    if (!context) GTEST_SKIP() << "no headless GL context on this machine";
    std::vector<uint8_t> frame = drawFrame(*context, root);
    Image::savePNG("built_headless.png", frame.data(), kScreen, kScreen);
    // The same texture object now has a GL name: it was uploaded after the context appeared,
    // without the sprite being made again.
    EXPECT_NE(sprite->getTexture()->getName(), 0u);
    // The tolerance is spelled out because the macro calls through a function, where default
    // arguments don't apply.
    EXPECT_PRED3(colorNear, pixelAt(frame, 20, 20), kRed, 3);
    EXPECT_PRED3(colorNear, pixelAt(frame, 64, 16), kBlue, 3);
    EXPECT_PRED3(colorNear, pixelAt(frame, 100, 100), kGreen, 3);
    EXPECT_PRED3(colorNear, pixelAt(frame, 100, 40), kGreen, 3);
    // Counts bright pixels along one row, 10 points above the label's bottom edge, instead of
    // probing one point, since glyph shapes vary with rasterising. No other node reaches this
    // stretch of the row.
    auto textInk = [](const std::vector<uint8_t>& rows) {
        int ink = 0;
        for (int x = 4; x < 60; ++x) ink += pixelAt(rows, x, 70).r > 128;
        return ink;
    };
    EXPECT_GT(textInk(frame), 3) << "the text label drew nothing";

    // A lost context: the glyph atlas, which no file backs, is uploaded again too.
    ASSERT_TRUE(context->recreate());
    frame = drawFrame(*context, root);
    EXPECT_PRED3(colorNear, pixelAt(frame, 20, 20), kRed, 3);
    EXPECT_GT(textInk(frame), 3) << "the text label lost its glyphs with the context";
    // Done here while the context is still alive; it is a local, so it would be gone by the time
    // TearDown runs.
    GLProgramCache::destroyInstance();
}

} // namespace
} // namespace engine::testing
