/*
 * Draws small scenes and compares single pixels, batch counts and vertex counts with values worked
 * out by hand. Most scenes hang under a root node that the fixture makes anew for each test, and
 * use an image with a different colour in each quadrant, so a wrong flip, turn or tint changes a
 * probed pixel. The pixel tables add a sprite, change its look, draw a frame and then read the
 * probes. The other tests look at blending, batching, visiting order and failed creation.
 */
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

#include "tests/engine/render/GLTestFixture.h"

#include <algorithm>
#include <fstream>

namespace engine::testing {
namespace {

constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);

// 16x16, one colour per quadrant, so that every flip and turn shows.
std::string writeQuadrants(const std::string& path) {
    // The callback counts y from the top row of the image, while the pixel probes count y upwards
    // from the bottom of the screen. Red, at y below 8 here, is therefore expected at the higher
    // screen y of 144.
    return writePng(path, 16, 16, [](int x, int y) {
        if (y < 8) return x < 8 ? RED : GREEN;
        return x < 8 ? BLUE : WHITE;
    });
}

class SpriteDrawTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to return by
        // itself before it touches the GL or the fixture's files.
        if (IsSkipped()) return;
        root_ = Node::create();
        writeQuadrants("quadrants.png");
    }

    // A sprite of the quadrant image scaled to 64x64 at the screen's centre.
    Sprite* centredSprite(Node* parent) {
        // 16 pixels at scale 4 make 64, so around the centre 128 the sprite covers 96 to 160 on
        // both axes.
        Sprite* sprite = Sprite::create("quadrants.png");
        sprite->setPosition(128, 128);
        sprite->setScale(4.0f);
        parent->addChild(sprite);
        return sprite;
    }

    RefPtr<Node> root_;
};

struct Probe {
    int x, y;
    Color4B expected;
};

// Quadrant probes of the centred sprite: top-left, top-right, bottom-left, bottom-right.
std::vector<Probe> quadrants(Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    // Each probe lies 16 pixels from the centre on both axes, which is the middle of a 32-pixel
    // quadrant and far from edges where filtering could mix colours.
    return {{112, 144, tl}, {144, 144, tr}, {112, 112, bl}, {144, 112, br}};
}

TEST_F(SpriteDrawTest, PixelProbes) {
    const Color4B black(0, 0, 0, 255);
    struct Case {
        const char* name;
        std::function<void(Node* parent, Sprite* sprite)> setUp;
        std::vector<Probe> probes;
    };
    // Colours multiply per channel: a tint of (255, 128, 0) turns white into (255, 128, 0), green
    // into (0, 128, 0) and blue into black. Opacity 128 over the black background leaves 255 * 128
    // / 255 = 128 of a full channel. The outside probes at 95 and 161 lie just beyond the sprite's
    // edges at 96 and 160.
    const std::vector<Case> cases = {
        {"plain", [](Node*, Sprite*) {}, quadrants(RED, GREEN, BLUE, WHITE)},
        {"outside the sprite", [](Node*, Sprite*) {}, {{95, 128, black}, {161, 128, black}, {128, 95, black}}},
        {"flipped x", [](Node*, Sprite* s) { s->setFlippedX(true); }, quadrants(GREEN, RED, WHITE, BLUE)},
        {"flipped y", [](Node*, Sprite* s) { s->setFlippedY(true); }, quadrants(BLUE, WHITE, RED, GREEN)},
        {"rotated 90 clockwise", [](Node*, Sprite* s) { s->setRotation(90); }, quadrants(BLUE, RED, WHITE, GREEN)},
        {"rotated and flipped",
         [](Node*, Sprite* s) {
             // The flip acts in the sprite's own space, before the turn, whatever the order of the
             // calls. Flipped, the rows are green red over white blue; turned clockwise, the
             // bottom left white moves to the top left and the top left green to the top right.
             // Turning first would put red at the top left.
             s->setRotation(90);
             s->setFlippedX(true);
         },
         quadrants(WHITE, GREEN, BLUE, RED)},
        {"tinted", [](Node*, Sprite* s) { s->setColor(Color3B{255, 128, 0}); },
         quadrants(RED, Color4B(0, 128, 0, 255), black, Color4B(255, 128, 0, 255))},
        {"half opacity", [](Node*, Sprite* s) { s->setOpacity(128); },
         quadrants(Color4B(128, 0, 0, 255), Color4B(0, 128, 0, 255), Color4B(0, 0, 128, 255),
                   Color4B(128, 128, 128, 255))},
        {"parent opacity without cascade", [](Node* p, Sprite*) { p->setOpacity(64); },
         quadrants(RED, GREEN, BLUE, WHITE)},
        {"parent opacity with cascade",
         [](Node* p, Sprite*) {
             // The flag is what lets the parent's opacity reach the child; the case before sets an
             // opacity without it and expects full colours.
             p->setCascadeOpacityEnabled(true);
             p->setOpacity(128);
         },
         quadrants(Color4B(128, 0, 0, 255), Color4B(0, 128, 0, 255), Color4B(0, 0, 128, 255),
                   Color4B(128, 128, 128, 255))},
        {"parent colour with cascade",
         [](Node* p, Sprite*) {
             // The parent's colour has no red, so the red quadrant turns black and white turns
             // into (0, 255, 255).
             p->setCascadeColorEnabled(true);
             p->setColor(Color3B{0, 255, 255});
         },
         quadrants(black, GREEN, BLUE, Color4B(0, 255, 255, 255))},
        {"invisible", [](Node*, Sprite* s) { s->setVisible(false); }, quadrants(black, black, black, black)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        root_->removeAllChildren();
        // A fresh parent for each case keeps the opacity, colour and cascade flags of one case out
        // of the next.
        Node* parent = Node::create();
        root_->addChild(parent);
        Sprite* sprite = centredSprite(parent);
        c.setUp(parent, sprite);
        drawFrame(root_);
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(colorNear(pixel(p.x, p.y), p.expected))
                << "at (" << p.x << ", " << p.y << "): " << pixel(p.x, p.y) << ", expected " << p.expected;
        }
        saveFrame("sprite-probe-" + std::to_string(i) + ".png");
    }
}

