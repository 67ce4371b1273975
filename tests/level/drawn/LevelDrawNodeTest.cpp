/*
 * Drives LevelDrawNode directly, without a level file, and checks both the lists it keeps and the
 * pixels it produces. Tests hand triangle lists, a texture or a blend pair to the node, then draw
 * the tree that holds it through the fixture's renderer. Reading the node's getters shows what was
 * stored, while batch counts, vertex counts and pixel colours show what reached the frame buffer.
 * The fixture hangs a fresh node under a fresh root for each test, so node state does not pass
 * from one test to the next.
 */
#include "level/LevelDrawNode.h"
#include "level/LevelValue.h"

#include "engine/data/Array.h"

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

#include "tests/engine/render/GLTestFixture.h"

namespace level::testing {
namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::Color4F;
using engine::GLProgram;
using engine::GLProgramCache;
using engine::Vec2;
using engine::testing::colorNear;

// Two triangles covering the rectangle from (x0, y0) to (x1, y1).
std::vector<Vec2> rectangle(float x0, float y0, float x1, float y1) {
    // The corner (x1, y1) ends the first triangle and starts the second, and (x0, y0) opens and
    // closes the list. Index 2 is therefore the far corner, which the boxed-list test relies on.
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x1, y1), Vec2(x0, y1), Vec2(x0, y0)};
}

class LevelDrawNodeTest : public engine::testing::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // node would be created even though the fixture had given up on the test.
        if (IsSkipped()) return;
        root_ = engine::Node::create();
        node_ = LevelDrawNode::create();
        root_->addChild(node_);
    }

    engine::RefPtr<engine::Node> root_;
    // A plain pointer into the tree under root_, usable only while that tree holds the node.
    LevelDrawNode* node_ = nullptr;
};

// An empty node still queues one command, and rendering it counts as one batch with zero vertices.
// Passing empty lists later must leave the node just as empty.
TEST_F(LevelDrawNodeTest, ANewNodeDrawsNothingButStillIssuesItsCommand) {
    EXPECT_EQ(node_->getVertexCount(), 0);
    EXPECT_EQ(node_->getShaderProgram(),
              GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR));
    // The premultiplied pair holds only until a list is set; setShapeTriangles switches to the
    // non-premultiplied one, as the next test shows.
    EXPECT_EQ(node_->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    root_->visit(renderer(), engine::Mat4(), engine::VISIT_TRANSFORM_DIRTY);
    EXPECT_EQ(renderer()->getQueuedCommandCount(), 1u);
    renderer()->render();
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 0u);

    node_->setShapeTriangles({}, {}, Color4F(1, 0, 0, 1));
    EXPECT_EQ(node_->getVertexCount(), 0);
    EXPECT_TRUE(node_->getVertices().empty());
}

