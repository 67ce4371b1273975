/*
 * Builds the splash and turns the user's answer into an analytics event, an opened page for "yes",
 * and the layer's own removal. Button presses arrive in menuItemPressed() and other touches in
 * onTouchesBegan(); both end in close(), which enables the menus under the parent again.
 * initWithSplash() does not disable those menus, as the layer has no parent yet: that takes a call
 * to disableTouchesOnLayer(). The page address and the owner's flag are set from outside as well.
 */
#include "platform/SplashLayer.h"

#include "engine/actions/ColorActions.h"
#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "platform/GameAdsManager.h"
#include "platform/MenuItemSwitch.h"
#include "platform/SharedMediator.h"

namespace {

constexpr uint8_t kDimOpacity = 100;
constexpr float kButtonInset = 30.0f;
constexpr float kPressedScale = 1.1f;
constexpr float kFadeInSeconds = 0.3f;

// Loads the image twice, because each state needs a sprite of its own to carry its scale. Null
// when a sprite or the item cannot be created, which makes initWithSplash() fail.
engine::MenuItemSprite* makeButton(const char* image, int tag, const engine::Vec2& position,
                                   const std::function<void(engine::Ref*)>& handler) {
    engine::Sprite* normal = engine::Sprite::create(image);
    engine::Sprite* pressed = engine::Sprite::create(image);
    if (normal == nullptr || pressed == nullptr) return nullptr;
    pressed->setScale(kPressedScale);
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, nullptr, handler);
    if (button == nullptr) return nullptr;
    button->setTag(tag);
    button->setPosition(position);
    return button;
}

void fadeIn(engine::Node* node) {
    node->setOpacity(0);
    node->runAction(engine::FadeTo::create(kFadeInSeconds, 255));
}

} // namespace

SplashLayer* SplashLayer::createWithSplash(engine::Sprite* splash) {
    return engine::createWith(&SplashLayer::initWithSplash, splash);
}

bool SplashLayer::initWithSplash(engine::Sprite* splash) {
    if (splash == nullptr || !engine::Layer::init()) return false;
    SharedMediator::sharedMediator()->trackView("Featured App");

    splash_ = splash;
    const engine::Size visibleSize = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), visibleSize.width,
                                        visibleSize.height));
    splash_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(splash_);

    const auto handler = [this](engine::Ref* item) { menuItemPressed(item); };
    const float pictureWidth = splash_->getContentSize().width;
    engine::MenuItemSprite* no = makeButton("no.png", kNoTag, engine::Vec2(kButtonInset, kButtonInset), handler);
    // The menu sits at the origin of the picture, so positions count from the picture's corner: a
    // picture 600 wide puts this button at x = 570, y = 30.
    engine::MenuItemSprite* yes =
        makeButton("yes.png", kYesTag, engine::Vec2(pictureWidth - kButtonInset, kButtonInset), handler);
    if (no == nullptr || yes == nullptr) return false;
    engine::Menu* menu = engine::Menu::create(no, yes);
    menu->setPosition(0, 0);
    // The buttons fade in with the menu, not ahead of the picture.
    menu->setCascadeOpacityEnabled(true);
    splash_->addChild(menu);

    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    GameAdsManager* ads = GameAdsManager::getInstace();
    // Left until both buttons exist, so that a failed build does not take the banner away.
    if (ads->isBanerViewShowed()) ads->hideBanerView();

    fadeIn(splash_);
    fadeIn(menu);
    return true;
}

void SplashLayer::enableTouchesOnLayer(engine::Node* node) { setMenusBelowEnabled(node, true); }

void SplashLayer::disableTouchesOnLayer(engine::Node* node) { setMenusBelowEnabled(node, false); }

void SplashLayer::setMenusBelowEnabled(engine::Node* node, bool enabled) {
    // Matches this one layer by address, so its own buttons are exempt and those of another layer
    // are not.
    setMenuItemsEnabled(node, enabled, [this](const engine::Node* candidate) { return candidate == this; });
}

void SplashLayer::menuItemPressed(engine::Ref* item) {
    const auto* button = dynamic_cast<engine::Node*>(item);
    const int tag = button ? button->getTag() : engine::Node::INVALID_TAG;
    if (tag == kYesTag) openApp();
    const bool no = tag == kNoTag;
    SharedMediator::sharedMediator()->sendEvent("Featured App", "Button", no ? "NO" : "YES", no ? 0 : 1);
    close();
}

void SplashLayer::onTouchesBegan(const std::vector<engine::Touch*>& /*touches*/, engine::Event* /*event*/) {
    SharedMediator::sharedMediator()->sendEvent("Featured App", "Button", "YES", 1);
    openApp();
    close();
}

void SplashLayer::openApp() {
    // appURL_ is empty until setAppURL() is called, so the owner has to set it before the user can
    // answer.
    SharedMediator::sharedMediator()->openUrl(appURL_);
}

void SplashLayer::close() {
    engine::Node* parent = getParent();
    // Already taken down: a further answer handled in the same frame ends here instead of removing
    // the layer twice.
    if (parent == nullptr) return;
    enableTouchesOnLayer(parent);
    // The press that closes the layer is still being handled by its own menu
    // or listener: keep the layer alive until the frame ends.
    retain();
    autorelease();
    removeFromParent();
    // Removal from a running parent has already cleared the flag through onExit(); this call
    // covers a parent that is not running.
    clearShownFlag();
}

void SplashLayer::onExit() {
    clearShownFlag();
    engine::Layer::onExit();
}

SplashLayer::~SplashLayer() {
    clearShownFlag();
}

// Clears at most once for each flag set. Forgetting the pointer keeps a later call, such as the
// destructor's, from resetting a flag the owner has meanwhile raised for the next splash. The
// layer holds only the address, so the owner's bool must stay alive until this has run.
void SplashLayer::clearShownFlag() {
    if (shown_ == nullptr) return;
    *shown_ = false;
    shown_ = nullptr;
}
