/*
 * Checks how sprites are made from level data, from a sheet frame name or from an image file, and
 * how they appear once drawn. SetUp writes a small striped sheet and its plist before each test,
 * and several tests rewrite the plist afterwards to see whether it is parsed again. Frame sizes
 * serve as the evidence: a sprite's content size tells which version of the sheet it came from.
 * Level data shares one parse per scene, while creation by name reads the sheet afresh. Failed
 * creation must return null and leave the parent unchanged.
 */
#include "level/LevelSprite.h"

#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/level/drawn/DrawnLevelFixture.h"

namespace level::testing {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;
using engine::testing::colorNear;

constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);

// A frame of a format-2 sheet, with the editor's body when one is given.
std::string frame(const std::string& name, const std::string& rect, const std::string& body = "") {
    return "<key>" + name + "</key><dict>" + entry("frame", rect) + body + "</dict>";
}

// The metadata marks the sheet as format 2, in which each frame's rectangle is one text value, as
// frame() writes it.
std::string sheet(const std::string& frames) {
    return plist("<key>frames</key><dict>" + frames +
                 "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>");
}

// Must stay above kSheet: both are built at start-up in the order they are defined in this file,
// and kSheet copies this text.
const std::string kBody = "<key>body</key><dict><key>shapes</key><array><dict>" + entry("name", "hull") +
                          "</dict></array></dict>";

// A 32 by 16 sheet: a red, a green (with an editor body) and a blue frame
// of 8 by 16, then white.
const std::string kSheet = sheet(frame("red.png", "{{0,0},{8,16}}") + frame("green.png", "{{8,0},{8,16}}", kBody) +
                                 frame("blue.png", "{{16,0},{8,16}}"));

// The folder contains Levels, so the image resolves to Spritesheets/sheet.png, where SetUp puts
// it. The extra text goes into the same dictionary and can carry a scale, a rotation or children.
std::string spriteNode(const std::string& name, const std::string& frameName, const std::string& position,
                       const std::string& extra = "") {
    return nodeDict("LevelSprite", entry("name", name) + entry("imageFileName", "sheet.png") +
                                   entry("relativeImagePath", "/Users/me/project/Levels/") +
                                   entry("spriteName", frameName) + entry("generalPosition", position) + extra);
}

class LevelSpriteTest : public DrawnLevelFixture {
protected:
    void SetUp() override {
        DrawnLevelFixture::SetUp();
        // The skip in the base SetUp does not stop this function, so it has to return here before
        // writing files.
        if (IsSkipped()) return;
        writeSheetImage("Spritesheets/sheet.png");
        writeFile("Spritesheets/sheet.plist", kSheet);
    }

    static void writeSheetImage(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        engine::testing::writePng(path, 32, 16, [](int x, int) {
            // The 8-pixel strips match the frame rectangles in kSheet, so a sprite showing the
            // wrong frame also shows the wrong colour. Columns 24 to 31 are white and belong to no
            // frame.
            return x < 8 ? RED : x < 16 ? GREEN : x < 24 ? BLUE : WHITE;
        });
    }

    // Gives null for an unknown name as well as for a node that is not a sprite.
    static LevelSprite* spriteNamed(LevelScene* scene, const std::string& name) {
        return dynamic_cast<LevelSprite*>(
            static_cast<LevelNodeProtocol*>(scene)->getChildNodeWithName(name));
    }
};

TEST_F(LevelSpriteTest, ALoadedLevelShowsItsSpritesInPlace) {
    LevelScene* scene = loadLevel(spriteNode("left", "red.png", "{0.25,0.25}") +
                                  spriteNode("middle", "green.png", "{0.5,0.5}", entry("scale", "{2,2}")) +
                                  spriteNode("right", "blue.png", "{0.75,0.75}", entry("rotation", "90")));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(printed, "");
    LevelSprite* left = spriteNamed(scene, "left");
    ASSERT_NE(left, nullptr);
    // A quarter of 256 is 64. The vertical share is measured from the top, so y is 256 - 64 = 192.
    EXPECT_EQ(left->getPosition(), Vec2(64, 192));
    EXPECT_EQ(left->getImageFilePath(), "Spritesheets/sheet.png");
    EXPECT_EQ(left->getSpriteFrameName(), "red.png");
    EXPECT_TRUE(left->isSprite());

    drawFrame(scene);
    saveFrame("level_sprites.png");
    // Each sprite is 8 by 16 around its position; the middle one twice that,
    // the right one turned a quarter clockwise (16 wide, 8 high).
    EXPECT_TRUE(colorNear(pixel(64, 192), RED)) << pixel(64, 192);
    // The sprite covers x 60 to 68 and y 184 to 200, so this pixel is just inside a corner and x =
    // 69 is just outside.
    EXPECT_TRUE(colorNear(pixel(61, 185), RED));
    EXPECT_TRUE(colorNear(pixel(69, 192), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(128, 128), GREEN));
    // Doubled to 16 by 32 around (128, 128), the sprite covers x 120 to 136 and y 112 to 144. This
    // pixel and the next would miss it at its original size.
    EXPECT_TRUE(colorNear(pixel(121, 128), GREEN)) << "scaled to 16 wide";
    EXPECT_TRUE(colorNear(pixel(128, 113), GREEN)) << "scaled to 32 high";
    EXPECT_TRUE(colorNear(pixel(192, 64), BLUE));
    EXPECT_TRUE(colorNear(pixel(199, 64), BLUE)) << "turned to 16 wide";
    // After the quarter turn the sprite covers x 184 to 200 but only y 60 to 68, so y = 70 is
    // background; unturned, it would have been blue there.
    EXPECT_TRUE(colorNear(pixel(192, 70), Color4B(0, 0, 0, 255))) << "turned to 8 high";
}

