/*
 * Checks that lowering a label's font size until its text fits a width ends at the largest whole
 * step that fits, stops at a floor and leaves the label usable. The tests build a label from one
 * TrueType face, call fitLabelToWidth, and compare the returned size with the label's own
 * configuration and with fresh labels measured at nearby sizes. Font atlases sit in a cache that
 * outlives a single label, so the fixture purges it after each test; the check on atlas space
 * counts on atlases that no earlier test has filled.
 */
#include "engine/labels/LabelFit.h"
#include "engine/labels/FontAtlas.h"
#include "engine/labels/Label.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace engine::testing {
namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kLongText = "Complete the crashed ship to unlock this character";

class LabelFitTest : public EngineFixture {
protected:
    void TearDown() override {
        FontAtlas::purgeCache();
        EngineFixture::TearDown();
    }

    // Measures with a fresh label, so the result owes nothing to the fitting under test. NAN
    // compares false with everything, so a probe that could not be made fails the expectation
    // instead of passing as a width of 0.
    static float widthAt(const std::string& text, float size) {
        Label* probe = Label::createWithTTF(text, kSans, size);
        return probe ? probe->getContentSize().width : NAN;
    }
};

TEST_F(LabelFitTest, EndsAtTheLargestWholeSizeThatFits) {
    struct Case {
        const char* text;
        float size;
        float maxWidth;
    };
    const Case cases[] = {
        {"Buy", 18, 400}, // fits already
        {kLongText.c_str(), 18, 300},
        {kLongText.c_str(), 40, 265},
        {"lowOxygen", 40, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kSans, c.size);
        ASSERT_NE(label, nullptr);
        const float fitted = fitLabelToWidth(label, c.maxWidth);
        EXPECT_EQ(fitted, label->getTTFConfig().fontSize);
        EXPECT_LE(label->getContentSize().width, c.maxWidth);
        EXPECT_EQ(label->getContentSize().width, widthAt(c.text, fitted));
        // A lowered size has to be the first one that fits, so one point more must overflow. If
        // nothing was lowered there is no larger size to rule out, and the size must be the one
        // asked for.
        if (fitted < c.size) {
            EXPECT_GT(widthAt(c.text, fitted + 1.0f), c.maxWidth);
        } else {
            EXPECT_EQ(fitted, c.size);
        }
    }
}

// A width that no size reaches ends at the floor instead of running toward 0.
TEST_F(LabelFitTest, StopsAtTheFloorWhenNothingFits) {
    Label* huge = Label::createWithTTF(kLongText + kLongText + kLongText, kSans, 50);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(fitLabelToWidth(huge, 10.0f), MIN_FITTED_FONT_SIZE);
    EXPECT_GT(huge->getContentSize().width, 10.0f);

    // The third argument replaces the default floor: no text fits a width of 0, so 30 goes down to
    // 20 and stops there.
    Label* ownFloor = Label::createWithTTF(kLongText, kSans, 30);
    EXPECT_EQ(fitLabelToWidth(ownFloor, 0.0f, 20.0f), 20.0f);

    // Fixed dimensions keep the width whatever the size.
    Label* boxed = Label::createWithTTF("x", kSans, 30, Size(500, 0));
    EXPECT_EQ(fitLabelToWidth(boxed, 300.0f), MIN_FITTED_FONT_SIZE);

    Label* negative = Label::createWithTTF("x", kSans, 12);
    EXPECT_EQ(fitLabelToWidth(negative, -1.0f), MIN_FITTED_FONT_SIZE);
    Label* undefined = Label::createWithTTF(kLongText, kSans, 12);
    EXPECT_EQ(fitLabelToWidth(undefined, NAN), 12.0f);

    // Already below the floor: left alone, never raised.
    Label* tiny = Label::createWithTTF(kLongText, kSans, 6);
    EXPECT_EQ(fitLabelToWidth(tiny, 10.0f), 6.0f);

    EXPECT_EQ(fitLabelToWidth(nullptr, 100.0f), 0.0f);
}

TEST_F(LabelFitTest, ALoweredSizeIsKeptForLaterShorterTexts) {
    Label* label = Label::createWithTTF(kLongText, kSans, 28);
    const float fitted = fitLabelToWidth(label, 265.0f);
    ASSERT_LT(fitted, 28.0f);
    label->setString("locked");
    EXPECT_EQ(fitLabelToWidth(label, 265.0f), fitted);
    EXPECT_EQ(label->getTTFConfig().fontSize, fitted);
}

// A font that cannot be opened at the next size ends the fitting where it is.
TEST_F(LabelFitTest, AFontLostMidwayStopsTheFitting) {
    std::filesystem::copy_file(kSans, "Vanishing.ttf", std::filesystem::copy_options::overwrite_existing);
    // Size 30 is opened while the file exists. The file goes before the fitting starts, so the
    // very first step down fails and both size and text must stay.
    Label* label = Label::createWithTTF(kLongText, "Vanishing.ttf", 30);
    ASSERT_NE(label, nullptr);
    std::filesystem::remove("Vanishing.ttf");
    EXPECT_EQ(fitLabelToWidth(label, 100.0f), 30.0f);
    EXPECT_EQ(label->getString(), kLongText);
}

// Measuring at the trial sizes packs no glyphs: only the size the label ends
// with fills an atlas.
TEST_F(LabelFitTest, TrialSizesTakeNoAtlasSpace) {
    Label* label = Label::createWithTTF(kLongText, kSans, 30);
    // Ending below 29 makes 29 a size that was tried and rejected, not the final one. The size
    // just above the result is the last one rejected.
    const float fitted = fitLabelToWidth(label, 200.0f);
    ASSERT_LT(fitted, 29.0f);
    EXPECT_EQ(FontAtlas::cached(kSans, 29)->height(), 0);
    EXPECT_EQ(FontAtlas::cached(kSans, int(fitted) + 1)->height(), 0);
    EXPECT_GT(FontAtlas::cached(kSans, int(fitted))->height(), 0);
}

} // namespace
} // namespace engine::testing