TEST_F(LevelDrawNodeTest, ColouredTrianglesBlendWithStraightAlphaWhateverCameBefore) {
    node_->setPosition(Vec2(100, 100));
    std::vector<Vec2> points = rectangle(-50, -50, 0, 50);
    const std::vector<Vec2> half = rectangle(0, -50, 50, 50);
    points.insert(points.end(), half.begin(), half.end());
    // Six red corners, then resize fills entries 6 to 11 with half-transparent green, matching the
    // order in which the two rectangles were joined.
    std::vector<Color4F> colors(6, Color4F(1, 0, 0, 1));
    colors.resize(12, Color4F(0, 1, 0, 0.5f));
    node_->setShapeTriangles(points, std::vector<Vec2>(12), colors);
    EXPECT_EQ(node_->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // A blend state left by an earlier draw must not leak into this one.
    engine::GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    drawFrame(root_.get(), Color4F(0, 0, 1, 1));
    saveFrame("colour_triangles.png");
    EXPECT_TRUE(colorNear(pixel(75, 100), Color4B(255, 0, 0, 255))) << pixel(75, 100);
    // Green at alpha 0.5 over opaque blue gives 0.5 green and 0.5 blue, or about 128 each. Alpha
    // goes through the same factors: 0.5 * 0.5 + 1 * 0.5 = 0.75, or about 191. The GL_ONE, GL_ZERO
    // pair set above would have given full green and no blue.
    EXPECT_TRUE(colorNear(pixel(125, 100), Color4B(0, 128, 128, 191))) << pixel(125, 100);
    // The node sits at x 100 and its shape starts at local -50, so pixel 40 lies left of it and
    // keeps the clear colour.
    EXPECT_TRUE(colorNear(pixel(40, 100), Color4B(0, 0, 255, 255))) << pixel(40, 100);
    EXPECT_EQ(renderer()->getDrawnVertices(), 12u);
}

TEST_F(LevelDrawNodeTest, TextureCoordinatesBeyondOneRepeatTheTexture) {
    // Left half black, right half white; the texture itself clamps.
    engine::testing::writePng("stripes.png", 4, 4, [](int x, int) {
        return x < 2 ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255);
    });
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("stripes.png");
    ASSERT_NE(texture, nullptr);
    // Nearest filtering keeps the stripe edges hard; with linear filtering a texture 4 pixels wide
    // would blend black into white over much of each stripe.
    texture->setAliasTexParameters();
    // Guards the premise of the test: if the texture already repeated by itself, the stripes below
    // would prove nothing about the node.
    ASSERT_EQ(texture->getTexParameters().wrapS, uint32_t(GL_CLAMP_TO_EDGE));
    // Taken before setTexture so that the comparison shows whether the node retained the texture.
    // As it does not, the caller has to keep the texture alive while the node uses it.
    const unsigned references = texture->getReferenceCount();
    node_->setTexture(texture);
    EXPECT_EQ(texture->getReferenceCount(), references) << "the node takes no reference";
    EXPECT_EQ(node_->getShaderProgram(),
              GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));

    // 2.5 repetitions across 100 points: a stripe every 20 points.
    node_->setShapeTriangles(rectangle(20, 50, 120, 150), rectangle(0, 0, 2.5f, 1), Color4F(1, 1, 1, 1));
    drawFrame(root_.get(), Color4F(1, 0, 0, 1));
    saveFrame("repeated_texture.png");
    for (int stripe = 0; stripe < 5; ++stripe) {
        // The middle of each 20-point stripe. At x = 30, u is 10 / 100 * 2.5 = 0.25, the black
        // half; at x = 50 it is 0.75, the white half; at x = 70 it is 1.25, which is black when
        // repeated but would be white when clamped.
        const int x = 30 + stripe * 20;
        const Color4B expected = stripe % 2 == 0 ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255);
        EXPECT_TRUE(colorNear(pixel(x, 100), expected)) << "stripe " << stripe << ": " << pixel(x, 100);
    }
    EXPECT_TRUE(colorNear(pixel(10, 100), Color4B(255, 0, 0, 255)));
}

// The vertex count is the length of the shortest list rounded down to a multiple of three. For {9,
// 9, 4} the shortest is 4, so 3 vertices remain, and all three stored lists are cut to that same
// length.
TEST_F(LevelDrawNodeTest, OnlyWholeTrianglesThatEveryListCoversAreKept) {
    struct Case {
        std::size_t points, texCoords, colors;
        int expected;
    };
    const Case cases[] = {
        {6, 6, 6, 6}, {7, 7, 7, 6}, {8, 8, 8, 6}, {2, 2, 2, 0}, {9, 6, 9, 6}, {9, 9, 4, 3},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> points(c.points, Vec2(1, 2));
        node_->setShapeTriangles(points, std::vector<Vec2>(c.texCoords), std::vector<Color4F>(c.colors));
        EXPECT_EQ(node_->getVertexCount(), c.expected) << c.points << " " << c.texCoords << " " << c.colors;
        EXPECT_EQ(node_->getVertices().size(), std::size_t(c.expected));
        EXPECT_EQ(node_->getColors().size(), std::size_t(c.expected));
        EXPECT_EQ(node_->getTexCoords().size(), std::size_t(c.expected));
    }
    // With a single colour there is no colour list to limit the count: 5 points give 3 vertices,
    // and the colour is repeated once for each vertex kept.
    node_->setShapeTriangles(std::vector<Vec2>(5), std::vector<Vec2>(5), Color4F(0, 0, 1, 1));
    EXPECT_EQ(node_->getVertexCount(), 3);
    EXPECT_EQ(node_->getColors().size(), 3u);
}

