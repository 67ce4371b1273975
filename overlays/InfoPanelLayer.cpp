/*
 * Builds a picture panel with texts and an OK button and takes it through a single showing. A
 * subclass calls initWithPicture and, if that succeeds, addTexts, which needs the picture to
 * exist. showWithAnimation then registers for touches, and a touch or OK leads through startHiding
 * and the hide animation to closeStep. hiding_ is never cleared, so later presses and touches find
 * the panel already closing.
 */
#include "overlays/InfoPanelLayer.h"

#include "app/SoundManager.h"
#include "overlays/OverlayArt.h"
#include "overlays/OverlayElements.h"
#include "platform/SharedMediator.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/menus/MenuItem.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"

InfoPanelLayer::~InfoPanelLayer() = default;

bool InfoPanelLayer::initWithPicture(const char* screenName, const char* picture) {
    if (!engine::Layer::init()) return false;
    // Only the pointer is kept, so the name must outlive the panel, as a string literal does.
    screenName_ = screenName;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    SharedMediator::sharedMediator()->trackView(screenName);

    panel_ = overlay_art::sprite(picture);
    // Opacity is passed on by the picture and by the menu below, so that a fade run on panel_
    // reaches the button as well.
    panel_->setCascadeOpacityEnabled(true);
    addChild(panel_);
    const engine::Size panel = panel_->getContentSize();
    engine::MenuItemSprite* ok = createImageButton("Help/ok.png", 1.03f, [this](engine::Ref* item) { menuItemPressed(item); });
    engine::Menu* menu = engine::Menu::create(ok);
    menu->setPosition(engine::Vec2());
    menu->setCascadeOpacityEnabled(true);
    panel_->addChild(menu);
    okItem_ = ok;
    if (ok) {
        ok->setTag(0);
        ok->setPosition(panel.width - 20.0f, 20.0f);
    }
    return true;
}

void InfoPanelLayer::addTexts(const std::vector<PanelText>& texts) {
    std::vector<std::pair<engine::Label*, float>> limits;
    for (const PanelText& text : texts) {
        engine::Label* label = createLocalizedLabel(text.key, text.size, text.color, text.alignment);
        // A text whose label can't be made is left out, so getTexts may be shorter than the list
        // and later texts move up a place.
        if (!label) continue;
        label->setAnchorPoint(text.anchor);
        label->setPosition(text.position);
        panel_->addChild(label);
        texts_.push_back(label);
        limits.emplace_back(label, text.maxWidth);
    }
    // Fitted once all exist, in their order.
    for (const auto& [label, maxWidth] : limits) engine::fitLabelToWidth(label, maxWidth);
}

void InfoPanelLayer::showWithAnimation() {
    // A repeated call must not register a second listener; it only runs the show animation again.
    if (!touchesOn_) {
        // The listener goes with the layer: the engine drops a node's listeners when it leaves.
        touchesOn_ = true;
        engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
            touchesBegan(touches, event);
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    panel_->runAction(showAction());
    engine::trace::Event("overlay.panel.shown").field("panel", screenName_);
}

void InfoPanelLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (hiding_) return;
    for (engine::Touch* touch : touches) {
        // The bounding box is in the layer's coordinates, hence the conversion of the touch
        // through the layer. Returning after the first hit keeps two fingers from starting two
        // hides.
        if (touch && panel_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
            startHiding();
            return;
        }
    }
}

void InfoPanelLayer::menuItemPressed(engine::Ref*) {
    // OK lies on the picture, so one tap may also reach touchesBegan; whichever comes second finds
    // hiding_ set.
    if (!hiding_) startHiding();
}

void InfoPanelLayer::startHiding() {
    hiding_ = true;
    hideWithAnimation();
}

void InfoPanelLayer::hideWithAnimation() {
    SoundManager::getInstance()->playButtonSound();
    engine::trace::Event("overlay.panel.hide").field("panel", screenName_);
    panel_->runAction(engine::Sequence::create({hideAction(), engine::CallFunc::create([this] { closeStep(); })}));
}

void InfoPanelLayer::closeStep() {
    // The owner may drop its last reference while it is told.
    engine::RefPtr<InfoPanelLayer> keep(this);
    engine::trace::Event("overlay.panel.closed").field("panel", screenName_);
    // The owner is told before the panel is taken from its parent.
    notifyHidden();
    removeFromParent();
}
