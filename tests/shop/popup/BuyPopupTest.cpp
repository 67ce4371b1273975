/*
 * Exercises the buy popup alone in an otherwise empty running scene. A recording delegate turns
 * the callbacks into words, and the cases press buttons, let frames pass and compare the words,
 * the scene's child count or the label's font size. Presses go straight to the menu items found
 * inside the popup's panel. Time moves only through runSeconds, so whatever is checked before such
 * a call is checked before the popup has had a frame. The popup is the scene's only child, so a
 * child count of zero shows that it has removed itself.
 */
#include "tests/shop/support/ShopFixture.h"

#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "shop/BuyPopupLayer.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class RecordingPopupDelegate : public BuyPopupLayerDelegate {
public:
    void buyPopupLayerDidAppear() override { heard.push_back("appear"); }
    void buyPopupLayerDidDisappear() override { heard.push_back("disappear"); }
    void buyPopupLayerAcceptPressed() override { heard.push_back("accept"); }
    void buyPopupLayerDiscardPressed() override { heard.push_back("discard"); }
    std::vector<std::string> heard;
};

class BuyPopupTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        scene = engine::Scene::create();
        show(scene.get());
    }
    void TearDown() override {
        // Let go before the base teardown; as a member it would otherwise hold the scene until the
        // fixture itself is destroyed, which is later.
        scene = nullptr;
        ShopFixture::TearDown();
    }
    // Delegate, buttons and text are all set before the popup joins the scene, so it is complete
    // by its first frame. The returned pointer is for use only while the popup is still in the
    // scene.
    BuyPopupLayer* popup(bool twoButtons, const std::string& text = "Buy?") {
        BuyPopupLayer* made = BuyPopupLayer::create();
        made->setDelegate(&delegate);
        made->createButtons(twoButtons);
        made->setString(text);
        scene->addChild(made, 10);
        return made;
    }
    // Looks one level deep, at menus that are direct children of the panel, and keeps the order of
    // their items. With two buttons, index 0 is the accepting one.
    static std::vector<engine::MenuItem*> buttons(BuyPopupLayer* popup) {
        std::vector<engine::MenuItem*> items;
        for (engine::Node* child : popup->getPanel()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                for (engine::Node* item : menu->getChildren()) items.push_back(dynamic_cast<engine::MenuItem*>(item));
            }
        }
        return items;
    }

    engine::RefPtr<engine::Scene> scene;
    RecordingPopupDelegate delegate;
};

TEST_F(BuyPopupTest, APressIsToldOnceThenThePopupSlidesOutAndLeavesItsParent) {
    BuyPopupLayer* shown = popup(true);
    runSeconds(0.4f);
    EXPECT_THAT(delegate.heard, ElementsAre("appear"));
    std::vector<engine::MenuItem*> items = buttons(shown);
    ASSERT_EQ(items.size(), 2u);
    items[0]->activate();
    items[0]->activate();
    items[1]->activate();
    EXPECT_THAT(delegate.heard, ElementsAre("appear", "accept")) << "presses after the first are ignored";
    EXPECT_EQ(soundsOf("Button_3"), 1u);
    // 0.2 seconds are 12 frames: the slide out is still running, so the popup is still a child.
    // The next 12 frames finish it.
    runSeconds(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    runSeconds(0.2f);
    EXPECT_THAT(delegate.heard, ElementsAre("appear", "accept", "disappear"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(BuyPopupTest, TheSingleButtonOfAMessageReportsDiscard) {
    BuyPopupLayer* shown = popup(false);
    std::vector<engine::MenuItem*> items = buttons(shown);
    ASSERT_EQ(items.size(), 1u);
    items[0]->activate();
    // No "appear" comes first, because the button is pressed before any frame has run since the
    // popup was added.
    EXPECT_THAT(delegate.heard, ElementsAre("discard"));
    EXPECT_EQ(shown->getCoins(), 0);
}

TEST_F(BuyPopupTest, WithoutADelegateItStillSlidesAwayAndRemovesItself) {
    BuyPopupLayer* shown = popup(true);
    // The helper has already set a delegate, so it is taken away again before the press.
    shown->setDelegate(nullptr);
    buttons(shown)[1]->activate();
    runSeconds(0.4f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(BuyPopupTest, TextShrinksToThePanelAndStaysSmallForLaterTexts) {
    BuyPopupLayer* shown = popup(true, "fits");
    EXPECT_FLOAT_EQ(shown->getTextLabel()->getSystemFontSize(), 18);
    // The text may be as wide as the panel less 100.
    const float limit = shown->getPanel()->getContentSize().width - 100;
    shown->setString(std::string(25, 'W'));
    const float shrunk = shown->getTextLabel()->getSystemFontSize();
    EXPECT_LT(shrunk, 18);
    EXPECT_LE(shown->getTextLabel()->getContentSize().width, limit);
    // A shorter text does not bring the size back up: the label keeps the smallest size it has
    // needed so far.
    shown->setString("short");
    EXPECT_FLOAT_EQ(shown->getTextLabel()->getSystemFontSize(), shrunk);
    shown->setString(std::string(5000, 'W'));
    EXPECT_FLOAT_EQ(shown->getTextLabel()->getSystemFontSize(), engine::MIN_FITTED_FONT_SIZE)
        << "a text no size fits stops at the minimum";
}

} // namespace
