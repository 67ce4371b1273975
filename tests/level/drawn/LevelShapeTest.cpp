/*
 * Loads levels holding one textured shape and follows it from the dictionary to the draw node and
 * on to pixels. Small builders write the plist text for corners, squares and whole shapes, and the
 * fixture finds the loaded shape by name. The tests then compare the shape's point lists, the draw
 * node's vertices, colours and coordinates, and the texture's parameters. Two choices are covered:
 * whether a texture could be loaded, and whether it is tiled.
 */
#include "level/LevelDrawNode.h"
#include "level/LevelShape.h"

#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/level/drawn/DrawnLevelFixture.h"

namespace level::testing {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;
using engine::testing::colorNear;

// The colour text reads as {{red, green}, {blue, alpha}}, so the default is blue. It differs from
// the red overlay in shapeNode on purpose: the resulting colour tells which of the two sources was
// used.
std::string vertex(const std::string& point, const std::string& uv = "{0,0}",
                   const std::string& color = "{{0,0},{1,1}}", const std::string& alpha = "255") {
    return "<dict>" + entry("point", point) + entry("uv", uv) + entry("color", color) + entry("alpha", alpha) +
           "</dict>";
}

// Two triangles over the square of the given half side around the centre
// (editor coordinates, y down), with the uv running 0..1 over it.
std::string square(int half, const std::string& color = "{{0,0},{1,1}}") {
    // The corners a, b, c, d run around the square from the one with the smallest x and y. The
    // triangles are a, b, c and c, d, a, so index 2 is the corner with both coordinates positive.
    const std::string a = "{-" + std::to_string(half) + ",-" + std::to_string(half) + "}";
    const std::string b = "{" + std::to_string(half) + ",-" + std::to_string(half) + "}";
    const std::string c = "{" + std::to_string(half) + "," + std::to_string(half) + "}";
    const std::string d = "{-" + std::to_string(half) + "," + std::to_string(half) + "}";
    return vertex(a, "{0,0}", color) + vertex(b, "{1,0}", color) + vertex(c, "{1,1}", color) +
           vertex(c, "{1,1}", color) + vertex(d, "{0,1}", color) + vertex(a, "{0,0}", color);
}

// The shape is a 100 by 100 box anchored at its middle and placed at the middle of the level, so
// its centre lands on pixel (128, 128). The extra text is spliced into the same dictionary, after
// the triangles.
std::string shapeNode(const std::string& name, const std::string& triangles, const std::string& extra = "") {
    return nodeDict("LevelTexturedShape", entry("name", name) + entry("generalPosition", "{0.5,0.5}") +
                                          entry("anchor", "{0.5,0.5}") + entry("size", "{100,100}") +
                                          entry("colorOverlay", "{{1,0},{0,1}}") + entry("alpha", "255") +
                                          "<key>triangles</key><array>" + triangles + "</array>" + extra);
}

class LevelShapeTest : public DrawnLevelFixture {
protected:
    // Finds the node named "shape", so the dictionary passed in must use that name. Null means
    // that the level did not load, the name is missing or the node has another type. The scene is
    // kept in scene_ for the drawing that follows.
    LevelShape* loadShape(const std::string& shapeDictionary) {
        scene_ = loadLevel(shapeDictionary);
        if (!scene_) return nullptr;
        return dynamic_cast<LevelShape*>(static_cast<LevelNodeProtocol*>(scene_)->getChildNodeWithName("shape"));
    }

    // A 64 by 64 texture: left half black, right half white.
    static void writeHalvesTexture(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        engine::testing::writePng(path, 64, 64, [](int x, int) {
            return x < 32 ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255);
        });
    }

    LevelScene* scene_ = nullptr;
};

