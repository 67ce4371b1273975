/*
 * Draws labels into a small frame and reads the pixels back to check that measured sizes, glyph
 * positions and colours agree with what appears. The fixture turns a frame into the bounding box
 * of its ink, which the drawing tests compare with the label's content size. Other tests need only
 * measurements: line stacking, wrapping, shrinking a system font, and refusal of bad fonts or
 * images. Two further groups test the font face and the mapping of platform font names without any
 * fixture. The atlas cache is shared between tests and is purged after each label test.
 */
#include "engine/labels/FontAtlas.h"
#include "engine/labels/FontFace.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/SystemFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GLTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace engine::testing {
namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Columns and rows of the frame that hold any ink above the background.
struct Extent {
    // The box starts inside out, so the first inked pixel sets all four edges through min and max.
    // A frame without ink leaves left at 1 << 20 and gives a width of -1048576, which fails the
    // checks made here.
    int left = kInvalid, right = -1, bottom = kInvalid, top = -1;
    static constexpr int kInvalid = 1 << 20;
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

class LabelTest : public GLTestFixture {
protected:
    // The atlases are let go before the base fixture tears down, while what it set up for drawing
    // still exists.
    void TearDown() override {
        FontAtlas::purgeCache();
        GLTestFixture::TearDown();
    }

    Extent inkExtent() const {
        Extent e;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                Color4B c = pixel(x, y);
                // The channels are summed so that text of one pure colour counts too: red at 96 is
                // ink, while a faint smoothed edge at 95 is taken as background.
                if (c.r + c.g + c.b < 96) continue;
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.bottom = std::min(e.bottom, y);
                e.top = std::max(e.top, y);
            }
        }
        return e;
    }

    Node* root() {
        Node* node = Node::create();
        return node;
    }
};

TEST_F(LabelTest, TrueTypeMeasuredWidthMatchesDrawnExtent) {
    Label* label = Label::createWithTTF("Submarine", kSans, 32);
    ASSERT_NE(label, nullptr);
    // A zero anchor puts the lower left corner of the label at its position, so the ink can be
    // compared directly with x = 20 and y = 100.
    label->setAnchorPoint(Vec2());
    label->setPosition(20, 100);
    label->setTextColor(Color4B(255, 0, 0, 255));
    Node* scene = root();
    scene->addChild(label);
    drawFrame(scene);
    saveFrame("ttf_label.png");

    Extent ink = inkExtent();
    Size size = label->getContentSize();
    ASSERT_GT(size.width, 100.0f);
    // Side bearings put the ink a pixel or two inside the advance box.
    EXPECT_NEAR(ink.width(), size.width, 4.0f);
    EXPECT_NEAR(ink.left, 20, 3);
    EXPECT_GE(ink.bottom, 100);
    EXPECT_LE(ink.top, 100 + static_cast<int>(size.height));
    // A fixed column may fall into a gap between letters or onto a smoothed edge, so the whole
    // middle row is searched for its reddest pixel, which should come from the inside of a stroke.
    Color4B mid = pixel(ink.left + 2, (ink.bottom + ink.top) / 2);
    for (int x = ink.left; x <= ink.right; ++x) {
        Color4B c = pixel(x, (ink.bottom + ink.top) / 2);
        if (c.r > mid.r) mid = c;
    }
    EXPECT_GT(mid.r, 200);
    EXPECT_LT(mid.g, 40);
}

TEST_F(LabelTest, LinesStackAndWrapWithinTheGivenWidth) {
    Label* one = Label::createWithTTF("Air", kSans, 20);
    Label* two = Label::createWithTTF("Air\nAir", kSans, 20);
    Label* wrapped = Label::createWithTTF("Air tank low", kSans, 20, Size(60, 0), TextHAlignment::CENTER);
    ASSERT_TRUE(one && two && wrapped);
    EXPECT_EQ(two->getStringNumLines(), 2);
    // Two equal lines must double the height and leave the width alone, since the width is that of
    // the widest line.
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * one->getContentSize().height);
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);
    // A height of 0 leaves the number of lines open, while the width of 60 becomes the content
    // width even if the wrapped lines are narrower.
    EXPECT_GE(wrapped->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 60.0f);

    float before = one->getContentSize().width;
    one->setString("Air Air");
    EXPECT_GT(one->getContentSize().width, before);
}

