/*
 * Shows the rating dialog as a dimmed background and a panel that drops in from above, takes one
 * press and slides out again. Creation builds all nodes; setRewardCoins can then change the offer
 * before show. A press goes through onSceneMenuPressed to the delegate and on to hide. At the end
 * of the slide finishHide compares the clock with pressTime_ to judge whether the player was away
 * in between, which decides on the rated mark and the reward, and then takes the dialog off its
 * parent.
 */
#include "overlays/RateUsMenu.h"

#include "app/LocalizedText.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/time/Clock.h"
#include "overlays/OverlayArt.h"
#include "platform/SharedMediator.h"

namespace {

constexpr const char* kRatedKey = "RateusRated";
constexpr const char* kButtonImage = "rateUs/rateus-button.png";
constexpr const char* kBold = "Fonts/NotoSans-Bold.ttf";
constexpr const char* kRegular = "Fonts/NotoSans-Regular.ttf";
const engine::Color4B kTextColour(81, 217, 217, 255);
constexpr float kSlideSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.1f;
constexpr uint8_t kShownOpacity = 120;
constexpr uint8_t kLeavingOpacity = 70;
constexpr float kRateTextWidth = 320.0f;
// Narrower, as the coin count and the coin picture take up part of the button.
constexpr float kRateTextWidthWithReward = 180.0f;

int nowSeconds() {
    return static_cast<int>(engine::Clock::wallSecondsWhole());
}

// A button text centred on its image, raised by lift.
engine::Label* buttonText(engine::Sprite* image, const char* key, const char* font, float size,
                          const engine::Color4B& colour, float lift) {
    engine::Label* text = overlay_art::label(localizedText(key), font, size, colour);
    if (text == nullptr) return nullptr;
    text->setAlignment(engine::TextHAlignment::CENTER);
    engine::fitLabelToWidth(text, kRateTextWidth);
    const engine::Size& imageSize = image->getContentSize();
    text->setPosition(imageSize.width / 2, imageSize.height / 2 + lift);
    image->addChild(text);
    return text;
}

} // namespace

RateUsMenu* RateUsMenu::createWithDelegate(RateUsMenuDelegate* delegate) {
    return engine::createWith(&RateUsMenu::initWithDelegate, delegate);
}

// Returns false when a layer or a text cannot be made, so that setRewardCoins and show can use
// those nodes without a test. Missing pictures do not stop it.
bool RateUsMenu::initWithDelegate(RateUsMenuDelegate* delegate) {
    if (!engine::Layer::init()) return false;
    delegate_ = delegate;
    SharedMediator::sharedMediator()->trackView("RateUsMenu");
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    overlay_art::loadSheet();

    background_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), visibleSize_.width, visibleSize_.height);
    if (background_ == nullptr) return false;
    addChild(background_);
    panel_ = overlay_art::sprite("rateUs/rateus-bg.png");
    panel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Parked off screen: its centre is a full screen height above the top edge, at y = 1280 for a
    // height of 640. hide sends it back to the same point.
    panel_->setPosition(visibleSize_.width / 2, 2 * visibleSize_.height);
    addChild(panel_);
    if (!buildTexts() || !buildButtons()) return false;
    pressTime_ = 0;
    setRewardCoins(0);
    return true;
}

bool RateUsMenu::buildTexts() {
    const engine::Size& panelSize = panel_->getContentSize();
    engine::Label* title = overlay_art::label(localizedText("pleaseRateUs"), kBold, 50, kTextColour);
    engine::Label* description =
        overlay_art::label(localizedText("RateUsDescription"), kRegular, 26, kTextColour);
    if (title == nullptr || description == nullptr) return false;
    title->setPosition(panelSize.width / 2, panelSize.height - 72);
    engine::fitLabelToWidth(title, 260);
    panel_->addChild(title);
    description->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    description->setPosition(panelSize.width / 2, panelSize.height - 230);
    description->setAlignment(engine::TextHAlignment::CENTER);
    engine::fitLabelToWidth(description, 460);
    panel_->addChild(description);
    return true;
}

// Fills one of the two looks of the rate button. The text is required, since setRewardCoins uses
// it without a test; the count may stay null and is tested there.
bool RateUsMenu::buildRateImage(RateImage& image, float scale) {
    image.image = overlay_art::sprite(kButtonImage);
    image.image->setScale(scale);
    image.text = buttonText(image.image, "rateNow", kBold, 36, engine::Color4B(0, 255, 18, 255), 5);
    image.coin = overlay_art::sprite("rateUs/rateus-coins.png");
    image.coin->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    image.coin->setPosition(340, 54);
    image.image->addChild(image.coin);
    image.count = overlay_art::coinDigits("0");
    if (image.count != nullptr) {
        // Anchored at its right edge, so a longer number grows to the left, away from the coin at
        // x = 340.
        image.count->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        image.count->setPosition(298, 50);
        image.count->setScale(0.8f);
        image.image->addChild(image.count);
    }
    return image.text != nullptr;
}

