/*
 * Runs the garage screen: it loads a scene file, lays the car, cards, buttons, coin count, hint
 * arrow and warning over it, and then reacts to input. A button press goes to one handler that
 * picks the next screen by tag. A touch on a card's resting tile goes to that card, which takes
 * the payment itself and reports back through boatItemUpgraded; there the coins, warning, hint and
 * car are brought up to date. Two stored flags remember whether the air tank and battery hints
 * have been followed. The layout steps read the saved screen size and origin, so those are set
 * first.
 */
#include "shop/UpgradeBoatMenu.h"

#include "actors/CarAsset.h"
#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/LocalizedText.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"
#include "shop/ShopWidgets.h"

namespace {

constexpr const char* kCategory = "UpgradeBoatMenu";
constexpr const char* kAirHelpKey = "UpgradedBoatAir";
constexpr const char* kBatteryHelpKey = "UpgradedBoatBattary";
// The cards from left to right.
constexpr UpgradeBoatMenuItemType kCardOrder[] = {kUpgradeAirTank, kUpgradeBattery, kUpgradePropeller, kUpgradeGun,
                                                   kUpgradeEngine};
// Seconds for one half of a jolt, up or down, so a whole jolt takes 0.1.
constexpr float kShakeStep = 0.05f;
constexpr const char* kGlass = "UpgradeCharacterMenu/Button-Glass-01.png";

// A nonzero number under the key means that the hint has been followed.
bool helpKeySet(const char* key) { return SharedMediator::sharedMediator()->getIntForKey(key) != 0; }

void setHelpKey(const char* key) {
    SharedMediator* storage = SharedMediator::sharedMediator();
    // This storage call takes the value first and the key second.
    storage->setIntForKey(1, key);
    storage->synchronize();
}

engine::MenuItemSprite* garageButton(const std::string& icon, int tag, float x, float y, float scale,
                                     const engine::MenuItem::Callback& callback) {
    const std::string plate = "UpgradeCharacterMenu/Button-02.png";
    // Both states share plate and icon; the held one differs by its glass at full strength, 255
    // against 127.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(composedImage(plate, icon, kGlass, 127),
                                                                  composedImage(plate, icon, kGlass, 255), callback);
    item->setTag(tag);
    item->setPosition(x, y);
    item->setScale(scale);
    return item;
}

// The GO button is its glass with the icon on it, a little right of centre.
engine::Sprite* goImage(uint8_t glassOpacity) {
    engine::Sprite* glass = shopSprite(kGlass);
    glass->setOpacity(glassOpacity);
    engine::Sprite* icon = shopSprite("MenuIcons/Go-01-01.png");
    icon->setPosition(engine::Vec2(glass->getContentSize().width / 2 + 8, glass->getContentSize().height / 2));
    glass->addChild(icon);
    return glass;
}

engine::Label* warningLabel(engine::Sprite* balloon, const char* key) {
    const engine::Size size = balloon->getContentSize();
    engine::Label* label = shopLabel(localizedText(key), "Fonts/NotoSans-Bold.ttf", 40);
    // The text sits 15 left of the middle to leave room for the icon at the right edge. On a
    // balloon 400 wide its centre is at 185 and its width is fitted to 350.
    label->setPosition((size.width - 30) / 2, size.height / 2);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setVisible(false);
    label->setTextColor(engine::Color4B(246, 223, 158, 255));
    balloon->addChild(label);
    engine::fitLabelToWidth(label, size.width - 50);
    return label;
}

// Takes the distance from the balloon's right edge to the icon. The icon stays hidden until
// createWarning picks it.
engine::Sprite* warningIcon(engine::Sprite* balloon, const char* picture, float fromRight) {
    engine::Sprite* icon = shopSprite(picture);
    icon->setPosition(balloon->getContentSize().width - fromRight, balloon->getContentSize().height / 2);
    icon->setVisible(false);
    balloon->addChild(icon);
    return icon;
}

} // namespace

