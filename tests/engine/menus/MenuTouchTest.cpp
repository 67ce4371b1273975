/*
 * Sends synthetic touches through the event dispatcher to a menu lying above a layer that claims
 * whatever reaches it, and checks which callbacks fire and whether the layer saw the touch begin.
 * One scene is built per test; the touch table reuses it for all its cases and therefore resets
 * the shared log and flags first. A touch is a sequence that must start with BEGAN and finish with
 * ENDED or CANCELLED, and the helper keeps one Touch object alive for its length. The last tests
 * cover the images an item shows, removal of the menu from within a callback, and alignment.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Code = EventTouch::EventCode;

// Items are 40 x 40, centred on their positions; images are plain nodes, so
// no GL is needed.
Node* image(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    node->setContentSize(Size(40, 40));
    return node;
}

struct Step {
    Code code;
    Vec2 at;
};

struct MenuCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> fired;
    // Whether the listener of the layer below the menu saw the touch begin.
    bool reachedBelow;
    // These defaults let a case name the two flags only if it turns one of them off.
    bool menuEnabled = true;
    bool parentVisible = true;
};

// The scene: a layer that claims every touch, and above it a holder node with
// the menu at (0, 0): "play" at (50, 50), "off" (disabled) at (150, 50),
// "hidden" at (50, 150), and a two-state toggle at (150, 150).
class MenuTouchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        Layer* below = Layer::create();
        // The order of -1 places the layer under the holder, so the menu is offered a touch first.
        // The layer's listener then sees only what the menu did not claim, which is what
        // reachedBelow_ records.
        scene->addChild(below, -1);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            reachedBelow_ = true;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

        // Makes one callback per name. The inner lambda copies the name because the outer call's
        // argument is long gone when the item fires.
        auto log = [this](const std::string& name) { return [this, name](Ref*) { fired_.push_back(name); }; };
        play_ = MenuItemSprite::create(image("normal"), image("selected"), log("play"));
        auto* off = MenuItemSprite::create(image("normal"), nullptr, log("off"));
        off->setEnabled(false);
        auto* hidden = MenuItemSprite::create(image("normal"), nullptr, log("hidden"));
        hidden->setVisible(false);
        // The index is read inside the callback, so the log shows whether the toggle had already
        // moved on when it called. The nullptr closes the open-ended list of items.
        toggle_ = MenuItemToggle::createWithCallback(
            [this](Ref* sender) {
                auto* toggle = static_cast<MenuItemToggle*>(sender);
                fired_.push_back("toggle:" + std::to_string(toggle->getSelectedIndex()));
            },
            MenuItemSprite::create(image("on"), nullptr), MenuItemSprite::create(image("off"), nullptr), nullptr);
        play_->setPosition(50, 50);
        off->setPosition(150, 50);
        hidden->setPosition(50, 150);
        toggle_->setPosition(150, 150);

        menu_ = Menu::create(play_, off, hidden, toggle_, nullptr);
        // Menu and holder both stay at the origin, so touch points and item positions can be
        // compared directly.
        menu_->setPosition(0, 0);
        holder_ = Node::create();
        holder_->addChild(menu_);
        scene->addChild(holder_);
        director()->runWithScene(scene);
        // One frame runs before the first touch, so that the scene is live and has been visited;
        // listeners tied to nodes are ordered by that visit.
        runFrames(1);
    }

    void touch(Code code, Vec2 at) {
        // The steps from BEGAN to the end use the same Touch, so listeners can follow it as one
        // finger. It is dropped afterwards, and the next BEGAN starts with a new one. The event
        // itself lives only for the dispatch.
        if (!finger_) finger_ = Touch::create();
        finger_->setTouchInfo(1, at.x, at.y);
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger_.get()});
        director()->getEventDispatcher()->dispatchEvent(&event);
        if (code == Code::ENDED || code == Code::CANCELLED) finger_.reset();
    }

    std::vector<std::string> fired_;
    bool reachedBelow_ = false;
    RefPtr<Touch> finger_;
    // These pointers own nothing: the scene tree keeps the nodes, so they are good only as long as
    // the nodes stay in it.
    Menu* menu_ = nullptr;
    Node* holder_ = nullptr;
    MenuItemSprite* play_ = nullptr;
    MenuItemToggle* toggle_ = nullptr;
};

TEST_F(MenuTouchTest, TouchTable) {
    // An item at (50, 50) covers 30 to 70 on both axes with the edges included, so (30, 30) and
    // (70, 70) both hit it, while (120, 100) lies on no item. The toggle starts at 0, and two taps
    // report 1 and then 0.
    const MenuCase cases[] = {
        {"press_and_release_inside", {{Code::BEGAN, {50, 50}}, {Code::ENDED, {60, 45}}}, {"play"}, false},
        {"edge_of_item_counts", {{Code::BEGAN, {30, 30}}, {Code::ENDED, {70, 70}}}, {"play"}, false},
        {"release_outside_after_move",
         {{Code::BEGAN, {50, 50}}, {Code::MOVED, {120, 100}}, {Code::ENDED, {120, 100}}},
         {},
         false},
        {"release_outside_without_move", {{Code::BEGAN, {50, 50}}, {Code::ENDED, {200, 200}}}, {}, false},
        {"back_onto_item_before_release",
         {{Code::BEGAN, {50, 50}}, {Code::MOVED, {120, 100}}, {Code::MOVED, {55, 55}}, {Code::ENDED, {55, 55}}},
         {"play"},
         false},
        {"cancelled", {{Code::BEGAN, {50, 50}}, {Code::CANCELLED, {50, 50}}}, {}, false},
        {"disabled_item_not_claimed", {{Code::BEGAN, {150, 50}}, {Code::ENDED, {150, 50}}}, {}, true},
        {"hidden_item_not_claimed", {{Code::BEGAN, {50, 150}}, {Code::ENDED, {50, 150}}}, {}, true},
        {"empty_space_reaches_layer_below", {{Code::BEGAN, {220, 220}}, {Code::ENDED, {220, 220}}}, {}, true},
        {"disabled_menu", {{Code::BEGAN, {50, 50}}, {Code::ENDED, {50, 50}}}, {}, true, false},
        {"hidden_ancestor", {{Code::BEGAN, {50, 50}}, {Code::ENDED, {50, 50}}}, {}, true, true, false},
        {"toggle_moves_before_callback",
         {{Code::BEGAN, {150, 150}}, {Code::ENDED, {150, 150}}, {Code::BEGAN, {150, 150}}, {Code::ENDED, {150, 150}}},
         {"toggle:1", "toggle:0"},
         false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything a case may have changed is set again, since all cases share one scene. No
        // frame runs between these calls and the touch, so the menu has to consult the flags when
        // the touch begins.
        fired_.clear();
        reachedBelow_ = false;
        menu_->setEnabled(c.menuEnabled);
        holder_->setVisible(c.parentVisible);
        for (const Step& step : c.steps) touch(step.code, step.at);
        EXPECT_EQ(fired_, c.fired);
        EXPECT_EQ(reachedBelow_, c.reachedBelow);
        // However the touch ended, by release, leaving or cancelling, the item must not stay
        // pressed.
        EXPECT_FALSE(play_->isSelected());
    }
}

TEST_F(MenuTouchTest, HeldItemShowsItsSelectedImageOnlyWhileTheTouchIsOnIt) {
    Node* normal = play_->getNormalImage();
    Node* selected = play_->getSelectedImage();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    touch(Code::BEGAN, {50, 50});
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Point (120, 120) lies between the items: "play" ends at 70 and the others on that side begin
    // at 130.
    touch(Code::MOVED, {120, 120});
    EXPECT_FALSE(selected->isVisible());
    EXPECT_TRUE(normal->isVisible());
    touch(Code::ENDED, {120, 120});
}

TEST_F(MenuTouchTest, ItemsShowTheirDisabledImageAndTheMenuSurvivesItsOwnRemoval) {
    // This item is in no menu and no scene, so the images have to switch as soon as setEnabled is
    // called, without a visit.
    auto* item = MenuItemSprite::create(image("normal"), image("selected"), image("disabled"));
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // A handler that tears down the whole menu, as a screen does when it leaves.
    play_->setCallback([this](Ref*) {
        fired_.push_back("play");
        // The menu leaves the tree while its own item is still calling back, so the objects still
        // in use up the call chain must outlive this line.
        menu_->removeFromParent();
    });
    touch(Code::BEGAN, {50, 50});
    touch(Code::ENDED, {50, 50});
    EXPECT_EQ(fired_, std::vector<std::string>{"play"});
    // The layer's flag is still false from SetUp, because the menu claimed the first touch. It can
    // only turn true here if the removed menu no longer receives touches.
    touch(Code::BEGAN, {50, 50});
    EXPECT_TRUE(reachedBelow_);
    touch(Code::ENDED, {50, 50});
}

TEST_F(MenuTouchTest, AlignsItemsAboutItsOrigin) {
    auto* a = MenuItemSprite::create(image("a"), nullptr);
    auto* b = MenuItemSprite::create(image("b"), nullptr);
    // Alignment has to use the scaled size, so this item counts as 20 and not 40.
    b->setScale(0.5f);
    Menu* menu = Menu::create(a, b, nullptr);
    // The stack reaches from 35 down to -35. The first item fills 35 to -5 with its centre at 15,
    // and after the gap the second fills -15 to -35 with its centre at -25.
    menu->alignItemsVerticallyWithPadding(10);
    // Heights 40 and 20 with 10 between: 70 in all, first on top.
    EXPECT_EQ(a->getPosition(), Vec2(0, 15));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    // The same sum from the left: the first item spans -35 to 5 and the second 15 to 35, giving
    // centres of -15 and 25.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Vec2(-15, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
}

} // namespace
} // namespace engine::testing
