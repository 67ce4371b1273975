#include "engine/effects/DrawNode.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/render/BatchTextures.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"

#include "tests/engine/render/GLTestFixture.h"

#include <cstring>

namespace engine::testing {
namespace {

class RendererTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) return;
        red_ = TextureCache::getInstance()->addImage(writeSolidPng("red.png", 8, 8, Color4B(255, 0, 0, 255)));
        blue_ = TextureCache::getInstance()->addImage(writeSolidPng("blue.png", 8, 8, Color4B(0, 0, 255, 255)));
        root_ = Node::create();
    }

    Sprite* addSprite(Texture2D* texture, float x, float y, float globalZ = 0.0f) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        sprite->setGlobalZOrder(globalZ);
        root_->addChild(sprite);
        return sprite;
    }

    // A node whose draw queues the command.
    void addCustomCommand(CustomCommand& command) {
        struct Hook : Node {
            CustomCommand* command = nullptr;
            void draw(Renderer* renderer, const Mat4&, uint32_t) override { renderer->addCommand(command); }
        };
        RefPtr<Hook> hook(new Hook());
        hook->release();
        hook->command = &command;
        root_->addChild(hook);
    }

    Texture2D* red_ = nullptr;
    Texture2D* blue_ = nullptr;
    RefPtr<Node> root_;
};

// Sprites of separately loaded images share a draw call, each texture on a
// unit of its own, as many textures a call as there are units; another blend
// pair or program starts a call of its own; and every sprite still shows its
// own image.
TEST_F(RendererTest, SpritesOfSeparatelyLoadedImagesShareADrawCall) {
    std::vector<Texture2D*> images;
    std::vector<Color4B> colours;
    const std::size_t units = BatchTextures::MAX_UNITS;
    for (std::size_t i = 0; i <= units; ++i) {
        colours.emplace_back(uint8_t(20 + 25 * i), uint8_t(250 - 20 * i), uint8_t(i % 2 * 255), 255);
        const std::string file = writeSolidPng("image" + std::to_string(i) + ".png", 8, 8, colours.back());
        images.push_back(TextureCache::getInstance()->addImage(file));
    }
    GLProgramState* alphaTest =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST);
    GLProgramState* withModelView =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    struct Case {
        const char* name;
        // per sprite, in submission order: the digit of its image, then '+'
        // for an additive blend, 'a' for the alpha-test program, 'm' for the
        // textured program with a model-view (labels use it)
        std::vector<std::string> sprites;
        std::size_t batches;
    };
    // Images 0 to count - 1, then 0 again.
    const auto imageRun = [](std::size_t count) {
        std::vector<std::string> run;
        for (std::size_t i = 0; i < count; ++i) run.push_back(std::to_string(i));
        run.push_back("0");
        return run;
    };
    const Case cases[] = {
        {"one texture", {"0", "0", "0", "0"}, 1},
        {"alternating", {"0", "1", "0", "1", "0", "1"}, 1},
        // After the alternating call: no vertex keeps the unit it had there.
        {"two runs", {"0", "0", "1", "1"}, 1},
        {"an image a unit", imageRun(units), 1},
        {"one image more starts a call", imageRun(units + 1), 2},
        {"an additive sprite between", {"0", "1+", "2"}, 3},
        {"the alpha-test program between", {"0", "1a", "2"}, 3},
        {"the program with a model-view", {"0", "1m", "0m", "1"}, 1},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root_->removeAllChildren();
        float x = 10;
        for (const std::string& s : c.sprites) {
            Sprite* sprite = addSprite(images[std::size_t(s[0] - '0')], x, 100);
            if (s[1] == '+') sprite->setBlendFunc(BlendFunc::ADDITIVE);
            if (s[1] == 'a') sprite->setGLProgramState(alphaTest);
            if (s[1] == 'm') sprite->setGLProgramState(withModelView);
            x += 10;
        }
        drawFrame(root_);
        EXPECT_EQ(renderer()->getDrawnBatches(), c.batches);
        EXPECT_EQ(renderer()->getDrawnVertices(), c.sprites.size() * 4);
        x = 10;
        for (const std::string& s : c.sprites) {
            // Additive on black is the colour too.
            EXPECT_PRED3(colorNear, pixel(int(x), 100), colours[std::size_t(s[0] - '0')], 0) << s << " at " << x;
            x += 10;
        }
    }
}

TEST_F(RendererTest, CustomCommandRunsInOrderAndSplitsTheBatch) {
    addSprite(red_, 20, 20);
    std::vector<std::string> order;
    CustomCommand custom;
    custom.init(0);
    custom.func = [&] { order.push_back("custom"); };
    addCustomCommand(custom);
    addSprite(red_, 40, 20);
    drawFrame(root_);
    EXPECT_EQ(order, std::vector<std::string>{"custom"});
    EXPECT_EQ(renderer()->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer()->getQueuedCommandCount(), 0u);
}

// A command out of global z order, arriving after a batch and a custom
// command were gathered, reorders the whole frame: the custom command runs
// once, in its sorted place, and the next frame is gathered as it arrives.
TEST_F(RendererTest, ACommandOutOfOrderReordersTheWholeFrame) {
    addSprite(red_, 100, 100)->setScale(4.0f);
    int runs = 0;
    CustomCommand custom;
    custom.init(0);
    custom.func = [&] { ++runs; };
    addCustomCommand(custom);
    // Submitted last, drawn first.
    addSprite(blue_, 100, 100, -1.0f)->setScale(4.0f);
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        drawFrame(root_);
        EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(255, 0, 0, 255))) << pixel(100, 100);
        EXPECT_EQ(runs, frame);
        // Blue and red share the draw call before the custom command.
        EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    }
}