UpgradeBoatMenu* UpgradeBoatMenu::createSceneWithContentsOfFile(const std::string& path, int warning) {
    // The cast chooses the overload with the warning argument; the name alone is ambiguous, since
    // the one-argument version of the base class is visible here too.
    auto initialiser = static_cast<bool (UpgradeBoatMenu::*)(const std::string&, int)>(
        &UpgradeBoatMenu::initWithContentOfFile);
    return engine::createWith(initialiser, path, warning);
}

bool UpgradeBoatMenu::initWithContentOfFile(const std::string& path, int warning) {
    // The base load comes first because the steps below ask it for its world and interface nodes.
    // When it fails, no view is tracked and nothing is built.
    if (!LevelScene::initWithContentOfFile(path)) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    origin_ = director->getAppendedOrigin();
    SharedMediator::sharedMediator()->trackView("UpgradeBoatMenu");
    FacebookMediator::getInstance()->openUpgradeShop();
    createButtons();
    createCar();
    createDecor();
    createCards();
    createCoins();
    createHelpArrow();
    createWarning(warning);
    return true;
}

void UpgradeBoatMenu::createButtons() {
    using namespace std::placeholders;
    // The five buttons share this handler, so each must carry its own tag.
    auto pressed = std::bind(&UpgradeBoatMenu::menuItemPressed, this, _1);
    const engine::Vec2 o = origin_;
    engine::MenuItemSprite* go = engine::MenuItemSprite::create(goImage(127), goImage(255), pressed);
    go->setTag(kGoButton);
    go->setPosition(o.x + 835, o.y + 407);
    go->setScale(1.09f);
    engine::Menu* menu = engine::Menu::create(
        garageButton("MenuIcons/Map-01-01.png", kMapButton, o.x + 83, o.y + 362, 0.55f, pressed),
        garageButton("MenuIcons/shop-01-01.png", kCarShopButton, o.x + 83, o.y + 462, 0.7f, pressed),
        garageButton("MenuIcons/coin-shop-01-01.png", kCoinShopButton, o.x + 184, o.y + 462, 0.55f, pressed),
        garageButton("MenuIcons/homw-01-01.png", kHomeButton, o.x + 83, o.y + 558, 0.55f, pressed), go);
    // With the menu at zero, the items' positions are plain scene coordinates.
    menu->setPosition(0, 0);
    addChild(menu);
}

void UpgradeBoatMenu::createCar() {
    engine::Node* world = getGameWorldNode();
    // No world node means no car. The later users of car_ test for null, so the screen still works
    // without one.
    car_ = world ? CharacterManager::getInstance()->createSelectedCar(world) : nullptr;
    if (!car_) return;
    car_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 120);
    car_->removeBody();
    car_->prepareForMenu();
    car_->setScale(0.6f);
    // The moves are relative and cancel out: 4 up in two seconds, 4 down in the next two. The car
    // therefore doesn't drift, and the jolts of shakeCharacter can be added on top.
    car_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 4)), 2.2f),
         engine::EaseInOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, -4)), 2.2f)})));
}

void UpgradeBoatMenu::createDecor() {
    engine::Node* back = getBackUINode();
    if (!back) return;
    engine::Sprite* background = shopSprite("Upgrade/background.jpg");
    background->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    back->addChild(background);
    const engine::Vec2 o = origin_;
    addParticles(back, "Particles/new/Livlivi TOP.plist", o.x + 490, o.y + 613);
    addParticles(back, "Particles/new/Bubble-1.plist", o.x + 215, o.y + 116);
    addParticles(back, "Particles/new/Bubble-1.plist", o.x + 144, o.y + 97);
    addParticles(back, "Particles/new/Bubble-1.plist", o.x + 773, o.y + 84);
}