TEST_F(LevelShapeTest, AnUntexturedShapeDrawsItsTrianglesInTheShapeColour) {
    LevelShape* shape = loadShape(shapeNode(
        "shape", square(40, "{{0,0},{1,1}}") + vertex("{0,0}"),  // a seventh corner makes no triangle
        "<key>points</key><array><dict>" + entry("point", "{10,20}") + "</dict><dict>" + entry("point", "{-5,3}") +
            "</dict></array>"));
    ASSERT_NE(shape, nullptr) << printed;
    EXPECT_TRUE(shape->isShape());
    EXPECT_TRUE(LevelShape::isLevelShape(shape));
    ASSERT_EQ(shape->trianglePoints().size(), 6u);
    // The file's y axis points down and the engine's points up, so y changes sign: the file corner
    // (-40, -40) becomes (-40, 40). The outline points below are flipped in the same way.
    EXPECT_EQ(shape->trianglePoints()[0], Vec2(-40, 40));
    EXPECT_EQ(shape->trianglePoints()[2], Vec2(40, -40));
    EXPECT_EQ(shape->outlinePoints(), (std::vector<Vec2>{Vec2(10, -20), Vec2(-5, -3)}));

    LevelDrawNode* drawNode = shape->getDrawNode();
    ASSERT_NE(drawNode, nullptr);
    EXPECT_EQ(drawNode->getParent(), shape);
    // Corners are stored relative to the shape's centre, so the draw node sits in the middle of
    // the 100 by 100 box.
    EXPECT_EQ(drawNode->getPosition(), Vec2(50, 50));
    EXPECT_EQ(drawNode->getTexture(), nullptr);
    EXPECT_EQ(drawNode->getVertexCount(), 6);
    for (const Color4F& c : drawNode->getColors()) {
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.b, 0.0f) << "the vertices' own blue is ignored";
        EXPECT_EQ(c.a, 1.0f);
    }
    // The square supplies coordinates from 0 to 1, but without a texture they are replaced by
    // zeros.
    for (const Vec2& uv : drawNode->getTexCoords()) EXPECT_EQ(uv, Vec2());

    drawFrame(scene_);
    saveFrame("untextured_shape.png");
    EXPECT_TRUE(colorNear(pixel(128, 128), Color4B(255, 0, 0, 255))) << pixel(128, 128);
    // The square reaches 40 points from the centre at 128. This pixel is 38 away on both axes and
    // so inside; the next one is 42 away in x and so outside.
    EXPECT_TRUE(colorNear(pixel(90, 166), Color4B(255, 0, 0, 255))) << pixel(90, 166);
    EXPECT_TRUE(colorNear(pixel(86, 128), Color4B(0, 0, 0, 255))) << pixel(86, 128);
}

// The first triangle exists for checking stored values, and the white square after it for checking
// pixels. The square comes later in the list, so it is painted over the triangle where they
// overlap, and its white vertices leave the texels unchanged.
TEST_F(LevelShapeTest, ATiledShapeMapsFileCornersThroughTheTexturesPixelSize) {
    writeHalvesTexture("Textures/halves.png");
    LevelShape* shape = loadShape(
        shapeNode("shape", vertex("{0,0}") + vertex("{128,64}", "{9,9}", "{{0,1},{0,1}}", "127.9") + vertex("{64,0}") +
                               square(50, "{{1,1},{1,1}}"),
                  entry("relativeImagePath", "/Users/me/res-hd/Textures/halves.png") + entry("tileTexture", "true") +
                      entry("tileScale", "{1,1}")));
    ASSERT_NE(shape, nullptr) << printed;
    LevelDrawNode* drawNode = shape->getDrawNode();
    engine::Texture2D* texture = drawNode->getTexture();
    ASSERT_NE(texture, nullptr);
    // The cache key is the path built from the innermost folder and the file name, not the full
    // path in the level data.
    EXPECT_EQ(texture, engine::TextureCache::getInstance()->getTextureForKey("Textures/halves.png"));
    EXPECT_EQ(texture->getTexParameters().wrapS, uint32_t(GL_REPEAT));
    EXPECT_EQ(texture->getTexParameters().wrapT, uint32_t(GL_REPEAT));
    EXPECT_EQ(texture->getTexParameters().minFilter, uint32_t(GL_LINEAR)) << "tiling leaves the filters alone";
    // The file point (128, 64) divided by the 64-pixel texture size gives (2, 1); the vertex's own
    // uv of {9,9} plays no part when tiling.
    EXPECT_EQ(drawNode->getTexCoords()[1], Vec2(2, 1));
    const Color4F own = drawNode->getColors()[1];
    EXPECT_EQ(own.r, 0.0f) << "a textured shape takes each vertex's colour";
    EXPECT_EQ(own.g, 1.0f);
    // The alpha comes from the separate 0 to 255 entry, not from the fourth number of the colour,
    // and its fraction is kept rather than cut to 127.
    EXPECT_FLOAT_EQ(own.a, 127.9f / 255.0f);

    // The square spans file x -50..50 over a 64-pixel texture: u = x / 64
    // repeats, black below each half tile, white above.
    drawFrame(scene_, Color4F(1, 0, 0, 1));
    saveFrame("tiled_shape.png");
    // Worked through: -40 / 64 = -0.625, which wraps to 0.375 and is black; -20 / 64 wraps to
    // 0.6875 and is white; 10 / 64 is about 0.16, black; 40 / 64 = 0.625, white. The negative
    // samples show that repetition also runs to the left of zero.
    const struct {
        int fileX;
        Color4B color;
    } samples[] = {{-40, Color4B(0, 0, 0, 255)}, {-20, Color4B(255, 255, 255, 255)}, {10, Color4B(0, 0, 0, 255)},
                   {40, Color4B(255, 255, 255, 255)}};
    for (const auto& sample : samples) {
        const int x = 128 + sample.fileX;
        EXPECT_TRUE(colorNear(pixel(x, 128), sample.color, 8)) << sample.fileX << ": " << pixel(x, 128);
    }
}

