/*
 * Tracks a single touch from press to release over a set of items. A claimed touch sets tracking_
 * and selects an item, moves shift the selection, and release or cancellation clears both, with
 * only a release able to activate. Leaving the scene clears them too, so the menu does not stay
 * stuck in a held state.
 */
#include "engine/menus/Menu.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/menus/MenuItem.h"

#include <algorithm>

namespace engine {

Menu* Menu::createWithArray(const RefVector<MenuItem>& items) { return createWith(&Menu::initWithArray, items); }

Menu* Menu::createWithItem(MenuItem* item) { return create(item); }

bool Menu::initWithArray(const RefVector<MenuItem>& items) {
    if (!Layer::init()) return false;
    Size window = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(window);
    setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
    int z = 0;
    // Rising z order makes later items draw above earlier ones.
    for (MenuItem* item : items) addChild(item, z++);

    listener_ = EventListenerTouchOneByOne::create();
    // The menu holds its own reference so that the destructor can still name the listener; the
    // release there balances it.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

Menu::~Menu() {
    if (listener_) {
        // The callbacks capture this, so the listener must leave the dispatcher before the menu is
        // gone.
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

bool Menu::canTakeTouches() const {
    // While one touch is tracked, a second finger is refused and passes to other listeners.
    if (!enabled_ || tracking_) return false;
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Vec2 location = touch->getLocation();
    // Topmost first: the last child drawn is the one the finger sees.
    const auto& children = children_.raw();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden or disabled items are passed over, so one beneath them can still be found.
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!canTakeTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch);
    // Covers staying off every item as well, when both are null. The touch stays tracked there, so
    // sliding back on selects again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    // This reference keeps the item alive after the selection is dropped. Clearing the state
    // before activate means its callback finds the menu ready for a new touch, and no member is
    // used afterwards.
    RefPtr<MenuItem> item = selectedItem_;
    dropSelection();
    // A release that jumped off the item without a move in between does not press it.
    if (item && itemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled() { dropSelection(); }

void Menu::dropSelection() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracking_ = false;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // A removed item must not be activated by the later release. tracking_ stays set, because the
    // touch itself is still held.
    if (child == selectedItem_.get()) {
        selectedItem_->unselected();
        selectedItem_.reset();
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    dropSelection();
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the one surplus gap the loop adds. Heights 20 and 30 with
    // padding 5 total 55, so y starts at 27.5 and the centres land at 17.5 and -12.5.
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : children_) {
        float extent = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.0f, y - extent / 2.0f));
        y -= extent + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    // Runs from the left edge rightwards: widths 40 and 60 with padding 10 total 110, so x starts
    // at -55 and the centres are -35 and 25.
    float x = -width / 2.0f;
    for (Node* child : children_) {
        float extent = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + extent / 2.0f, 0.0f));
        x += extent + padding;
    }
}

} // namespace engine