TEST_F(LevelDrawNodeTest, EachListReplacesTheLastAndResetsTheBlendPair) {
    node_->setShapeTriangles(rectangle(0, 0, 256, 256), std::vector<Vec2>(6), Color4F(1, 0, 0, 1));
    // A blend pair chosen by the caller lasts only until the next list, so it has to be set after
    // setShapeTriangles, not before.
    node_->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(node_->getBlendFunc(), BlendFunc::ADDITIVE);
    node_->setShapeTriangles(rectangle(0, 0, 10, 10), std::vector<Vec2>(6), Color4F(0, 1, 0, 1));
    EXPECT_EQ(node_->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    drawFrame(root_.get());
    EXPECT_TRUE(colorNear(pixel(5, 5), Color4B(0, 255, 0, 255)));
    // This pixel was inside the first 256 by 256 rectangle but is outside the 10 by 10 one, so
    // black shows that the old vertices are gone.
    EXPECT_TRUE(colorNear(pixel(100, 100), Color4B(0, 0, 0, 255)));

    node_->clear();
    EXPECT_EQ(node_->getVertexCount(), 0);
    drawFrame(root_.get());
    EXPECT_TRUE(colorNear(pixel(5, 5), Color4B(0, 0, 0, 255)));
}

// Calling setTexture, even with null, moves the node from the colour program to the texturing one.
// Drawing in that state must raise no GL error and must still submit the vertices.
TEST_F(LevelDrawNodeTest, ANullTextureSelectsTheTexturingProgramAndDrawsWithoutCoordinates) {
    node_->setTexture(nullptr);
    EXPECT_EQ(node_->getTexture(), nullptr);
    EXPECT_EQ(node_->getShaderProgram(),
              GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    node_->setShapeTriangles(rectangle(0, 0, 10, 10), std::vector<Vec2>(6), Color4F(0, 1, 0, 1));
    ::testing::internal::CaptureStderr();
    drawFrame(root_.get());
    // Reading the captured text also ends the capture, so the vertex check after it reports to the
    // normal stderr again.
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("OpenGL error"), std::string::npos);
    EXPECT_EQ(renderer()->getDrawnVertices(), 6u);
}


// Here the points and colours have seven entries and the coordinates six, so the shortest list
// decides again and the seventh entries are dropped.
TEST_F(LevelDrawNodeTest, BoxedListsReadLikeTypedOnes) {
    engine::Array* points = engine::Array::create();
    engine::Array* coords = engine::Array::create();
    engine::Array* colors = engine::Array::create();
    for (const Vec2& p : rectangle(0, 0, 10, 10)) {
        points->addObject(LevelValue::create(p));
        coords->addObject(LevelValue::create(Vec2(p.x / 10, p.y / 10)));
        colors->addObject(LevelValue::create(Color4F(0, 0, 1, 1)));
    }
    colors->addObject(engine::Array::create()); // no box: reads as a clear colour
    points->addObject(LevelValue::create(Vec2(1, 1)));
    node_->setShapeTriangles(points, coords, colors);
    EXPECT_EQ(node_->getVertexCount(), 6);
    EXPECT_EQ(node_->getVertices()[2], Vec2(10, 10));
    EXPECT_EQ(node_->getTexCoords()[2], Vec2(1, 1));
    EXPECT_EQ(node_->getColors()[5].b, 1.0f);

    // The same boxed points and coordinates with one plain colour: the coordinates still limit the
    // count to 6.
    node_->setShapeTriangles(points, coords, Color4F(1, 0, 0, 1));
    EXPECT_EQ(node_->getVertexCount(), 6);
    EXPECT_EQ(node_->getColors()[0].r, 1.0f);
    // Null arrays act as empty lists, so this also discards the six vertices set just before.
    node_->setShapeTriangles(nullptr, nullptr, Color4F(1, 0, 0, 1));
    EXPECT_EQ(node_->getVertexCount(), 0);
}

} // namespace
} // namespace level::testing
