/*
 * Draws clipping nodes, progress timers, shape nodes and a particle system, then compares single
 * pixels of the finished frame with expected colours. A test builds its node, hands it to
 * drawFrame and reads pixels back through the fixture, often saving the frame as an image first.
 * Probes use the same coordinates as setPosition, with y growing upwards, and a spot that nothing
 * covers is expected to be black.
 */
#include "engine/effects/ClippingNode.h"
#include "engine/effects/DrawNode.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/render/GLTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

struct Probe {
    int x, y;
    Color4B color;
};

class EffectsDrawTest : public GLTestFixture {
protected:
    // Uses EXPECT_NE because an ASSERT macro returns without a value and would not compile in a
    // function returning a pointer. A failed load is reported, yet the null still reaches the
    // caller.
    Sprite* solidSprite(const std::string& file, int size, const Color4B& color) {
        Sprite* sprite = Sprite::create(writeSolidPng(file, size, size, color));
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }

    void expectProbes(const std::vector<Probe>& probes, const std::string& what) {
        for (const Probe& p : probes) {
            EXPECT_PRED3(colorNear, pixel(p.x, p.y), p.color, 3) << what << " at (" << p.x << ", " << p.y << ")";
        }
    }
};

TEST_F(EffectsDrawTest, ClippedSpriteTable) {
    // The stencil: 80 x 80 at the centre, opaque on its left half, clear on its right.
    std::string mask = writePng("mask.png", 80, 80, [](int x, int) {
        // Centred on 128, the mask spans x 88 to 168, so its opaque half ends at 128: the probe at
        // 108 lands on it and the one at 148 on the clear half.
        return x < 40 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    });
    struct Case {
        const char* name;
        // At 1 the stencil's whole quad clips, whatever its alpha; at 0 its fully clear pixels
        // drop out of the shape.
        float threshold;
        bool inverted;
        std::vector<Probe> probes;  // inside-left (108,128), inside-right (148,128), outside (40,128)
    };
    const Case cases[] = {
        {"whole_quad_counts", 1.0f, false, {{108, 128, kRed}, {148, 128, kRed}, {40, 128, kBlack}}},
        {"clear_pixels_cut", 0.0f, false, {{108, 128, kRed}, {148, 128, kBlack}, {40, 128, kBlack}}},
        {"inverted", 1.0f, true, {{108, 128, kBlack}, {148, 128, kBlack}, {40, 128, kRed}}},
        {"inverted_with_threshold", 0.0f, true, {{108, 128, kBlack}, {148, 128, kRed}, {40, 128, kRed}}},
    };
    for (const Case& c : cases) {
        Sprite* stencil = Sprite::create(mask);
        ASSERT_NE(stencil, nullptr);
        stencil->setPosition(128, 128);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        // The content spans 0 to 256, so without clipping all three probes would be red and a
        // black one must come from the stencil.
        Sprite* content = solidSprite("content.png", 256, kRed);
        content->setPosition(128, 128);
        clip->addChild(content);
        drawFrame(clip);
        saveFrame(std::string("clip_") + c.name + ".png");
        expectProbes(c.probes, c.name);
    }
}

TEST_F(EffectsDrawTest, RadialAndBarTimerTable) {
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        float percentage;
        std::vector<Probe> probes;
    };
    // A 100 x 100 green sprite centred at (128, 128): quadrant probes 25 px from the centre.
    const Probe topRight{153, 153, kGreen}, bottomRight{153, 103, kGreen}, bottomLeft{103, 103, kGreen},
        topLeft{103, 153, kGreen};
    // Works on a copy, so the shared quadrant probes stay green for the rows that follow.
    auto off = [](Probe p) { return Probe{p.x, p.y, kBlack}; };
    // The radial sweep starts at the top and runs clockwise, so 25 percent fills the top right
    // quadrant. Its probes at y 175 sit on either side of the start line, and those at x 80 and 76
    // on either side of the sprite's left edge at 78.
    const Case cases[] = {
        {"radial_25", ProgressTimer::Type::RADIAL, 25,
         {topRight, off(bottomRight), off(bottomLeft), off(topLeft), {128, 175, kGreen}, {120, 175, kBlack}}},
        {"radial_50", ProgressTimer::Type::RADIAL, 50, {topRight, bottomRight, off(bottomLeft), off(topLeft)}},
        {"radial_100", ProgressTimer::Type::RADIAL, 100,
         {topRight, bottomRight, bottomLeft, topLeft, {80, 128, kGreen}, {76, 128, kBlack}}},
        // From the left edge (x 78) over 30 of its 100 px.
        {"bar_30", ProgressTimer::Type::BAR, 30, {{80, 128, kGreen}, {105, 128, kGreen}, {110, 128, kBlack}}},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(solidSprite("green.png", 100, kGreen));
        ASSERT_NE(timer, nullptr);
        timer->setType(c.type);
        // Midpoint (0, 0) pins the left edge and rate (1, 0) lets the width alone vary, so 30
        // percent ends at 78 + 30 = 108, between the probes at 105 and 110.
        if (c.type == ProgressTimer::Type::BAR) {
            timer->setMidpoint(Vec2(0, 0));
            timer->setBarChangeRate(Vec2(1, 0));
        }
        timer->setPercentage(c.percentage);
        timer->setPosition(128, 128);
        drawFrame(timer);
        saveFrame(std::string("timer_") + c.name + ".png");
        expectProbes(c.probes, c.name);
    }
}

