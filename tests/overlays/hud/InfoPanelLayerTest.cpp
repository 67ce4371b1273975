/*
 * Runs the same closing and showing cases on two panel layers that share a base class, then checks
 * one text placement that belongs to the second alone. A table entry supplies a name and a
 * factory; the fixture builds the panel with it, adds it to the running scene and hands it a
 * counting delegate. Cases then show the panel, let frames pass for the animations, and close it
 * by a tap or a direct menu call. Results are read from the delegate's count, the panel's parent,
 * the sounds and the trace.
 */
#include "InRunOverlayTest.h"

#include "overlays/GameClosureLayer.h"
#include "overlays/UpgradeInfoLayer.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/labels/Label.h"
#include "engine/menus/MenuItem.h"
#include "engine/sprites/Sprite.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using ::testing::SizeIs;

// Both callbacks raise the same counter, so a case can expect exactly one notice without knowing
// which panel it runs on.
struct HideCounter : UpgradeInfoLayerDelegate, GameClosureLayerDelegate {
    void UpgradeInfoLayerDelegateHideDidFinished() override { ++hidden; }
    void GameClosureLayerDelegateHideDidFinished() override { ++hidden; }
    int hidden = 0;
};

// The two panels are one family: each case runs on both.
struct PanelKind {
    const char* name;
    std::function<InfoPanelLayer*(HideCounter*)> make;
};

// The name is more than a label: it is matched in the reported view and in the trace, and it picks
// the width limits in the long text case. A further entry would be measured against the second
// panel's limits there unless that choice is extended.
const PanelKind kPanels[] = {
    {"UpgradeInfoLayer",
     [](HideCounter* delegate) -> InfoPanelLayer* {
         UpgradeInfoLayer* panel = UpgradeInfoLayer::create();
         if (panel) panel->setDelegate(delegate);
         return panel;
     }},
    {"GameClosureLayer",
     [](HideCounter* delegate) -> InfoPanelLayer* {
         GameClosureLayer* panel = GameClosureLayer::create();
         if (panel) panel->setDelegate(delegate);
         return panel;
     }},
};

class InfoPanelLayerTest : public InRunOverlayTest, public ::testing::WithParamInterface<PanelKind> {
protected:
    // Returns null when creation failed, so each case asserts on the result before using the
    // panel.
    InfoPanelLayer* makePanel(HideCounter* delegate) {
        panel = GetParam().make(delegate);
        if (panel) scene->addChild(panel, 10);
        return panel.get();
    }
    engine::Vec2 centre() const { return engine::Vec2(visibleSize().width / 2.0f, visibleSize().height / 2.0f); }
    engine::Vec2 okOnScreen() const {
        engine::Node* ok = panel->getOkItem();
        const engine::Size size = ok->getContentSize();
        // The local point is half the content size, so a 200 by 80 button gives (100, 40), which
        // is then turned into scene coordinates for tap().
        return ok->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }
    int buttonSounds() const { return soundsPlayed("Sounds/Button_3.mp3"); }

    // This reference keeps the panel alive after it has left the scene, which lets the cases still
    // ask for its parent and its hiding state.
    engine::RefPtr<InfoPanelLayer> panel;
    HideCounter counter;
};

TEST_P(InfoPanelLayerTest, APanelReportsItsViewAndShowsAtTheCentre) {
    ASSERT_NE(makePanel(&counter), nullptr);
    EXPECT_EQ(sentCalls(std::string("sendView(") + GetParam().name + " Menu)"), 1);
    panel->showWithAnimation();
    runFrames(30);
    EXPECT_EQ(panel->getPanel()->getPosition(), centre());
    EXPECT_EQ(panel->getPanel()->getOpacity(), 255);
    EXPECT_THAT(traced({"overlay.panel.shown", GetParam().name}), SizeIs(1));
}

