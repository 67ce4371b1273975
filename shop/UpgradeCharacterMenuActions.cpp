/*
 * Drives the shop page where the player browses cars or drivers, picks or buys one, and moves on
 * to another screen. Arrow presses and touches first change currentCarType_ or currentDriverType_,
 * and the previews and labels are then rebuilt from those two fields. Two fields gate the input:
 * isSliding_ holds off browsing while a preview moves, and buyPopup_ blocks the buttons and
 * touches for as long as a popup exists. The ways out all pass through leave, which lets one
 * screen change through.
 */
#include "shop/UpgradeCharacterMenu.h"

#include "actors/CarAsset.h"
#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/LevelManager.h"
#include "app/LocalizedText.h"
#include "app/SoundManager.h"
#include "app/TextFormat.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/effects/ClippingNode.h"
#include "engine/events/Touch.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "platform/SharedMediator.h"
#include "shop/BuyPopupLayer.h"
#include "shop/CarItemsData.h"
#include "shop/CoinPayment.h"
#include "shop/ItemData.h"
#include "shop/ShopWidgets.h"

namespace {

constexpr const char* kCategory = "UpgradeBoatMenu";
constexpr const char* kPopupCategory = "Buypopup";
constexpr float kSlideTime = 0.5f;
// Slightly longer than kSlideTime, so the small side previews are swapped after the large one has
// arrived.
constexpr float kSidePreviewDelay = 0.55f;
constexpr float kPreviewScale = 0.8f;
constexpr float kSidePreviewScale = 0.4f;
constexpr float kPreviewY = 310.0f;
constexpr int kPopupZOrder = 10;

void sendEvent(const char* category, const char* action, const std::string& label) {
    SharedMediator::sharedMediator()->sendEvent(category, action, label.c_str(), 1);
}
void buttonEvent(const std::string& label) { sendEvent(kCategory, "Button Pressed", label); }
void touchEvent(const std::string& label) { sendEvent(kCategory, "Touch screen", label); }

// The second modulo is for steps below zero, because % keeps the sign of the dividend. With a
// count of 3, stepping -1 from 0 gives -1 and then 2; stepping 1 from 2 gives 0.
int wrapped(int value, int step, int count) { return ((value + step) % count + count) % count; }

// The rectangle of the size whose lower-left corner lies half the size below
// and left of the node's bounding-box origin.
bool holds(const engine::Node* node, engine::Size size, engine::Vec2 point) {
    if (!node) return false;
    // A box origin of (100, 100) and a size of 40 by 20 cover x from 80 to 120 and y from 90 to
    // 110, edges included.
    const engine::Vec2 corner = node->getBoundingBox().origin - engine::Vec2(size.width / 2, size.height / 2);
    return point.x >= corner.x && point.y >= corner.y && point.x <= corner.x + size.width &&
           point.y <= corner.y + size.height;
}

} // namespace

// --- previews ---------------------------------------------------------------------

CarAsset* UpgradeCharacterMenu::createPreview(CarType car, DriverType driver) {
    CarAsset* preview = CharacterManager::getInstance()->createCar(car, driver, getUINode());
    if (!preview) return nullptr;
    preview->setLocalZOrder(0);
    preview->removeBody();
    preview->prepareForMenu();
    return preview;
}

// None swaps the preview on the spot; the other kinds let the new one pass the old one. During a
// slide currentItem_ still means the old preview, and slideEnded hands the role over.
void UpgradeCharacterMenu::createCurrentItemWithAnimation(CreateItemAniamtionType kind) {
    if (kind == None) {
        if (currentItem_) currentItem_->removeFromParent();
        currentItem_ = createPreview(currentCarType_, currentDriverType_);
        if (!currentItem_) return;
        currentItem_->setPosition(at(480, kPreviewY));
        currentItem_->setLocalZOrder(-2);
        currentItem_->setScale(kPreviewScale);
        rearrangedCharacters();
        return;
    }
    SoundManager::getInstance()->playCharacterSlideSound();
    const bool fromLeft = kind == FromLeft;
    // Both previews travel the same way: with FromLeft the new one enters at x -200 while the old
    // one leaves for 200 beyond the right edge.
    const engine::Vec2 left(-200, kPreviewY), right(visibleSize_.width + 200, kPreviewY);
    CarAsset* preview = createPreview(currentCarType_, currentDriverType_);
    if (preview) {
        preview->setPosition(fromLeft ? left : right);
        preview->setLocalZOrder(-2);
        preview->setScale(kPreviewScale);
        preview->runAction(engine::EaseOut::create(engine::MoveTo::create(kSlideTime, at(480, kPreviewY)), 0.5f));
    }
    auto end = engine::CallFunc::create([this, preview] { slideEnded(preview); });
    isSliding_ = true;
    // Without an old preview to carry the ending, the menu itself waits the same half second, so
    // slideEnded runs either way and clears isSliding_.
    if (currentItem_) {
        currentItem_->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveTo::create(kSlideTime, fromLeft ? right : left), 0.55f), end}));
    } else {
        runAction(engine::Sequence::create({engine::DelayTime::create(kSlideTime), end}));
    }
}