TEST_F(EffectsDrawTest, TimerDrawsWithTheSpritesColourAndItsOwnOpacity) {
    Sprite* white = solidSprite("white.png", 100, Color4B(255, 255, 255, 255));
    white->setColor(Color3B(0, 0, 255));
    ProgressTimer* timer = ProgressTimer::create(white);
    timer->setPercentage(100);
    timer->setOpacity(128);
    timer->setPosition(128, 128);
    drawFrame(timer);
    // The white texture takes the sprite's blue unchanged, and the timer's opacity scales it over
    // black: 255 * 128 / 255 = 128.
    EXPECT_PRED3(colorNear, pixel(128, 128), Color4B(0, 0, 128, 255), 3);
}

TEST_F(EffectsDrawTest, DrawNodePolygonWithBorder) {
    DrawNode* node = DrawNode::create();
    const Vec2 square[] = {{100, 100}, {160, 100}, {160, 160}, {100, 160}};
    // The border reaches beyond the outline: probes 2 px outside the square are red, those 5 px
    // outside are black.
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 3, Color4F(1, 0, 0, 1));
    // The 4 acts as a radius: the cap covers (17, 20), 3 px past the end, while (40, 26) lies 6 px
    // off the axis.
    node->drawSegment(Vec2(20, 20), Vec2(60, 20), 4, Color4F(0, 1, 0, 1));
    node->drawDot(Vec2(220, 220), 10, Color4F(1, 1, 1, 0.5f));
    // At y 50 the left side passes x 215, so (205, 50) is outside the triangle though inside its
    // bounding box.
    node->drawTriangle(Vec2(200, 20), Vec2(240, 20), Vec2(220, 60), Color4F(0, 1, 0, 1));
    drawFrame(node);
    saveFrame("draw_node.png");
    expectProbes({{130, 130, kBlue},
                  {100, 130, kRed},
                  {162, 130, kRed},
                  {130, 98, kRed},
                  {95, 130, kBlack},
                  {130, 165, kBlack},
                  {40, 20, kGreen},
                  {17, 20, kGreen},  // round cap beyond the end
                  {40, 26, kBlack},
                  {220, 220, Color4B(128, 128, 128, 255)},
                  {220, 30, kGreen},
                  {205, 50, kBlack}},
                 "draw node");
    // Polygon, segment, dot and triangle must go out together in a single batch.
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);

    node->clear();
    EXPECT_TRUE(node->getVertices().empty());
    node->drawPolygon(square, 2, Color4F(1, 1, 1, 1), 1, Color4F(1, 1, 1, 1));  // too few points
    node->drawPolygon(nullptr, 4, Color4F(1, 1, 1, 1), 1, Color4F(1, 1, 1, 1));
    EXPECT_TRUE(node->getVertices().empty());
    // A node without vertices must still draw, and black where the blue square was shows that
    // nothing of the earlier frame remains.
    drawFrame(node);
    EXPECT_PRED3(colorNear, pixel(130, 130), kBlack, 3);
}

TEST_F(EffectsDrawTest, ParticlesDrawAsTintedSquares) {
    auto* system = ParticleSystemQuad::createWithTotalParticles(1);
    ASSERT_NE(system, nullptr);
    ParticleConfig& config = system->getConfig();
    config.emissionRate = 1;
    config.life = 10;
    config.startSize = 20;
    config.startColor = Color4F(1, 0, 0, 1);
    config.endColor = Color4F(1, 0, 0, 1);
    system->setTexture(TextureCache::getInstance()->addImage(writeSolidPng("dot.png", 8, 8, Color4B(255, 255, 255, 255))));
    system->setPosition(128, 128);
    // One second at rate 1 gives birth to the single particle, so there is something to draw.
    system->update(1.0f);
    drawFrame(system);
    saveFrame("particles.png");
    // The 20 px square spans 118 to 138. The point (136, 136) is about 11.3 px from the centre, so
    // a disc of radius 10 would miss it.
    expectProbes({{128, 128, kRed}, {136, 136, kRed}, {140, 128, kBlack}}, "particle");
}

} // namespace
} // namespace engine::testing