// The queue grows as a frame's commands come: the sort that a late command
// out of order forces still finds every one.
TEST_F(RendererTest, AFrameOfThousandsOfCommandsKeepsThemAllForTheSort) {
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    V3F_C4B_T2F_Quad quad{};
    std::vector<QuadCommand> commands(5000);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const float z = i + 1 == commands.size() ? -1.0f : 0.0f;
        commands[i].initInDesignSpace(z, red_->getName(), state, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1);
        renderer()->addCommand(&commands[i]);
    }
    EXPECT_EQ(renderer()->getQueuedCommandCount(), commands.size());
    renderer()->render();
    EXPECT_EQ(renderer()->getDrawnVertices(), commands.size() * 4);
}

TEST_F(RendererTest, GlobalZOrderBeatsSubmissionOrder) {
    // Same place: red is submitted first but has the higher global z.
    addSprite(red_, 100, 100, 1.0f)->setScale(4.0f);
    addSprite(blue_, 100, 100, 0.0f)->setScale(4.0f);
    addSprite(blue_, 200, 100, 0.0f)->setScale(4.0f);
    addSprite(red_, 200, 100, 0.0f)->setScale(4.0f);
    drawFrame(root_);
    EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(255, 0, 0, 255))) << pixel(100, 100);
    // Equal z: the later submission is on top.
    EXPECT_TRUE(colorNear(pixel(200, 100), Color4B(255, 0, 0, 255))) << pixel(200, 100);
}

TEST_F(RendererTest, VisibilityAgainstTheVisibleRectangle) {
    struct Case {
        const char* name;
        Mat4 transform;
        Size size;
        bool visible;
    };
    const Case cases[] = {
        {"inside", Mat4::translation(10, 10), Size(5, 5), true},
        {"straddling the left edge", Mat4::translation(-4, 10), Size(5, 5), true},
        {"left of the screen", Mat4::translation(-6, 10), Size(5, 5), false},
        {"above the screen", Mat4::translation(10, 257), Size(5, 5), false},
        {"rotated back onto the screen", Mat4::translation(-2, 100) * Mat4::rotationZ(-1.5707964f), Size(20, 20),
         true},
        {"scaled out of the screen", Mat4::scaling(-1, 1), Size(20, 20), true},
        {"mirrored far left", Mat4::translation(-30, 0) * Mat4::scaling(-1, 1), Size(20, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renderer()->checkVisibility(c.transform, c.size), c.visible);
    }
    addSprite(red_, -100, 100);
    drawFrame(root_);
    EXPECT_EQ(renderer()->getDrawnBatches(), 0u);
}

// Solid colours (colour layers, draw-node shapes) draw on one white texel
// with the sprites' program, and a progress timer with its sprite's texture,
// so that they join the draw call of the sprites around them, and what they
// draw stays.
TEST_F(RendererTest, SolidColoursAndTimersJoinTheBatchOfTheirNeighbours) {
    const Color4B green(0, 255, 0, 255);
    auto layer = [&](float x) {
        LayerColor* square = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
        square->setPosition(x, 150);
        root_->addChild(square);
    };
    auto shape = [&](float x) {
        DrawNode* node = DrawNode::create();
        node->drawSolidRect(Vec2(x, 150), Vec2(x + 20, 170), Color4F(0, 1, 0, 1));
        root_->addChild(node);
    };
    auto timer = [&](float x) {
        ProgressTimer* ring = ProgressTimer::create(Sprite::createWithTexture(red_));
        ring->setPercentage(100);
        ring->setPosition(x + 10, 160);
        ring->setScale(2.5f);
        root_->addChild(ring);
    };
    // The red texture is 8 x 8: 20 x 20 like the solid squares.
    auto sprite = [&](float x) { addSprite(red_, x + 10, 160)->setScale(2.5f); };
    struct Case {
        const char* name;
        // l colour layer, d draw node, t timer of the red sprite, s red sprite
        const char* nodes;
        std::size_t batches;
    };
    const Case cases[] = {
        {"layers and shapes", "lddl", 1},
        {"timers among sprites", "stst", 1},
        {"solids, then sprites", "ldst", 1},
        {"among sprites", "lsdsl", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root_->removeAllChildren();
        float x = 10;
        for (const char* n = c.nodes; *n; ++n, x += 40) {
            switch (*n) {
            case 'l': layer(x); break;
            case 'd': shape(x); break;
            case 't': timer(x); break;
            default: sprite(x); break;
            }
        }
        drawFrame(root_);
        EXPECT_EQ(renderer()->getDrawnBatches(), c.batches);
        x = 10;
        for (const char* n = c.nodes; *n; ++n, x += 40) {
            const bool solid = *n == 'l' || *n == 'd';
            EXPECT_PRED3(colorNear, pixel(int(x) + 10, 160), solid ? green : Color4B(255, 0, 0, 255), 0)
                << *n << " at " << x;
        }
    }
}

TEST_F(RendererTest, LongRunsAreSplitAtTheBatchLimit) {
    std::vector<V3F_C4B_T2F_Quad> quads(Renderer::MAX_BATCH_QUADS + 5);
    QuadCommand command;
    command.init(0, red_->getName(), GLProgramState::getOrCreateWithGLProgramName(
                                         GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
                 BlendFunc::ALPHA_PREMULTIPLIED, quads.data(), quads.size(), Mat4());
    renderer()->addCommand(&command);
    renderer()->render();
    EXPECT_EQ(renderer()->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer()->getDrawnVertices(), quads.size() * 4);
}

} // namespace
} // namespace engine::testing