// Runs inside the old preview's own action, so the preview stays alive to
// the end of the frame.
void UpgradeCharacterMenu::slideEnded(CarAsset* preview) {
    // The retain paired with autorelease puts off the last release until the pool is drained;
    // removeFromParent alone could destroy the node whose action is still running.
    if (currentItem_) {
        currentItem_->retain();
        currentItem_->autorelease();
        currentItem_->removeFromParent();
    }
    currentItem_ = preview;
    isSliding_ = false;
    rearrangedCharacters();
}

void UpgradeCharacterMenu::createNextItem() {
    if (nextItem_) nextItem_->removeFromParent();
    // On the car page the neighbour is another car with the current driver, otherwise another
    // driver in the current car. After the last type comes type 0.
    nextItem_ = isCarPage_ ? createPreview(CarType(wrapped(currentCarType_, 1, kCarTypeCount)), currentDriverType_)
                           : createPreview(currentCarType_, DriverType(wrapped(currentDriverType_, 1, kDriverTypeCount)));
    if (!nextItem_) return;
    nextItem_->setPosition(at(875, kPreviewY));
    nextItem_->setScale(kSidePreviewScale);
}

void UpgradeCharacterMenu::createPreviousItem() {
    if (previousItem_) previousItem_->removeFromParent();
    previousItem_ = isCarPage_
                        ? createPreview(CarType(wrapped(currentCarType_, -1, kCarTypeCount)), currentDriverType_)
                        : createPreview(currentCarType_, DriverType(wrapped(currentDriverType_, -1, kDriverTypeCount)));
    if (!previousItem_) return;
    previousItem_->setPosition(at(95, kPreviewY));
    previousItem_->setScale(kSidePreviewScale);
}

bool UpgradeCharacterMenu::isStoredSelection() const {
    CharacterManager* garage = CharacterManager::getInstance();
    // Both halves must match: the stored driver in a car that is only being looked at does not
    // count as selected.
    return currentDriverType_ == garage->getSelectedDriverType() && currentCarType_ == garage->getSelectedCarType();
}

void UpgradeCharacterMenu::rearrangedCharacters() {
    // The two moves cancel out, up 8 and down 8 over four seconds, so the movement brings the
    // preview back to its height after each round.
    if (currentItem_) {
        currentItem_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::EaseInOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 8)), 2.2f),
             engine::EaseInOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, -8)), 2.2f)})));
    }
    const bool selected = isStoredSelection();
    selectedItem_->setVisible(selected);
    selectItem_->setVisible(!selected);
}

// --- browsing ---------------------------------------------------------------------

void UpgradeCharacterMenu::leftArrowItemPressed(engine::Ref*) {
    // Refused during a slide, since slideEnded holds on to one particular preview and a second
    // slide would still start from the old one.
    if (buyPopup_ || isSliding_) return;
    buttonEvent("Left Arrow");
    stepAndSlide(-1);
}

void UpgradeCharacterMenu::rightArrowItemPressed(engine::Ref*) {
    if (buyPopup_ || isSliding_) return;
    buttonEvent("Right Arrow");
    stepAndSlide(1);
}

// The type changes before anything is drawn, because the labels and previews all read the fields.
// A step of -1 brings the new preview in from the left.
void UpgradeCharacterMenu::stepAndSlide(int step) {
    if (isCarPage_) {
        currentCarType_ = CarType(wrapped(currentCarType_, step, kCarTypeCount));
        updateCarInfo(true);
    } else {
        currentDriverType_ = DriverType(wrapped(currentDriverType_, step, kDriverTypeCount));
        updateCharacterInfo();
    }
    engine::trace::Event("shop.selection.show")
        .field("car", static_cast<int>(currentCarType_))
        .field("driver", static_cast<int>(currentDriverType_));
    createCurrentItemWithAnimation(step < 0 ? FromLeft : FromRight);
    // The callback reads the current types when it fires, not those of the moment it was queued.
    runAction(engine::Sequence::create({engine::DelayTime::create(kSidePreviewDelay), engine::CallFunc::create([this] {
                                            createNextItem();
                                            createPreviousItem();
                                        })}));
}