void UpgradeBoatMenu::createCards() {
    for (int i = 0; i < 5; ++i) {
        UpgradeBoatMenuItem* card = UpgradeBoatMenuItem::createNodeWithItemType(kCardOrder[i]);
        // A card that cannot be made leaves a gap, as the places of the others depend on i alone.
        if (!card) continue;
        // The cards stand 185 apart, at 109, 294, 479, 664 and 849 from the origin. The help arrow
        // uses fixed places near the first two, so a change to the spacing or to kCardOrder must
        // be carried over to it.
        card->setPosition(origin_.x + 109 + 185.0f * static_cast<float>(i), origin_.y + 160);
        card->setDelegate(this);
        // Depth 2 puts the cards over the warning balloon at 0 and under the help arrow at 3.
        addChild(card, 2);
        cards_.pushBack(card);
    }
}

void UpgradeBoatMenu::createCoins() {
    engine::Node* ui = getUINode();
    if (!ui) return;
    const engine::Vec2 o = origin_;
    const CoinMonitor monitor = addCoinMonitor(ui, std::to_string(CoinsManager::getInstance()->getCoinsCount()),
                                               engine::Vec2(o.x + 845, o.y + 570), 0.8f);
    // Either may be missing from the screen: the label is null without its digits, and both stay
    // null without an interface node. updateCoins copes with both cases.
    coinsLabel_ = monitor.label;
    coinsIcon_ = monitor.icon;
    addParticles(ui, "Particles/new/Nakadi L.plist", o.x + 316, o.y + 470);
    addParticles(ui, "Particles/new/Nakadi R.plist", o.x + 642, o.y + 470);
    addParticles(ui, "Particles/Upgradeboat/lighte.plist", o.x + 300, o.y + 570);
    // addParticles returns a plain node, but what it makes is a ParticleSystemQuad, so the cast
    // holds; a null result stays null.
    upgradeBurst_ = static_cast<engine::ParticleSystemQuad*>(
        addParticles(ui, "Particles/Upgradeboat/ubgrade lighte.plist", o.x + 480, o.y + 430));
    // Kept silent until a purchase restarts it with resetSystem.
    if (upgradeBurst_) upgradeBurst_->stopSystem();
}

void UpgradeBoatMenu::createHelpArrow() {
    helpArrow_ = shopSprite("UpgradeBoatMenu/arrow.png");
    helpArrow_->setPosition(origin_.x + 105, origin_.y + 155);
    helpArrow_->setVisible(false);
    helpArrow_->setScale(0.8f);
    // The pulse runs even while the arrow is hidden, so showing it later takes no more than the
    // visible flag. The scale of 0.8 is just the start; after that it swings between 0.9 and 1.0.
    helpArrow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f)})));
    addChild(helpArrow_, 3);
    if (!helpKeySet(kBatteryHelpKey)) {
        helpArrow_->setVisible(true);
        helpArrow_->setPosition(origin_.x + 295, origin_.y + 155);
    }
    // Tested after the battery so that the air tank wins. With neither hint followed the arrow
    // ends at 107, with just the air tank done it stays at 295, and with both done it is never
    // shown.
    if (!helpKeySet(kAirHelpKey)) {
        helpArrow_->setVisible(true);
        helpArrow_->setPosition(origin_.x + 107, origin_.y + 155);
    }
}