TEST_F(LabelTest, LoweringTheFontSizeFitsATextToABackdrop) {
    Label* label = Label::createWithSystemFont("Low battery, surface now", "Arial-BoldMT", 40);
    ASSERT_NE(label, nullptr);
    float previous = label->getContentSize().width;
    // Each step is compared with the one before it, so a smaller size that came out wider stops
    // the test at that step.
    while (label->getContentSize().width > 150.0f) {
        label->setSystemFontSize(label->getSystemFontSize() - 1);
        ASSERT_LE(label->getContentSize().width, previous);
        previous = label->getContentSize().width;
    }
    EXPECT_LE(label->getContentSize().width, 150.0f);
    EXPECT_GT(label->getSystemFontSize(), 5.0f);
}

TEST_F(LabelTest, LabelsOfOneFontDrawInOneBatch) {
    // The three labels share face and size and so can draw from the same atlas, which is what lets
    // them join one batch. The ink check shows that this batch really drew something.
    Node* scene = root();
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::createWithTTF("Depth " + std::to_string(i), kSans, 18);
        ASSERT_NE(label, nullptr);
        label->setPosition(80, 40 + 60 * i);
        scene->addChild(label);
    }
    drawFrame(scene);
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_GT(inkExtent().width(), 40);
}

TEST_F(LabelTest, AtlasLabelTakesCellsInCharacterOrder) {
    // Five cells of 8 x 12 per row, three rows: cell i is coloured by its index.
    auto cellColor = [](int i) { return Color4B(uint8_t(20 + i * 15), uint8_t(240 - i * 15), 128, 255); };
    // The cell index counts along the rows: pixel (17, 13) lies in row 1 and column 2, which makes
    // it cell 1 * 5 + 2 = 7.
    std::string map = writePng("digits.png", 40, 36, [&](int x, int y) { return cellColor((y / 12) * 5 + x / 8); });
    LabelAtlas* label = LabelAtlas::create("0719", map, 8, 12, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(4 * 8, 12));
    label->setAnchorPoint(Vec2());
    label->setPosition(100, 100);
    // Without smoothing, a sampled pixel takes its colour from a single cell and is not mixed with
    // the neighbouring one.
    label->getTexture()->setAliasTexParameters();
    Node* scene = root();
    scene->addChild(label);
    drawFrame(scene);
    saveFrame("atlas_label.png");

    const int cells[] = {0, 7, 1, 9};
    // Samples the middle of each 8 x 12 character: the third one, i = 2, is read at x = 100 + 16 +
    // 4 = 120 and must show cell 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_PRED3(colorNear, pixel(100 + 8 * i + 4, 106), cellColor(cells[i]), 3) << "character " << i;
    }
    // Two pixels past the end of the four characters, at x = 134, the background must still be
    // black.
    EXPECT_PRED3(colorNear, pixel(100 + 32 + 2, 106), Color4B(0, 0, 0, 255), 3);

    label->setString(":0");  // ":" follows "9": cell 10, the first of the third row
    EXPECT_EQ(label->getContentSize().width, 16.0f);
    drawFrame(scene);
    EXPECT_PRED3(colorNear, pixel(104, 106), cellColor(10), 3);
}

