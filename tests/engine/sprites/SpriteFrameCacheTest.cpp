/*
 * Writes sprite sheets as property lists, loads them through the shared SpriteFrameCache and
 * checks the frames that come out. The helpers frameEntry and sheet build the XML text, and SetUp
 * paints one texture that holds a picture both upright and turned. Some tests compare the parsed
 * geometry or stored data, others draw the frames or count what stays in the cache. Sheets are
 * written before they are loaded by name, while two tests hand over the text and the texture
 * directly.
 */
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include "tests/engine/render/GLTestFixture.h"

#include <fstream>

namespace engine::testing {
namespace {

constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);

Color4B quadrantColor(int x, int y) {
    if (y < 8) return x < 8 ? RED : GREEN;
    return x < 8 ? BLUE : WHITE;
}

// Name and body go in as raw XML without escaping, so callers must pass text that is already well
// formed.
std::string frameEntry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

std::string sheet(const std::string& frames, int format, const std::string& textureFile) {
    std::string metadata = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
    // An empty name leaves the key out altogether, which makes the cache derive the texture from
    // the sheet's own file name.
    if (!textureFile.empty()) metadata += "<key>textureFileName</key><string>" + textureFile + "</string>";
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
           "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

class SpriteFrameCacheTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) return;
        // Left half: the quadrant image; right half: the same turned 90 degrees
        // clockwise, as sheet packers store rotated frames.
        writePng("sheet.png", 32, 16, [](int x, int y) {
            if (x < 16) return quadrantColor(x, y);
            const int sx = x - 16, sy = y;
            // A clockwise turn sends the source pixel (sy, 15 - sx) to (sx, sy). The turned top
            // left (0, 0) takes source (0, 15), which is blue, and the turned top right (15, 0)
            // takes source (0, 0), which is red.
            return quadrantColor(sy, 15 - sx);
        });
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    void writeSheet(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

    SpriteFrameCache* cache() const { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, ReadsEveryFormat) {
    struct Case {
        const char* name;
        int format;
        std::string frame;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // Formats 0, 1 and 3 describe the same frame with different keys, so the same rect, offset and
    // size must come out. Format 0 also stores the original height as -16 and must give 16. Format
    // 2 is the case with the rotated flag set.
    const Case cases[] = {
        {"format 0", 0,
         "<key>x</key><real>2</real><key>y</key><real>3</real><key>width</key><real>10</real>"
         "<key>height</key><real>12</real><key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><real>14</real><key>originalHeight</key><real>-16</real>",
         Rect(2, 3, 10, 12), false, Vec2(1, -1), Size(14, 16)},
        {"format 1", 1,
         "<key>frame</key><string>{{2,3},{10,12}}</string><key>offset</key><string>{1,-1}</string>"
         "<key>sourceSize</key><string>{14,16}</string>",
         Rect(2, 3, 10, 12), false, Vec2(1, -1), Size(14, 16)},
        {"format 2 rotated", 2,
         "<key>frame</key><string>{{16,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
         "<key>rotated</key><true/><key>sourceSize</key><string>{16,16}</string>"
         "<key>sourceColorRect</key><string>{{0,0},{16,16}}</string>",
         Rect(16, 0, 16, 16), true, Vec2(), Size(16, 16)},
        {"format 3", 3,
         "<key>textureRect</key><string>{{2,3},{10,12}}</string><key>spriteOffset</key><string>{1,-1}</string>"
         "<key>spriteSize</key><string>{10,12}</string><key>spriteSourceSize</key><string>{14,16}</string>"
         "<key>textureRotated</key><false/><key>aliases</key><array><string>alias.png</string></array>",
         Rect(2, 3, 10, 12), false, Vec2(1, -1), Size(14, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the name f.png, so a frame left from the case before could otherwise
        // answer for a sheet that failed to load.
        cache()->removeSpriteFrames();
        const std::string file = "format" + std::to_string(c.format) + ".plist";
        writeSheet(file, sheet(frameEntry("f.png", c.frame), c.format, "sheet.png"));
        cache()->addSpriteFramesWithFile(file);
        SpriteFrame* frame = cache()->getSpriteFrameByName("f.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        // The same texture object has to come from the texture cache, under the name given in the
        // sheet's metadata.
        EXPECT_EQ(frame->getTexture(), TextureCache::getInstance()->getTextureForKey("sheet.png"));
    }
    // Format 3 is the last case and the cache is not cleared after it, so its alias is still there
    // to be found.
    EXPECT_NE(cache()->getSpriteFrameByName("alias.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RotatedFrameDrawsUpright) {
    writeSheet("sheet.plist",
               sheet(frameEntry("plain.png", "<key>frame</key><string>{{0,0},{16,16}}</string>"
                                             "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                                             "<key>sourceSize</key><string>{16,16}</string>") +
                         frameEntry("turned.png", "<key>frame</key><string>{{16,0},{16,16}}</string>"
                                                  "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                                                  "<key>sourceSize</key><string>{16,16}</string>"),
                     2, ""));
    // Without a texture name, the sheet's own name with .png.
    cache()->addSpriteFramesWithFile("sheet.plist");
    RefPtr<Node> root = Node::create();
    Sprite* plain = Sprite::createWithSpriteFrameName("plain.png");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(turned, nullptr);
    // The size is that of the upright picture, as if the frame had not been turned in the sheet.
    EXPECT_EQ(turned->getContentSize(), Size(16, 16));
    plain->setPosition(64, 128);
    // At scale 4 the two sprites cover x 32 to 96 and 160 to 224. Probes 16 pixels from each
    // centre hit the middle of the quadrants, and both sprites must show the same four colours
    // although their pixels are stored differently.
    turned->setPosition(192, 128);
    for (Sprite* s : {plain, turned}) {
        s->setScale(4.0f);
        root->addChild(s);
    }
    drawFrame(root);
    saveFrame("sheet-frames.png");
    for (int centre : {64, 192}) {
        SCOPED_TRACE(centre);
        EXPECT_TRUE(colorNear(pixel(centre - 16, 144), RED)) << pixel(centre - 16, 144);
        EXPECT_TRUE(colorNear(pixel(centre + 16, 144), GREEN)) << pixel(centre + 16, 144);
        EXPECT_TRUE(colorNear(pixel(centre - 16, 112), BLUE)) << pixel(centre - 16, 112);
        EXPECT_TRUE(colorNear(pixel(centre + 16, 112), WHITE)) << pixel(centre + 16, 112);
    }
    // Both frames come from one texture, so the two sprites fit into a single batch.
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameKeepsItsPlaceInTheOriginalSize) {
    writeSheet("trim.plist", sheet(frameEntry("trim.png", "<key>frame</key><string>{{0,0},{16,16}}</string>"
                                                          "<key>offset</key><string>{4,0}</string>"
                                                          "<key>sourceSize</key><string>{32,16}</string>"),
                                   1, "sheet.png"));
    cache()->addSpriteFramesWithFile("trim.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is the source size of 32x16, not the 16x16 cut from the texture, so layout
    // around the sprite does not depend on trimming.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    // Centred in 32 would start at 8; the offset moves it 4 to the right, a flip 4 to the left.
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 12.0f);
    sprite->setFlippedX(true);
    // Unflipped, the 16-pixel picture leaves 12 pixels on the left and 4 on the right of 32. The
    // flip swaps the two gaps, and the content size stays as it was.
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 4.0f);
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothing) {
    // This frame is well formed; what fails is the texture, and a frame without one must not enter
    // the cache.
    writeSheet("orphan.plist", sheet(frameEntry("orphan.png", "<key>frame</key><string>{{0,0},{4,4}}</string>"), 2,
                                     "missing-texture.png"));
    // The XML breaks off inside an entry, so the document cannot be parsed.
    writeSheet("garbage.plist", "<plist><dict><key>frames</key><dict><key>x</key>");
    // The rect string holds no numbers, so the frame has no size to draw.
    writeSheet("sizeless.plist", sheet(frameEntry("sizeless.png", "<key>frame</key><string>{}</string>"), 2,
                                       "sheet.png"));
    // Numbers that are not numbers: a frame of them would reach the GL as NaN.
    writeSheet("not-numbers.plist",
               sheet(frameEntry("nan.png", "<key>x</key><real>0</real><key>y</key><real>0</real>"
                                           "<key>width</key><real>nan</real><key>height</key><real>4</real>") +
                         frameEntry("inf.png", "<key>x</key><real>0</real><key>y</key><real>0</real>"
                                               "<key>width</key><real>inf</real><key>height</key><real>4</real>") +
                         frameEntry("lost.png", "<key>x</key><real>nan</real><key>y</key><real>0</real>"
                                                "<key>width</key><real>4</real><key>height</key><real>4</real>"),
                     0, "sheet.png"));
    cache()->addSpriteFramesWithFile("orphan.plist");
    cache()->addSpriteFramesWithFile("garbage.plist");
    cache()->addSpriteFramesWithFile("sizeless.plist");
    cache()->addSpriteFramesWithFile("not-numbers.plist");
    // No sheet of this name was written, so this covers a file that does not exist.
    cache()->addSpriteFramesWithFile("absent.plist");
    // One count after all five loads shows that no bad sheet left even a partial entry.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache()->getSpriteFrameByName("orphan.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovalBySheetAndByUse) {
    writeSheet("a.plist", sheet(frameEntry("a1.png", "<key>frame</key><string>{{0,0},{4,4}}</string>") +
                                    frameEntry("a2.png", "<key>frame</key><string>{{4,0},{4,4}}</string>"),
                                2, "sheet.png"));
    writeSheet("b.plist", sheet(frameEntry("b1.png", "<key>frame</key><string>{{0,4},{4,4}}</string>"), 2,
                                "sheet.png"));
    cache()->addSpriteFramesWithFile("a.plist");
    cache()->addSpriteFramesWithFile("b.plist");
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("a.plist"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    // Removing by file takes a1 and a2 and leaves b1, although both sheets share one texture. The
    // sheet also stops counting as loaded, so the later call can load it again.
    cache()->removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("a.plist"));

    // This reference is what marks b1 as in use when the unused frames are removed.
    RefPtr<SpriteFrame> held = cache()->getSpriteFrameByName("b1.png");
    cache()->addSpriteFramesWithFile("a.plist");
    // Frames just loaded can still be held by the autorelease pool, and they would then seem to be
    // in use. Draining it first leaves a1 and a2 with the cache alone, so the next call removes
    // them and 1 of 3 frames remains.
    AutoreleasePool::current().drain();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache()->getSpriteFrameByName("b1.png"), held.get());
}


TEST_F(SpriteFrameCacheTest, FramesKeepWhatTheSheetStoredBesideTheirGeometry) {
    // The cache has no use of its own for this nested entry; it must come back unchanged from the
    // frame's sheet data.
    const std::string body = "<key>body</key><dict><key>fixtures</key><array><string>circle</string></array></dict>";
    const std::string content =
        sheet(frameEntry("plain.png", "<key>frame</key><string>{{0,0},{4,4}}</string>") +
                  frameEntry("bodied.png", "<key>frame</key><string>{{4,0},{4,4}}</string>" + body),
              2, "");
    // Content passed as a string brings no file name to derive a texture from, so the caller loads
    // the texture and hands it over.
    Texture2D* texture = TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);

    const std::vector<std::string> added = cache()->addSpriteFramesWithFileContent(content, texture);
    // The names come back in alphabetical order, not in the sheet's order, where plain.png stands
    // first.
    EXPECT_EQ(added, (std::vector<std::string>{"bodied.png", "plain.png"}));
    // Without a texture no frame is made, so the list of added names is empty.
    EXPECT_TRUE(cache()->addSpriteFramesWithFileContent(content, nullptr).empty());

    EXPECT_TRUE(cache()->hasSpriteFrame("bodied.png"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache()->hasSpriteFrame("absent.png"));
    // The leading colons are needed because inside engine::testing a bare testing would mean this
    // namespace, not the one of GoogleTest.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "asking is quiet";
    SpriteFrame* bodied = cache()->getSpriteFrameByName("bodied.png");
    ASSERT_NE(bodied, nullptr);
    const ValueMap& data = bodied->getSheetData();
    // An assertion guards the lookups below, which expect the key to be there.
    ASSERT_EQ(data.count("body"), 1u);
    EXPECT_EQ(data.at("body").asValueMap().at("fixtures").asValueVector().at(0).asString(), "circle");
    // The geometry keys stay in the data too, as the raw strings of the sheet, beside the parsed
    // rect.
    EXPECT_EQ(data.at("frame").asString(), "{{4,0},{4,4}}");
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png")->getSheetData().count("body"), 0u);

    RefPtr<SpriteFrame> copy = bodied->clone();
    EXPECT_EQ(copy->getSheetData().count("body"), 1u);
    // A frame made directly from a texture has no sheet behind it, so its data is empty.
    EXPECT_TRUE(SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2))->getSheetData().empty());
}

TEST_F(SpriteFrameCacheTest, AliasesShareTheFrameAndItsData) {
    // Format 3 lists further names for a frame under aliases; the extra note key shows whether the
    // data can be reached through such a name.
    const std::string content = sheet(frameEntry("first.png", "<key>textureRect</key><string>{{0,0},{4,4}}</string>"
                                                              "<key>spriteSize</key><string>{4,4}</string>"
                                                              "<key>aliases</key><array><string>second.png</string>"
                                                              "</array><key>note</key><string>kept</string>"),
                                      3, "");
    const std::vector<std::string> added =
        cache()->addSpriteFramesWithFileContent(content, TextureCache::getInstance()->addImage("sheet.png"));
    // The alias counts as an added name of its own, so a caller that goes through the list meets
    // the same frame twice.
    EXPECT_EQ(added, (std::vector<std::string>{"first.png", "second.png"}));
    // The pointers are equal: both names lead to one object, not to a copy, so a change made
    // through one name shows through the other.
    EXPECT_EQ(cache()->getSpriteFrameByName("second.png"), cache()->getSpriteFrameByName("first.png"));
    EXPECT_EQ(cache()->getSpriteFrameByName("second.png")->getSheetData().at("note").asString(), "kept");
}

} // namespace
} // namespace engine::testing