void UpgradeBoatMenu::createWarning(int warning) {
    warningBalloon_ = shopSprite("GameHudLayer/Ballon-Warning-BG.png");
    warningBalloon_->setPosition(visibleSize_.width / 2, origin_.y + 335);
    warningBalloon_->setCascadeOpacityEnabled(true);
    warningBalloon_->setVisible(false);
    addChild(warningBalloon_, 0);
    // Icons and labels of both kinds are built whatever the warning is, because boatItemUpgraded
    // looks at the icons after any air tank or battery purchase.
    airWarningIcon_ = warningIcon(warningBalloon_, "GameHudLayer/Ballon-Warning-02.png", 10);
    lowOxygenLabel_ = warningLabel(warningBalloon_, "lowOxygen");
    batteryWarningIcon_ = warningIcon(warningBalloon_, "GameHudLayer/Ballon-Warning-01.png", 20);
    lowBatteryLabel_ = warningLabel(warningBalloon_, "lowBattery");

    engine::Label* label = nullptr;
    if (warning == kLowAirWarning) {
        label = lowOxygenLabel_;
        airWarningIcon_->setVisible(true);
    } else if (warning == kLowBatteryWarning) {
        label = lowBatteryLabel_;
        batteryWarningIcon_->setVisible(true);
    }
    // Any other kind ends here with the balloon still hidden.
    if (!label) return;
    warningBalloon_->setVisible(true);
    label->setVisible(true);
    // The text alone pulses, between full opacity and 100; the balloon and icon stay steady.
    label->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(1.0f, 100)})));
    engine::trace::Event("shop.garage.warning").field("kind", warning);
}

void UpgradeBoatMenu::menuItemPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item) return;
    // The scene is about to be replaced: a button acts once, unless its
    // screen could not be made.
    item->setEnabled(false);
    SoundManager* sound = SoundManager::getInstance();
    SharedMediator* mediator = SharedMediator::sharedMediator();
    GameNavigator* navigator = GameNavigator::getInstance();
    const int tag = item->getTag();
    // Indexed by tag, so the order must follow ButtonTag.
    const char* labels[] = {"Open Map", "Upgrade Character", "Coin Shop", "GO", "Home"};
    // Keeps the tag inside the labels array before it is used as an index.
    if (tag < kMapButton || tag > kHomeButton) return;
    engine::trace::Event("shop.garage.press").field("button", labels[tag]);
    // GO has its own sound and also reports the coins the player leaves with, so it is dealt with
    // apart from the other four.
    if (tag == kGoButton) {
        sound->playGoSound();
        mediator->sendEvent(kCategory, "Button Pressed", "GO", 1);
        mediator->sendEvent(kCategory, "Remind Coins", "Count",
                            static_cast<float>(CoinsManager::getInstance()->getCoinsCount()));
        // The button comes back to life when the loading scene did not open.
        item->setEnabled(navigator && !navigator->openLoadingScene(navigator->getCurrentLevelIndex()));
        return;
    }
    sound->playButtonSound();
    mediator->sendEvent(kCategory, "Button Pressed", labels[tag], 1);
    if (!navigator) return;
    bool opened = false;
    switch (tag) {
    case kMapButton: opened = navigator->openMapScene(false); break;
    case kCarShopButton: opened = navigator->openUpgradeCharacterMenu(); break;
    case kCoinShopButton: opened = navigator->openCoinsShopScene(); break;
    // This call returns a pointer where the others return a bool, hence the comparison.
    case kHomeButton: opened = navigator->openMainMenu() != nullptr; break;
    default: break;
    }
    item->setEnabled(!opened);
}

void UpgradeBoatMenu::updateCoins() {
    if (coinsLabel_) coinsLabel_->setString(std::to_string(CoinsManager::getInstance()->getCoinsCount()));
    // Comes after the new text, since the icon's place depends on the width of the digits: going
    // from 1000 to 900 narrows the count and moves its left edge.
    placeCoinIconBeside(coinsIcon_, coinsLabel_);
}