// A copy of the sans face whose horizontal header holds the ascender,
// descender and line gap given, as a broken file may.
std::string writeSansWithLineMetrics(const std::string& path, int16_t ascender, int16_t descender, int16_t lineGap) {
    std::ifstream in(kSans, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Font files store numbers with the high byte first whatever the machine, so values are put
    // together byte by byte. The cast to uint8_t keeps a byte above 127 from turning negative
    // where char is signed.
    const auto u16 = [&bytes](std::size_t at) { return std::size_t(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]); };
    const auto u32 = [&u16](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    const auto put = [&bytes](std::size_t at, int16_t value) {
        bytes[at] = char(uint16_t(value) >> 8);
        bytes[at + 1] = char(uint16_t(value) & 0xff);
    };
    // The count of tables stands at byte 4, and the 16-byte table records follow the 12-byte file
    // header. A record begins with the table's tag and holds the table's position in the file at
    // byte 8.
    for (std::size_t table = 0; table < u16(4); ++table) {
        const std::size_t record = 12 + 16 * table;
        if (bytes.compare(record, 4, "hhea") != 0) continue;
        const std::size_t header = u32(record + 8);
        put(header + 4, ascender);
        put(header + 6, descender);
        put(header + 8, lineGap);
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the caller opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST_F(LabelTest, BadInputGivesNull) {
    std::string map = writeSolidPng("map.png", 16, 16, Color4B(255, 255, 255, 255));
    // FreeType sums these to the distance between lines: -32768 units.
    std::string noLineHeight = writeSansWithLineMetrics("no-line-height.ttf", 1900, 1900, -32768);
    EXPECT_EQ(Label::createWithTTF("x", "Fonts/Absent.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", map, 20), nullptr);  // not a font
    EXPECT_EQ(Label::createWithTTF("x", kSans, 0), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", noLineHeight, 20), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "absent.png", 8, 8, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", map, 0, 8, '0'), nullptr);

    // A refused configuration must change nothing: after both failures the label still has its old
    // size and font path, so a caller can go on using it.
    Label* label = Label::createWithTTF("kept", kSans, 20);
    ASSERT_NE(label, nullptr);
    Size size = label->getContentSize();
    EXPECT_FALSE(label->setTTFConfig(TTFConfig("Fonts/Absent.ttf", 30)));
    EXPECT_FALSE(label->setTTFConfig(TTFConfig(noLineHeight, 30)));
    EXPECT_EQ(label->getContentSize(), size);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, kSans);
}

TEST(FontFaceTest, AGlyphLargerThanAskedIsNotDrawnButKeepsItsAdvance) {
    const std::shared_ptr<FontFace> face = FontFace::open(kSans, 40);
    ASSERT_NE(face, nullptr);
    const GlyphBitmap drawn = face->rasterize(U'A', 100, 100);
    ASSERT_GT(drawn.width, 10);
    ASSERT_GT(drawn.height, 10);
    EXPECT_EQ(drawn.coverage.size(), std::size_t(drawn.width) * drawn.height);

    // Each pair misses one limit by a single pixel and leaves the other generous, so width and
    // height are shown to be checked independently.
    for (const auto& [maxWidth, maxHeight] : {std::pair{drawn.width - 1, 100}, std::pair{100, drawn.height - 1}}) {
        const GlyphBitmap refused = face->rasterize(U'A', maxWidth, maxHeight);
        EXPECT_EQ(refused.width, 0);
        EXPECT_EQ(refused.height, 0);
        EXPECT_TRUE(refused.coverage.empty());
        // The advance survives the refusal, so the characters after an undrawn glyph keep their
        // places.
        EXPECT_EQ(refused.advance, drawn.advance);
    }
}

TEST(SystemFontTest, MapsPlatformNamesToDebianFaces) {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    // The family name makes no difference here, as Arial, Helvetica and Georgia all lead to DejaVu
    // Sans. Only the bold and italic parts of the name choose the face, and an empty name gives
    // the regular one.
    EXPECT_EQ(systemFontPath("Arial"), dir + "DejaVuSans.ttf");
    EXPECT_EQ(systemFontPath(""), dir + "DejaVuSans.ttf");
    EXPECT_EQ(systemFontPath("Helvetica-Bold"), dir + "DejaVuSans-Bold.ttf");
    EXPECT_EQ(systemFontPath("Arial-BoldItalicMT"), dir + "DejaVuSans-BoldOblique.ttf");
    EXPECT_EQ(systemFontPath("Georgia-Italic"), dir + "DejaVuSans-Oblique.ttf");
}

} // namespace
} // namespace engine::testing