void UpgradeCharacterMenu::boatItemPressed(engine::Ref*) {
    if (buyPopup_ || isSliding_) return;
    SoundManager::getInstance()->playButtonSound();
    buttonEvent("Boat Item");
    // Leaving the driver page drops a driver that was only looked at; the car page starts with the
    // stored one.
    currentDriverType_ = CharacterManager::getInstance()->getSelectedDriverType();
    showPage(true);
}

void UpgradeCharacterMenu::characterItemPressed(engine::Ref*) {
    if (buyPopup_ || isSliding_) return;
    SoundManager::getInstance()->playButtonSound();
    buttonEvent("Character Item");
    currentCarType_ = CharacterManager::getInstance()->getSelectedCarType();
    showPage(false);
}

void UpgradeCharacterMenu::showPage(bool carPage) {
    isCarPage_ = carPage;
    boatItem_->setEnabled(!carPage);
    characterItem_->setEnabled(carPage);
    if (carPage)
        updateCarInfo(false);
    else
        updateCharacterInfo();
    createCurrentItemWithAnimation(None);
    createNextItem();
    createPreviousItem();
}

// --- selecting and buying -----------------------------------------------------------

void UpgradeCharacterMenu::selectItemPressed(engine::Ref*) {
    if (buyPopup_) return;
    SoundManager::getInstance()->playCharacterBuySound();
    CharacterManager* garage = CharacterManager::getInstance();
    // Cars and drivers follow different rules: a car depends only on the last unlocked level,
    // while a driver must also be free, owned or paid for.
    const int last = LevelManager::getInstance()->getLastUnlockedLevelIndex();
    if (isCarPage_) {
        const std::string key = carNameWithType(currentCarType_);
        const engine::Value& car = itemAt(carItems_, key);
        const int from = itemAt(car, "UnlockFromLevel").asInt();
        buttonEvent("Select Car " + key);
        std::string message;
        // A locked car without a text key leaves the message empty, and then no popup opens.
        // Usable cars are taken at once, without a price.
        switch (carStateOf(last, from, itemAt(car, "UnlockToLevel").asInt())) {
        case CarState::Locked: message = carUnlockTextKey(from).empty() ? "" : localizedText(carUnlockTextKey(from)); break;
        case CarState::Usable:
            garage->takeCar(currentCarType_);
            engine::trace::Event("shop.selection.select").field("car", static_cast<int>(currentCarType_));
            rearrangedCharacters();
            updateCarInfo(false);
            break;
        case CarState::Outdated: message = localizedText("changeWithBetterBoatToPlay"); break;
        }
        if (!message.empty()) openBuyPopup(false, message, 0);
        return;
    }

    const std::string key = characterNameWithType(currentDriverType_);
    const engine::Value& driver = itemAt(characterItems_, key);
    const int unlockLevel = itemAt(driver, "LevelToUnlock").asInt();
    buttonEvent("Select Car " + key);
    // The level comes before the price: a driver that is not yet unlocked cannot be bought,
    // whatever the balance.
    if (last < unlockLevel) {
        const std::string textKey = driverUnlockTextKey(unlockLevel);
        if (!textKey.empty()) openBuyPopup(false, localizedText(textKey), 0);
        return;
    }
    const int price = itemAt(driver, "Price").asInt();
    if (price < 1 || garage->isDriverBought(currentDriverType_)) {
        garage->takeDriver(currentDriverType_);
        engine::trace::Event("shop.selection.select").field("driver", static_cast<int>(currentDriverType_));
        rearrangedCharacters();
        updateCharacterInfo();
        return;
    }
    // The price passed on decides what accepting does. With 300 coins and a price of 500 the popup
    // gets 0, and accepting leads to the coin shop; with 500 coins it gets 500, and accepting
    // leads to the payment.
    if (CoinsManager::getInstance()->getCoinsCount() < price) {
        openBuyPopup(true, localizedText("notEnoughCoins"), 0);
    } else {
        openBuyPopup(true, formatText(localizedText("buyConfirm"), price), price);
    }
}

// buyPopup_ doubles as the flag for an open popup. If creation fails it stays null, so the buttons
// keep working.
void UpgradeCharacterMenu::openBuyPopup(bool twoButtons, const std::string& text, int price) {
    buyPopup_ = BuyPopupLayer::create();
    if (!buyPopup_) return;
    buyPopup_->setDelegate(this);
    buyPopup_->createButtons(twoButtons);
    if (price > 0) buyPopup_->setCoins(price);
    buyPopup_->setString(text);
    getUINode()->addChild(buyPopup_, kPopupZOrder);
    engine::trace::Event("shop.popup.shown").field("buttons", twoButtons ? 2 : 1).field("price", price);
}

void UpgradeCharacterMenu::buyPopupLayerDidAppear() {}