// A sprite keeps what it drew between frames: a change of its look after a
// drawn frame shows in the next.
TEST_F(SpriteDrawTest, ChangesAfterAFrameShowInTheNext) {
    struct Case {
        const char* name;
        std::function<void(Sprite* sprite)> change;
        std::vector<Probe> probes;
    };
    // The last case cuts out the green quadrant, 8x8, which at scale 4 covers 112 to 144. Its
    // probes lie in two opposite corners of that square, where the full image would show red and
    // white.
    const std::vector<Case> cases = {
        {"tinted", [](Sprite* s) { s->setColor(Color3B{255, 128, 0}); },
         quadrants(RED, Color4B(0, 128, 0, 255), Color4B(0, 0, 0, 255), Color4B(255, 128, 0, 255))},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, quadrants(GREEN, RED, WHITE, BLUE)},
        {"another rect", [](Sprite* s) { s->setTextureRect(Rect(8, 0, 8, 8)); },
         {{120, 136, GREEN}, {136, 120, GREEN}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root_->removeAllChildren();
        Sprite* sprite = centredSprite(root_.get());
        // This first frame gives the sprite something to keep; without it the change would come
        // before any drawing and the test would show nothing about stale data.
        drawFrame(root_);
        c.change(sprite);
        drawFrame(root_);
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(colorNear(pixel(p.x, p.y), p.expected))
                << "at (" << p.x << ", " << p.y << "): " << pixel(p.x, p.y) << ", expected " << p.expected;
        }
    }
}

TEST_F(SpriteDrawTest, ColorLayerAtOpacity153) {
    struct Case {
        const char* name;
        Color4F clear;
        Color4B expected;
    };
    // Opacity 153 is 0.6 of 255. Red over black gives 153; over white the red channel stays 255,
    // while green and blue keep 0.4 of 255, which is 102.
    const Case cases[] = {
        {"over black", Color4F(0, 0, 0, 1), Color4B(153, 0, 0, 255)},
        {"over white", Color4F(1, 1, 1, 1), Color4B(255, 102, 102, 255)},
    };
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    layer->setOpacity(153);
    // At 100x50 from (20, 30) the layer covers x 20 to 120 and y 30 to 80. The probe (60, 50) is
    // inside, (130, 50) to the right of it and (60, 85) above it, where the clear colour must
    // remain.
    layer->setPosition(20, 30);
    root_->addChild(layer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawFrame(root_, c.clear);
        EXPECT_TRUE(colorNear(pixel(60, 50), c.expected)) << pixel(60, 50);
        EXPECT_TRUE(colorNear(pixel(130, 50), toBytes(c.clear))) << pixel(130, 50);
        EXPECT_TRUE(colorNear(pixel(60, 85), toBytes(c.clear))) << pixel(60, 85);
    }
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(layer->getOpacity(), 153);
}

