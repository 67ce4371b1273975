/*
 * Builds a popup in two stages and runs it through its life. init makes the dimming overlay and
 * the panel and starts the slide at once; createButtons then hangs the menu and the label on the
 * panel. A press goes through menuItemPressed, which starts the slide out and reports the choice,
 * so the delegate hears accept or discard before the disappearance. The end of that slide detaches
 * the layer from its parent.
 */
#include "shop/BuyPopupLayer.h"

#include "app/AnimatedLayerColor.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "shop/ShopWidgets.h"

namespace {

// Overlay opacity while the popup is up: 153 of 255, or 60 percent black.
constexpr uint8_t kDimmed = 153;
// Taken off the panel's width before the text is fitted: a panel 460 wide leaves 360 for the line.
constexpr float kTextMargin = 100.0f;

engine::Sprite* plate(engine::Node* panel, float x, bool mirrored) {
    engine::Sprite* sprite = shopSprite("BuyPopup/Popup-03.png");
    sprite->setPosition(x, 115);
    sprite->setScale(0.8f);
    sprite->setFlippedX(mirrored);
    panel->addChild(sprite);
    return sprite;
}

// Pressed, the same picture a little larger.
engine::MenuItemSprite* popupButton(const char* picture, int tag, float x, const engine::MenuItem::Callback& callback) {
    engine::Sprite* pressed = shopSprite(picture);
    // Multiplies with the item's own scale below, so a pressed button is drawn at 1.05 * 0.8 =
    // 0.84.
    pressed->setScale(1.05f);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(shopSprite(picture), pressed, callback);
    item->setTag(tag);
    item->setPosition(x, 115);
    item->setScale(0.8f);
    return item;
}

} // namespace

BuyPopupLayer* BuyPopupLayer::create() { return engine::createWith(&BuyPopupLayer::init); }

bool BuyPopupLayer::init() {
    if (!Layer::init()) return false;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    setScale(1.5f);
    overlay_ = AnimatedLayerColor::create(engine::Color4B(0, 0, 0, 0), visibleSize_.width, visibleSize_.height);
    if (!overlay_) return false;
    overlay_->setPosition(0, 0);
    addChild(overlay_);
    panel_ = shopSprite("BuyPopup/Popup-02.png");
    // Half a panel height above the top edge, so the panel starts just out of view and the slide
    // brings it in.
    panel_->setPosition(visibleSize_.width / 2, visibleSize_.height + panel_->getContentSize().height / 2);
    addChild(panel_);
    showWithAnimation();
    return true;
}

// Meant to run once per popup: a second call would add another menu and label to the panel, and
// setString would reach only the newer label.
void BuyPopupLayer::createButtons(bool twoButtons) {
    using namespace std::placeholders;
    auto pressed = std::bind(&BuyPopupLayer::menuItemPressed, this, _1);
    const float width = panel_->getContentSize().width;
    engine::Menu* menu = nullptr;
    if (twoButtons) {
        // Each button sits 7 units inward from its plate: 155 against 148 on the left, 307 against
        // 314 on the right. The single button keeps the offset of the right one, whose plate is
        // not mirrored either.
        plate(panel_, 148, true);
        plate(panel_, 314, false);
        menu = engine::Menu::create(popupButton("BuyPopup/Yes-01-02.png", kAcceptTag, 155, pressed),
                                    popupButton("BuyPopup/No-01-02.png", kDiscardTag, 307, pressed));
    } else {
        plate(panel_, width / 2, false);
        // Shows the accept picture but only acknowledges.
        menu = engine::Menu::create(popupButton("BuyPopup/Yes-01-02.png", kDiscardTag, width / 2 - 7, pressed));
    }
    menu->setPosition(0, 0);
    panel_->addChild(menu);
    label_ = shopLabel("", "Fonts/Jaapokki-Regular.otf", 18);
    label_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label_->setTextColor(engine::Color4B(255, 255, 255, 255));
    label_->setPosition(width / 2, 210);
    panel_->addChild(label_);
}

void BuyPopupLayer::setString(std::string text) {
    // The label exists only after createButtons; text set earlier is dropped, not kept for later.
    if (!label_) return;
    label_->setString(text);
    engine::fitLabelToWidth(label_, panel_->getContentSize().width - kTextMargin);
}

void BuyPopupLayer::showWithAnimation() {
    overlay_->runAction(engine::ActionTween::create(kSlideTime, "opacity", 0, kDimmed));
    panel_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(visibleSize_.width / 2,
                                                                                  visibleSize_.height / 2)),
                                 1.0f),
         engine::CallFunc::create([this] {
             // The delegate is looked up when the slide ends, not when the action is built, so one
             // set after create is still told.
             if (delegate_) delegate_->buyPopupLayerDidAppear();
         })}));
}

void BuyPopupLayer::hideWithAnimation() {
    overlay_->runAction(engine::ActionTween::create(kSlideTime, "opacity", kDimmed, 0));
    // The same spot init starts the panel from, worked out again from the panel's size.
    const engine::Vec2 above(visibleSize_.width / 2, visibleSize_.height + panel_->getContentSize().height / 2);
    panel_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideTime, above), 1.0f), engine::CallFunc::create([this] {
             if (delegate_) delegate_->buyPopupLayerDidDisappear();
             // Lives to the end of the frame: this call runs inside its own action.
             retain();
             autorelease();
             removeFromParent();
         })}));
}

void BuyPopupLayer::menuItemPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (pressed_ || !item) return;
    // Set before anything else happens, so a second press during the slide out can neither start
    // another removal nor report a second choice.
    pressed_ = true;
    hideWithAnimation();
    SoundManager::getInstance()->playButtonSound();
    const int tag = item->getTag();
    engine::trace::Event("shop.popup.press").field("button", tag == kAcceptTag ? "accept" : "discard");
    // Checked only after the slide out has begun, so a popup without a delegate still closes on a
    // press.
    if (!delegate_) return;
    if (tag == kAcceptTag) {
        delegate_->buyPopupLayerAcceptPressed();
    } else if (tag == kDiscardTag) {
        delegate_->buyPopupLayerDiscardPressed();
    }
}