TEST_P(InfoPanelLayerTest, ATouchOnThePictureClosesItTellsTheOwnerAndLeaves) {
    ASSERT_NE(makePanel(&counter), nullptr);
    panel->showWithAnimation();
    runFrames(30);
    // The wait after this tap is as long as the one after the closing tap below, so a late
    // reaction would be seen too. The single button sound expected at the end also shows that this
    // tap made none.
    tap(engine::Vec2(3, 3));
    runFrames(40);
    EXPECT_FALSE(panel->isHiding()) << "a touch beside the picture leaves it open";

    tap(centre() + engine::Vec2(0, 40));
    EXPECT_TRUE(panel->isHiding());
    runFrames(40);
    EXPECT_EQ(counter.hidden, 1);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_P(InfoPanelLayerTest, OnlyTheFirstPressOrTouchCloses) {
    ASSERT_NE(makePanel(&counter), nullptr);
    panel->showWithAnimation();
    runFrames(30);
    tap(okOnScreen()); // the button, on the picture: a touch and a press at once
    // Only the frame inside tap() has run since the first close, so this press and the next tap
    // arrive while the panel is still on its way out.
    panel->menuItemPressed(nullptr);
    tap(centre());
    runFrames(40);
    EXPECT_EQ(counter.hidden, 1);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_THAT(traced({"overlay.panel.closed", GetParam().name}), SizeIs(1));
}

TEST_P(InfoPanelLayerTest, TouchesBeforeTheShowAreNotTaken) {
    ASSERT_NE(makePanel(&counter), nullptr);
    tap(centre());
    runFrames(40);
    EXPECT_FALSE(panel->isHiding());
}

TEST_P(InfoPanelLayerTest, WithoutADelegateTheCloseOnlyRemovesThePanel) {
    // The null goes through the factory into setDelegate(), so the panel is closed with no one to
    // tell.
    ASSERT_NE(makePanel(nullptr), nullptr);
    panel->showWithAnimation();
    runFrames(30);
    panel->menuItemPressed(nullptr);
    runFrames(40);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_P(InfoPanelLayerTest, LongTextsShrinkToTheirLimits) {
    // The long answer must be in place before the panel is made, because the texts are measured
    // straight after creation without a show.
    java.answer("getLocalizedString", "A long translation that has to shrink");
    ASSERT_NE(makePanel(&counter), nullptr);
    const float panelWidth = panel->getPanel()->getContentSize().width;
    // The name is compared as a std::string because comparing two C strings would compare
    // addresses. The first panel has two texts with fixed limits; the second has three that follow
    // its picture, so a width of 600 would allow 475.
    const std::vector<float> limits = GetParam().name == std::string("UpgradeInfoLayer")
                                          ? std::vector<float>{445.0f, 320.0f}
                                          : std::vector<float>(3, panelWidth - 125.0f);
    ASSERT_EQ(panel->getTexts().size(), limits.size());
    for (std::size_t i = 0; i < limits.size(); ++i) {
        EXPECT_LE(panel->getTexts()[i]->getContentSize().width, limits[i]) << "text " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPanels, InfoPanelLayerTest, ::testing::ValuesIn(kPanels));

class GameClosureLayerTest : public InRunOverlayTest {};

TEST_F(GameClosureLayerTest, TheMessageHangsLeftAlignedFromThePanelsMiddle) {
    engine::RefPtr<GameClosureLayer> panel = GameClosureLayer::create();
    ASSERT_NE(panel, nullptr);
    engine::Label* message = panel->getTexts().at(2);
    EXPECT_EQ(message->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    // With the top left anchor the text grows right and down from here. Starting at 65 and at most
    // the panel width less 125 wide, it ends at least 60 short of the right edge.
    EXPECT_EQ(message->getPosition(), engine::Vec2(65.0f, panel->getPanel()->getContentSize().height / 2.0f));
    EXPECT_EQ(message->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    // It waits above the top edge until it is shown.
    EXPECT_GT(panel->getPanel()->getBoundingBox().getMinY(), visibleSize().height - 1.0f);
}

} // namespace