TEST_F(SpriteDrawTest, BatchNodeDrawsAllItsSpritesInOneCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create("quadrants.png");
    ASSERT_NE(batch, nullptr);
    root_->addChild(batch);
    for (int i = 0; i < 5; ++i) {
        Sprite* sprite = Sprite::createWithTexture(batch->getTexture());
        // The centres are 20, 60, 100, 140 and 180, so the 16-pixel sprites do not overlap.
        sprite->setPosition(20.0f + 40.0f * i, 40);
        batch->addChild(sprite);
    }
    // The batch refuses what it cannot draw.
    batch->addChild(Node::create());
    // The picture is the same but comes from another file and so has another texture, which one
    // draw call with the batch's texture cannot serve.
    Sprite* stranger = Sprite::create(writeQuadrants("other.png"));
    batch->addChild(stranger);
    EXPECT_EQ(batch->getChildrenCount(), 5u);

    // Hiding the fifth sprite leaves four quads of four vertices, hence 16, still in one call. Its
    // place at (180, 40) must stay black.
    batch->getChildren().at(4)->setVisible(false);
    drawFrame(root_);
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 16u);
    EXPECT_TRUE(colorNear(pixel(16, 44), RED)) << pixel(16, 44);
    EXPECT_TRUE(colorNear(pixel(140, 36), WHITE)) << pixel(140, 36);
    EXPECT_TRUE(colorNear(pixel(180, 40), Color4B(0, 0, 0, 255))) << pixel(180, 40);
}

// A sprite without children visits as a node with them does: numbered in
// drawing order (children below zero first), skipped when invisible, and a
// child its draw adds is visited and drawn in the same frame.
TEST_F(SpriteDrawTest, SpritesVisitInDrawingOrderWithOrWithoutChildren) {
    struct Growing : Sprite {
        Sprite* grown = nullptr;
        void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
            Sprite::draw(renderer, transform, flags);
            // Only the first draw adds the child; otherwise each further frame would add another
            // one.
            if (grown) return;
            grown = Sprite::create("quadrants.png");
            addChild(grown);
        }
    };
    // The cast selects the signature that takes just a file name and makes it a member pointer of
    // Growing, so that createWith builds the derived type with the overridden draw.
    auto* growing =
        createWith(static_cast<bool (Growing::*)(const std::string&)>(&Growing::initWithFile), "quadrants.png");
    ASSERT_NE(growing, nullptr);
    growing->setPosition(40, 40);
    root_->addChild(growing);
    Sprite* over = centredSprite(root_);
    Sprite* under = Sprite::create("quadrants.png");
    over->addChild(under, -1);
    Sprite* hidden = centredSprite(root_);
    hidden->setVisible(false);

    drawFrame(root_);
    ASSERT_NE(growing->grown, nullptr);
    // Expected order: growing draws first and adds grown, which follows it at once; then under,
    // placed below zero, comes before its parent over.
    const std::vector<uint64_t> order = {growing->getEventPriorityIndex(), growing->grown->getEventPriorityIndex(),
                                         under->getEventPriorityIndex(), over->getEventPriorityIndex()};
    EXPECT_GT(order.front(), root_->getEventPriorityIndex());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Sorting alone would accept equal numbers; with no equal neighbours the sequence is strictly
    // rising.
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
    EXPECT_EQ(hidden->getEventPriorityIndex(), 0u);
    // Four visible sprites make 4 * 4 = 16 vertices, so grown was drawn in this very frame and
    // hidden added nothing.
    EXPECT_EQ(renderer()->getDrawnVertices(), 16u);
}

TEST_F(SpriteDrawTest, BadInputGivesNullSprites) {
    // The name ends in .png but the content is text, so creation has to fail at decoding rather
    // than at finding the file.
    std::ofstream("not-a.png") << "plain text";
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("not-a.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("missing.png"), nullptr);
    // An empty sprite exists and draws nothing.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    drawFrame(empty);
    EXPECT_EQ(renderer()->getDrawnBatches(), 0u);
}

} // namespace
} // namespace engine::testing