TEST_F(LevelSpriteTest, ASheetIsParsedOncePerSceneForSpritesFromLevelData) {
    LevelScene* scene = loadLevel(spriteNode("first", "red.png", "{0.5,0.5}"));
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->hasEditorBodyInfoForImageFilePath("Spritesheets/sheet.png"));
    // Bodies are looked up by frame name together with image path. The level uses only red.png,
    // yet the body of green.png is already there, while red.png, which has none in the sheet,
    // gives null.
    const engine::Value* body = scene->getEditorBodyInfoForSpriteName("green.png", "Spritesheets/sheet.png");
    ASSERT_NE(body, nullptr) << "the whole sheet's bodies are cached with the first sprite";
    EXPECT_EQ(body->asValueMap().at("shapes").asValueVector().at(0).asValueMap().at("name").asString(), "hull");
    EXPECT_EQ(scene->getEditorBodyInfoForSpriteName("red.png", "Spritesheets/sheet.png"), nullptr);

    // The sheet changes on disk: a sprite of the same scene still sees the
    // frames of the first parse.
    writeFile("Spritesheets/sheet.plist",
              sheet(frame("red.png", "{{0,0},{4,4}}") + frame("green.png", "{{8,0},{4,4}}")));
    engine::Node* world = scene->getGameWorldNode();
    // Added to the world of the scene that is already loaded, so it shares that scene's first
    // parse and is 8 by 16, not the 4 by 4 now on disk.
    auto* second = LevelSprite::nodeWithDictionary(
        dictionary("LevelSprite", entry("imageFileName", "sheet.png") + entry("relativeImagePath", "Levels/") +
                                      entry("spriteName", "green.png")),
        world);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getContentSize(), Size(8, 16));

    // A sprite made by name parses the sheet every time.
    auto* byName = LevelSprite::createWithSpriteName("green.png", "sheet.png", "Spritesheets", world);
    ASSERT_NE(byName, nullptr);
    // The new size also shows that a fresh parse replaces the frame of the same name known from
    // before.
    EXPECT_EQ(byName->getContentSize(), Size(4, 4));
    EXPECT_EQ(byName->getName(), "green.png");
    EXPECT_EQ(byName->getParent(), world);
    EXPECT_EQ(byName->getImageFilePath(), "Spritesheets/sheet.png");
    // A third size, 2 by 2, tells this parse apart from both earlier ones.
    writeFile("Spritesheets/sheet.plist", sheet(frame("green.png", "{{8,0},{2,2}}")));
    EXPECT_EQ(LevelSprite::createWithSpriteName("green.png", "sheet.png", "Spritesheets", world)->getContentSize(),
              Size(2, 2));
}

