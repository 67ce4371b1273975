/*
 * Puts several malformed node dictionaries into a single level, loads it and draws it. Since the
 * nodes share one level, a bad one must neither stop the load nor disturb its neighbours. After
 * loading, the test looks nodes up by their short names and checks what was salvaged from each. It
 * then draws a few frames and searches the log for OpenGL errors.
 */
#include "level/LevelBezier.h"
#include "level/LevelDrawNode.h"
#include "level/LevelShape.h"
#include "level/LevelSprite.h"
#include "level/LevelWater.h"

#include "tests/level/drawn/DrawnLevelFixture.h"

namespace level::testing {
namespace {

// Each kind's dictionary with keys of the wrong kind, truncated lists or
// elements that are not dictionaries: the level loads, the node is made with
// the quiet defaults (or not at all for a sprite without its image), and a
// drawn frame shows whatever whole triangles are left.
TEST_F(DrawnLevelFixture, MalformedDrawnNodesLoadQuietlyAndDraw) {
    std::filesystem::create_directories("Spritesheets");
    engine::testing::writeSolidPng("Spritesheets/sheet.png", 8, 8, engine::Color4B(255, 255, 255, 255));
    // The sheet's text is broken in two ways: the closing tags are missing, and the frames are an
    // array of strings where a dictionary belongs. The image next to it is valid, so the sprite in
    // the last case fails because of its sheet, not its picture.
    writeFile("Spritesheets/sheet.plist", "<plist><dict><key>frames</key><array><string>x</string>");
    const struct {
        const char* name;
        std::string dictionary;
    } cases[] = {
        {"shape with text lists",
         nodeDict("LevelTexturedShape", entry("name", "a") + entry("triangles", "{1,2}") + entry("points", "3") +
                                            entry("tileScale", "x") + entry("alpha", "many"))},
        {"shape with loose triangle corners",
         nodeDict("LevelTexturedShape", entry("name", "b") + entry("size", "{20,20}") +
                                            "<key>triangles</key><array><string>corner</string><dict/><dict>" +
                                            entry("point", "{5,5}") + "</dict><dict/></array>" +
                                            "<key>points</key><array><string>p</string><dict/></array>")},
        {"tiled shape whose texture is missing",
         nodeDict("LevelTexturedShape", entry("name", "c") + entry("relativeImagePath", "res-hd") +
                                            entry("tileTexture", "true") + "<key>triangles</key><array>" +
                                            "<dict/><dict/><dict/></array>")},
        {"bezier with text points",
         nodeDict("LevelBezier", entry("name", "d") + "<key>points</key><array><string>p</string><dict>" +
                                     entry("mainPt", "{1,1}") + "</dict><array/></array>" + entry("closed", "yes"))},
        {"water with text sizes",
         nodeDict("LevelWaves", entry("name", "e") + entry("width", "wide") + entry("height", "{1,2}") +
                                    entry("numLines", "lines") + entry("turbulence", "true"))},
        {"water of zero width",
         nodeDict("LevelWaves", entry("name", "f") + entry("numLines", "3") + entry("turbulence", "true") +
                                    entry("turbulenceL", "0"))},
        {"sprite of a broken sheet",
         nodeDict("LevelSprite", entry("name", "g") + entry("imageFileName", "sheet.png") +
                                     entry("relativeImagePath", "Levels/") + entry("spriteName", "x"))},
    };
    // Joined in table order into the children of one level; the single-letter names inside the
    // dictionaries are what the lookups below use.
    std::string children;
    for (const auto& c : cases) children += c.dictionary;
    LevelScene* scene = loadLevel(children);
    ASSERT_NE(scene, nullptr) << printed;
    auto* protocol = static_cast<LevelNodeProtocol*>(scene);
    // The cast gives null both for a missing node and for one of another type, so the assertion
    // after it covers either failure.
    auto* loose = dynamic_cast<LevelShape*>(protocol->getChildNodeWithName("b"));
    ASSERT_NE(loose, nullptr);
    // The list has four elements, one of them a string and two of them dictionaries without a
    // point. Only a multiple of three is kept, so three points remain.
    EXPECT_EQ(loose->trianglePoints().size(), 3u) << "one whole triangle of four corners";
    // Of the two outline elements, a string and an empty dictionary, just one yields a point.
    EXPECT_EQ(loose->outlinePoints().size(), 1u);
    auto* path = dynamic_cast<LevelBezier*>(protocol->getChildNodeWithName("d"));
    ASSERT_NE(path, nullptr);
    // The elements are a string, a dictionary with only a main point, and an array, so there is
    // nothing from which to build a curve.
    EXPECT_TRUE(path->linePoints().empty()) << "no piece has two control points";
    auto* water = dynamic_cast<LevelWater*>(protocol->getChildNodeWithName("e"));
    ASSERT_NE(water, nullptr);
    // Text in place of a number must still leave a usable line count, and the result is the
    // class's minimum.
    EXPECT_EQ(water->getNumberOfLines(), LevelWater::kMinimumLines);
    // A sprite whose frame cannot be found is not made at all, unlike the shapes and water, which
    // exist with defaults.
    EXPECT_EQ(protocol->getChildNodeWithName("g"), nullptr);

    // Drawing more than once also covers frames that start from whatever state the previous one
    // left behind.
    for (int frame = 0; frame < 3; ++frame) drawFrame(scene);
    EXPECT_EQ(logged.find("OpenGL error"), std::string::npos) << logged;
}

} // namespace
} // namespace level::testing