// Without tiling the uv from the file is used as it stands, and both filters become nearest, while
// the tiled case leaves them linear. Wrapping is set to repeat in either case.
TEST_F(LevelShapeTest, AnUntiledShapeKeepsTheEditorsUvWithNearestFiltering) {
    writeHalvesTexture("Textures/halves.png");
    LevelShape* shape = loadShape(shapeNode("shape", square(50, "{{0,0},{1,1}}"),
                                            entry("relativeImagePath", "res-hd/Textures/halves.png")));
    ASSERT_NE(shape, nullptr) << printed;
    engine::Texture2D* texture = shape->getDrawNode()->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getTexParameters().minFilter, uint32_t(GL_NEAREST));
    EXPECT_EQ(texture->getTexParameters().magFilter, uint32_t(GL_NEAREST));
    EXPECT_EQ(texture->getTexParameters().wrapS, uint32_t(GL_REPEAT));
    EXPECT_EQ(shape->getDrawNode()->getTexCoords()[2], Vec2(1, 1));

    drawFrame(scene_);
    saveFrame("untiled_shape.png");
    // Pixel 100 is 28 left of the centre, so u = 22 / 100 = 0.22, in the black half. Pixel 156
    // gives u = 0.78, in the white half, where the vertex's blue shows through.
    EXPECT_TRUE(colorNear(pixel(100, 128), Color4B(0, 0, 0, 255))) << pixel(100, 128);
    EXPECT_TRUE(colorNear(pixel(156, 128), Color4B(0, 0, 255, 255))) << "white texel times blue vertex: "
                                                                     << pixel(156, 128);
}

// A failed load takes the same path as having no image: the red overlay replaces the blue
// vertices, and the coordinates become zero.
TEST_F(LevelShapeTest, AnImageThatCannotLoadLeavesTheShapeFlat) {
    LevelShape* shape =
        loadShape(shapeNode("shape", square(10), entry("relativeImagePath", "res-hd/Textures/none.png")));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getDrawNode()->getTexture(), nullptr);
    EXPECT_EQ(shape->getDrawNode()->getColors()[0].r, 1.0f);
    EXPECT_EQ(shape->getDrawNode()->getTexCoords()[0], Vec2());
}

// Size, position and colour are left out as well as the lists, and the shape still gets its draw
// node, with no vertices in it.
TEST_F(LevelShapeTest, AShapeWithoutListsDrawsNothing) {
    scene_ = loadLevel(nodeDict("LevelTexturedShape", entry("name", "shape")));
    ASSERT_NE(scene_, nullptr);
    auto* shape = dynamic_cast<LevelShape*>(static_cast<LevelNodeProtocol*>(scene_)->getChildNodeWithName("shape"));
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->trianglePoints().empty());
    EXPECT_TRUE(shape->outlinePoints().empty());
    EXPECT_EQ(shape->getDrawNode()->getVertexCount(), 0);
}

} // namespace
} // namespace level::testing