bool RateUsMenu::buildButtons() {
    const auto handler = [this](engine::Ref* item) { onSceneMenuPressed(item); };
    // Index 0 is the normal look and index 1 the pressed one, 5 percent larger; setRewardCoins
    // measures index 0 and updates both.
    if (!buildRateImage(rateImages_[0], 1.0f) || !buildRateImage(rateImages_[1], 1.05f)) return false;
    engine::Sprite* laterNormal = overlay_art::sprite(kButtonImage);
    engine::Sprite* laterPressed = overlay_art::sprite(kButtonImage);
    laterNormal->setScale(0.65f);
    laterPressed->setScale(0.7f);
    const engine::Color4B laterColour(81, 217, 213, 255);
    if (buttonText(laterNormal, "remaindMeLater", kRegular, 30, laterColour, 4) == nullptr ||
        buttonText(laterPressed, "remaindMeLater", kRegular, 30, laterColour, 4) == nullptr) {
        return false;
    }

    const engine::Size& panelSize = panel_->getContentSize();
    engine::MenuItemSprite* rate = engine::MenuItemSprite::create(rateImages_[0].image, rateImages_[1].image, handler);
    rate->setPosition(panelSize.width / 2, panelSize.height - 350);
    rate->setTag(kRateTag);
    engine::MenuItemSprite* later = engine::MenuItemSprite::create(laterNormal, laterPressed, handler);
    later->setPosition(panelSize.width / 2 + 58, panelSize.height - 405);
    later->setTag(kLaterTag);
    engine::Menu* menu = engine::Menu::create(rate, later);
    menu->setAnchorPoint(engine::Vec2(0, 0));
    menu->setPosition(0, 0);
    panel_->addChild(menu);
    return true;
}

RateUsMenu::~RateUsMenu() {
    // The action manager holds a moving child while its action runs: stopped
    // here, neither the child nor the end callback into this node outlives it.
    if (panel_) panel_->stopAllActions();
    delegate_ = nullptr;
}

// A count of 0 hides the coin and the number and centres the text. Both looks are updated
// together, so the button does not change its offer while pressed.
void RateUsMenu::setRewardCoins(int coins) {
    rewardCoins_ = coins;
    const bool shown = coins != 0;
    for (RateImage& image : rateImages_) {
        overlay_art::setDigits(image.count, coins);
        if (image.count) image.count->setVisible(shown);
        image.coin->setVisible(shown);
    }
    // The text makes room for the count shown on the normal image.
    const engine::LabelAtlas* count = rateImages_[0].count;
    // The bounding box includes the count's scale of 0.8: three digits are 3 * 24 * 0.8 = 57.6
    // wide and move the text left by 28.8. The digits must be set before this, as the width
    // follows from them.
    const float shift = shown && count ? count->getBoundingBox().size.width / 2 : 0.0f;
    for (RateImage& image : rateImages_) {
        const engine::Size& size = image.image->getContentSize();
        image.text->setPosition(size.width / 2 - shift, size.height / 2 + 5);
        if (shown) engine::fitLabelToWidth(image.text, kRateTextWidthWithReward);
    }
}

void RateUsMenu::show() {
    setPosition(0, 0);
    background_->runAction(engine::FadeTo::create(kSlideSeconds, kShownOpacity));
    panel_->runAction(
        engine::MoveTo::create(kSlideSeconds, engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2 + 40)));
    engine::trace::Event("overlay.rateus.shown").field("coins", rewardCoins_);
}

void RateUsMenu::hide() {
    // The background fades to 70 and not to 0; what is left of it goes when finishHide removes the
    // dialog.
    background_->runAction(engine::FadeTo::create(kFadeOutSeconds, kLeavingOpacity));
    panel_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, engine::Vec2(visibleSize_.width / 2, 2 * visibleSize_.height)),
         engine::CallFunc::create([this] { finishHide(); })}));
}

void RateUsMenu::onSceneMenuPressed(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item ? item->getTag() : engine::Node::INVALID_TAG;
    // pressedTag_ is 0 until the first press, so later ones, including those made during the
    // slide-out, are logged and dropped.
    if (pressedTag_ != 0) {
        engine::trace::Event("overlay.rateus.ignored").field("button", tag);
        return;
    }
    // A tag of 0 must still count as the press.
    pressedTag_ = tag == 0 ? engine::Node::INVALID_TAG : tag;
    engine::trace::Event("overlay.rateus.press").field("button", tag).field("coins", rewardCoins_);
    if (delegate_) delegate_->rateUsMenuAction(tag, rewardCoins_);
    // Taken after the delegate returns, so time spent inside that call does not count as time
    // away, and before hide, whose end callback reads it.
    pressTime_ = nowSeconds();
    hide();
}

void RateUsMenu::finishHide() {
    // The slide takes 0.3 s of running frames, so a gap longer than kAwaySeconds points to the app
    // having stood still, as when another one came to the front. Whole seconds are compared, and a
    // gap of exactly kAwaySeconds does not count.
    const bool cameBack = nowSeconds() - pressTime_ > kAwaySeconds;
    if (cameBack) {
        SharedMediator* storage = SharedMediator::sharedMediator();
        // Written on the time away alone and before the delegate is called, so the mark is stored
        // even when no reward is due.
        storage->setIntForKey(1, kRatedKey);
        storage->synchronize();
        // Later keeps its promise of no reward, however long the player was away.
        if (delegate_ && pressedTag_ == kRateTag) delegate_->rateusMenuShouldReward(rewardCoins_);
    }
    engine::trace::Event("overlay.rateus.closed").field("cameBack", cameBack).field("button", pressedTag_);
    // The end of the slide-out runs inside the panel's own action: keep the
    // dialog alive until the frame is over.
    retain();
    autorelease();
    removeFromParent();
}