// The record of parsed sheets belongs to a scene, not to the process: the second level sees the 4
// by 4 frame although the first had already parsed the same file.
TEST_F(LevelSpriteTest, ANewSceneParsesTheSheetAgain) {
    ASSERT_NE(loadLevel(spriteNode("a", "red.png", "{0.5,0.5}")), nullptr);
    writeFile("Spritesheets/sheet.plist", sheet(frame("red.png", "{{0,0},{4,4}}")));
    LevelScene* scene = loadLevel(spriteNode("b", "red.png", "{0.5,0.5}"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(spriteNamed(scene, "b")->getContentSize(), Size(4, 4));
}

TEST_F(LevelSpriteTest, ImagesFollowTheFolderRulesAndKeepTheirOwnSize) {
    std::filesystem::create_directories("Images-hd");
    // The two boxes share a file name but differ in size and folder, so the content size tells
    // which file was loaded.
    engine::testing::writeSolidPng("Images-hd/box.png", 10, 6, WHITE);
    std::filesystem::create_directories("Art");
    engine::testing::writeSolidPng("Art/box.png", 4, 4, WHITE);
    LevelScene* scene = loadLevel(
        nodeDict("LevelSprite", entry("name", "suffixed") + entry("imageFileName", "box.png") +
                                entry("relativeImagePath", "Images") + entry("size", "{100,100}")) +
            nodeDict("LevelSprite", entry("name", "rooted") + entry("imageFileName", "box.png") +
                                    entry("relativeImagePath", "/Users/me/res-hd/Art/")) +
            nodeDict("LevelSprite", entry("name", "sheet") + entry("imageFileName", "sheet.png") +
                                    entry("relativeImagePath", "Levels/")),
        "-hd");
    // The level was loaded with the "-hd" suffix. It applies to the plain folder Images, but not
    // to the folder after a resource root or to Spritesheets.
    ASSERT_NE(scene, nullptr);
    LevelSprite* suffixed = spriteNamed(scene, "suffixed");
    ASSERT_NE(suffixed, nullptr);
    EXPECT_EQ(suffixed->getImageFilePath(), "Images-hd/box.png");
    EXPECT_EQ(suffixed->getContentSize(), Size(10, 6)) << "\"size\" never resizes a sprite";
    EXPECT_EQ(suffixed->getSpriteFrameName(), "");
    ASSERT_NE(spriteNamed(scene, "rooted"), nullptr);
    EXPECT_EQ(spriteNamed(scene, "rooted")->getImageFilePath(), "Art/box.png");
    ASSERT_NE(spriteNamed(scene, "sheet"), nullptr);
    // Without a frame name the sprite shows the whole 32 by 16 image, even though a plist lies
    // next to it.
    EXPECT_EQ(spriteNamed(scene, "sheet")->getContentSize(), Size(32, 16));

    auto* byFile = LevelSprite::createWithFile("box.png", "Images", scene->getGameWorldNode());
    ASSERT_NE(byFile, nullptr);
    // Only Images-hd was created, so finding the 10 by 6 box proves that the scene's suffix is
    // applied here too. Unlike sprites from level data, this one reports no image path.
    EXPECT_EQ(byFile->getContentSize(), Size(10, 6));
    EXPECT_EQ(byFile->getImageFilePath(), "");
}

TEST_F(LevelSpriteTest, MissingImagesAndFramesMakeNoSprite) {
    LevelScene* scene = loadLevel("");
    ASSERT_NE(scene, nullptr);
    engine::Node* world = scene->getGameWorldNode();
    // Counted before the failed attempts, so the comparison at the end shows that none of them
    // left a half-made child in the world.
    const std::size_t children = world->getChildrenCount();
    struct Case {
        const char* name;
        std::string body;
    };
    // The names purple.png and orange.png occur in no sheet written here, so a frame known from
    // another test cannot satisfy the lookup. The last case has neither an image nor a folder.
    const Case cases[] = {
        {"missing image", entry("imageFileName", "none.png") + entry("relativeImagePath", "Images")},
        {"missing frame", entry("imageFileName", "sheet.png") + entry("relativeImagePath", "Levels/") +
                              entry("spriteName", "purple.png")},
        {"missing sheet", entry("imageFileName", "nosheet.png") + entry("relativeImagePath", "Levels/") +
                              entry("spriteName", "orange.png")},
        {"nothing at all", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSprite::nodeWithDictionary(dictionary("LevelSprite", c.body), world), nullptr) << c.name;
    }
    EXPECT_EQ(LevelSprite::createWithSpriteName("purple.png", "sheet.png", "Spritesheets", world), nullptr);
    EXPECT_EQ(LevelSprite::createWithFile("none.png", "Images", world), nullptr);
    EXPECT_EQ(world->getChildrenCount(), children);
}

TEST_F(LevelSpriteTest, TheGamesFlagsStartFalse) {
    LevelScene* scene = loadLevel(spriteNode("s", "red.png", "{0.5,0.5}"));
    ASSERT_NE(scene, nullptr);
    LevelSprite* sprite = spriteNamed(scene, "s");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->wasTargeted());
    EXPECT_FALSE(sprite->wasMagnetized());
    sprite->setTarget(true);
    sprite->setMagnetize(true);
    EXPECT_TRUE(sprite->wasTargeted());
    EXPECT_TRUE(sprite->wasMagnetized());
}

// The child is nested in the parent's dictionary, yet the lookup by name from the scene still
// finds it. Its position of {0,0} must mean the middle of the parent, not its lower left corner.
TEST_F(LevelSpriteTest, ChildrenOfASpriteArePlacedFromItsCentre) {
    LevelScene* scene = loadLevel(spriteNode(
        "parent", "red.png", "{0.5,0.5}",
        "<key>children</key><array>" +
            nodeDict("LevelSprite", entry("name", "child") + entry("imageFileName", "sheet.png") +
                                    entry("relativeImagePath", "Levels/") + entry("spriteName", "blue.png") +
                                    entry("generalPosition", "{0,0}")) +
            "</array>"));
    ASSERT_NE(scene, nullptr);
    LevelSprite* child = spriteNamed(scene, "child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParent(), spriteNamed(scene, "parent"));
    // (0 + 8 / 2, 16 - 0 - 16 / 2) in the parent's 8 by 16 box.
    EXPECT_EQ(child->getPosition(), Vec2(4, 8));
}

} // namespace
} // namespace level::testing