// Called by a card once the coins are paid and the step is stored. The balance is read afresh, so
// the price argument isn't needed.
void UpgradeBoatMenu::boatItemUpgraded(UpgradeBoatMenuItemType kind, int, engine::Sprite* gun) {
    updateCoins();
    shakeCharacter(10);
    if (upgradeBurst_) upgradeBurst_->resetSystem();
    SoundManager* sound = SoundManager::getInstance();
    // The upgrade answers the warning that was shown for it.
    const auto clearWarning = [this](engine::Node* icon) {
        // The icon's own flag tells which warning is on. Buying a battery step during an air
        // warning finds the battery icon hidden and leaves the balloon up.
        if (!icon->isVisible()) return;
        // Hiding the balloon hides the label inside it too.
        warningBalloon_->setVisible(false);
        icon->setVisible(false);
    };
    switch (kind) {
    case kUpgradeAirTank:
        clearWarning(airWarningIcon_);
        sound->playAirBallonBuySound();
        break;
    case kUpgradeBattery:
        clearWarning(batteryWarningIcon_);
        sound->playBatteryBuySound();
        break;
    case kUpgradeEngine: sound->playEngineBuySound(); break;
    case kUpgradePropeller: sound->playPropellerBuySound(); break;
    case kUpgradeGun: sound->playGunBuySound(); break;
    }
    upgradeBoatHelp(kind);
    // Gun cards send a sprite to put on the car; for the other kinds it is null.
    if (gun && car_) car_->setGun(gun);
}

bool UpgradeBoatMenu::isUpgradeBoatHelp(UpgradeBoatMenuItemType kind) {
    if (kind == kUpgradeAirTank) return helpKeySet(kAirHelpKey);
    if (kind == kUpgradeBattery) return helpKeySet(kBatteryHelpKey);
    // The remaining kinds have no hint and so count as followed.
    return true;
}

void UpgradeBoatMenu::upgradeBoatHelp(UpgradeBoatMenuItemType kind) {
    if (kind == kUpgradeAirTank && !helpKeySet(kAirHelpKey)) {
        // Looks at the battery flag before the air flag is stored. When the air tank is bought
        // first, the arrow moves on to the battery card; when the battery is bought first, it
        // stays at the air tank. The second of the two purchases hides it.
        if (!helpKeySet(kBatteryHelpKey)) helpArrow_->setPosition(origin_.x + 295, origin_.y + 155);
        setHelpKey(kAirHelpKey);
    }
    if (kind == kUpgradeBattery && !helpKeySet(kBatteryHelpKey)) setHelpKey(kBatteryHelpKey);
    if (helpKeySet(kAirHelpKey) && helpKeySet(kBatteryHelpKey)) helpArrow_->setVisible(false);
}

void UpgradeBoatMenu::shakeCharacter(float amplitude) {
    // Falls by one a jolt and ends below 1, so any start amplitude ends.
    if (amplitude < 1.0f || !car_) return;
    // Each jolt returns to where it began, so overlapping shakes leave no offset behind. The
    // callback starts the next jolt: from 10 the heights run 10, 9 and so on to 1, ten jolts in
    // about one second, and the call with 0 stops.
    car_->runAction(engine::Sequence::create({engine::MoveBy::create(kShakeStep, engine::Vec2(0, amplitude)),
                                              engine::MoveBy::create(kShakeStep, engine::Vec2(0, -amplitude)),
                                              engine::CallFunc::create([this, amplitude] {
                                                  shakeCharacter(amplitude - 1);
                                              })}));
}

void UpgradeBoatMenu::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !touches.front()) return;
    // One finger counts; further touches in the same event are ignored.
    const engine::Vec2 location = touches.front()->getLocation();
    for (UpgradeBoatMenuItem* card : cards_) {
        engine::Sprite* tile = card->getActiveBoatItem();
        // There is no active tile while a card's strip is between two variants, so a touch does
        // nothing then.
        if (!tile) continue;
        // In the tile's own coordinates the card's position and scale drop out, and the test is a
        // plain 0 to width and 0 to height, edges excluded.
        const engine::Vec2 inTile = tile->convertToNodeSpace(location);
        const engine::Size size = tile->getContentSize();
        // The first touch opens the price panel and a later one confirms, as buy() acts for
        // whichever button is ready.
        if (inTile.x > 0 && inTile.y > 0 && inTile.x < size.width && inTile.y < size.height) card->buy();
    }
}