void UpgradeCharacterMenu::buyPopupLayerAcceptPressed() {
    const int price = buyPopup_ ? buyPopup_->getCoins() : 0;
    if (price < 1) {
        sendEvent(kPopupCategory, "Button Pressed", "Get more coins");
        leave(Exit::CoinShop);
        return;
    }
    sendEvent(kPopupCategory, "Button Pressed", "Buy Character");
    // The balance may have changed since the popup opened.
    const bool paid = payCoins(price, "driver " + characterNameWithType(currentDriverType_), [this] {
        // Ownership is recorded before the selection, and both halves are written, so the pair on
        // view becomes the stored one.
        CharacterManager* garage = CharacterManager::getInstance();
        garage->buyDriver(currentDriverType_);
        garage->buyCar(currentCarType_);
        garage->setSelectCarWithCarType(currentCarType_);
        garage->setSelectDriverWithCarType(currentDriverType_);
    });
    if (!paid) return;
    updateCoins();
    rearrangedCharacters();
    if (isCarPage_) {
        updateCarInfo(false);
    } else {
        updateCharacterInfo();
    }
}

void UpgradeCharacterMenu::buyPopupLayerDiscardPressed() { sendEvent(kPopupCategory, "Button Pressed", "discard"); }

void UpgradeCharacterMenu::buyPopupLayerDidDisappear() {
    menu_->setEnabled(true);
    // From here the button and touch handlers react again. Clearing it on accept or discard would
    // let presses through while the popup is still closing.
    buyPopup_ = nullptr;
}

// --- leaving ----------------------------------------------------------------------

void UpgradeCharacterMenu::backItemPressed(engine::Ref*) {
    if (buyPopup_) return;
    GameNavigator* navigator = GameNavigator::getInstance();
    // Back returns to the garage when the player came from there, and to the main menu otherwise.
    // Without a navigator leave does nothing.
    leave(navigator && navigator->getPreviousSceneType() == kSceneUpgradeBoat ? Exit::Garage : Exit::MainMenu);
    buttonEvent("Back");
    SoundManager::getInstance()->playButtonSound();
}

void UpgradeCharacterMenu::upgradeBoatItemPressed(engine::Ref*) {
    if (buyPopup_ || isSliding_) return;
    buttonEvent("Garage");
    leave(Exit::Garage);
    SoundManager::getInstance()->playButtonSound();
}

// The screen is about to be replaced: only the first way out whose screen
// could be made is taken.
void UpgradeCharacterMenu::leave(Exit exit) {
    if (isLeaving_) return;
    GameNavigator* navigator = GameNavigator::getInstance();
    if (!navigator) return;
    // isLeaving_ takes the result of the call, so a screen that could not be made leaves the menu
    // usable and the next press can try again.
    switch (exit) {
    case Exit::MainMenu: isLeaving_ = navigator->openMainMenu() != nullptr; break;
    case Exit::Garage: isLeaving_ = navigator->openUpgradeBoatMenu(-1); break;
    case Exit::CoinShop: isLeaving_ = navigator->openCoinsShopScene(); break;
    }
}

// --- touches ----------------------------------------------------------------------

void UpgradeCharacterMenu::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (buyPopup_ || touches.empty() || !touches.front()) return;
    const engine::Vec2 point = touches.front()->getLocation();
    // The checks are not exclusive, but an arrow press that starts a slide sets isSliding_, which
    // rules out the preview and the coin monitor for the same touch.
    if (holds(rightMonitor_, rightMonitorScreen_->getContentSize(), point)) {
        rightArrowItemPressed(nullptr);
        touchEvent("Right Monitor");
    }
    if (holds(leftMonitor_, leftMonitorScreen_->getContentSize(), point)) {
        leftArrowItemPressed(nullptr);
        touchEvent("Left Monitor");
    }
    if (currentItem_ && !isSliding_) {
        const engine::Size boat = currentItem_->getBoatSprite()->getContentSize();
        // A 200 by 100 boat sprite gives an area of 200 by 170, reaching 100 to each side and 85
        // up and down from the box origin.
        if (holds(currentItem_, engine::Size(boat.width, boat.height + 70), point)) {
            touchEvent("Character");
            // A touch on the stored pair goes straight to the garage; on another pair it acts like
            // the select button, with the same checks and popups.
            if (isStoredSelection()) {
                leave(Exit::Garage);
            } else {
                selectItemPressed(nullptr);
            }
        }
    }
    if (coinMonitor_ && !isSliding_ && coinMonitor_->getBoundingBox().containsPoint(point)) {
        touchEvent("Coins");
        leave(Exit::CoinShop);
    }
}

void UpgradeCharacterMenu::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}
void UpgradeCharacterMenu::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
void UpgradeCharacterMenu::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
