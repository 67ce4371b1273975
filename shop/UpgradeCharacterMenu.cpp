/*
 * Builds the car and driver selection screen and keeps its info monitor in step with the item
 * looked at. Initialisation loads the scene and the two item tables, creates buttons, gauges and
 * labels once, then fills them for the selected car. From then on updateCarInfo and
 * updateCharacterInfo look up the entry of the current type, compare its unlock levels with the
 * last unlocked level, and show, hide or move those same widgets. Because the two share the
 * widgets, each has to settle the visibility of whatever the other may have left on screen. The
 * per-frame update only scrolls the interference strips of the side monitors.
 */
#include "shop/UpgradeCharacterMenu.h"

#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/LevelManager.h"
#include "app/LocalizedText.h"
#include "app/ThumbProgressPrimer.h"
#include "engine/director/Director.h"
#include "engine/effects/ClippingNode.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"
#include "shop/CarItemsData.h"
#include "shop/ItemData.h"
#include "shop/ShopWidgets.h"

namespace {

constexpr const char* kGlass = "UpgradeCharacterMenu/Button-Glass-01.png";
constexpr const char* kPlate = "UpgradeCharacterMenu/Button-02.png";
constexpr const char* kPagePlate = "UpgradeCharacterMenu/Button-01.png";
// In points per second; update multiplies it by dt, so a frame of 0.02 s moves a strip down by 1
// point.
constexpr float kStripSpeed = 50.0f;
// One height per attribute, from the top row down, in the order of kCarAttributeKeys. The label,
// track and value bar of a row take the same height.
constexpr float kRowHeights[UpgradeCharacterMenu::kAttributeCount] = {129, 106, 83, 60, 38};
// Names start at x 358 and the tracks at 443, so a name fitted to 86 ends at 444, right where its
// track begins. A larger value would let long translations run under the gauge.
constexpr float kStatLabelWidth = 86.0f;
constexpr float kInfoTextWidth = 265.0f;
const engine::Color4B kInfoGreen(63, 104, 91, 255);
const engine::Color4B kBlack(0, 0, 0, 255);

// The pressed and disabled images are composed on kPlate whatever plate is passed in, so a button
// on kPagePlate changes its plate when pressed or disabled. Without a disabled image the menu item
// gets null for it.
engine::MenuItemSprite* plateButton(const char* plate, const char* normalIcon, const char* pressedIcon,
                                    bool withDisabledImage, const engine::MenuItem::Callback& callback) {
    return engine::MenuItemSprite::create(composedImage(plate, normalIcon, kGlass, 127),
                                          composedImage(kPlate, pressedIcon, kGlass, 255),
                                          withDisabledImage ? composedImage(kPlate, normalIcon, kGlass, 255) : nullptr,
                                          callback);
}

// The label is already attached to the parent on return, so callers keep the pointer only to
// change the label later and must not add it again.
engine::Label* infoLabel(engine::Node* parent, const std::string& text, const char* font, float size,
                         engine::Vec2 position, engine::Vec2 anchor, const engine::Color4B& colour) {
    engine::Label* label = shopLabel(text, font, size);
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    label->setTextColor(colour);
    parent->addChild(label);
    return label;
}

} // namespace

UpgradeCharacterMenu* UpgradeCharacterMenu::createSceneWithContentsOfFile(const std::string& path) {
    return engine::createWith(&UpgradeCharacterMenu::initWithContentOfFile, path);
}

// The order matters. The base class has to load the scene first, since the builders attach to its
// UI node. The item tables and all widgets must exist before updateCarInfo, which uses them
// without null checks, and the strips must exist before scheduleUpdate starts the frame updates
// that move them.
bool UpgradeCharacterMenu::initWithContentOfFile(const std::string& path) {
    if (!LevelScene::initWithContentOfFile(path) || !getUINode()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    origin_ = director->getAppendedOrigin();
    SharedMediator::sharedMediator()->trackView("UpgradeCharacterMenu");
    FacebookMediator::getInstance()->openCharacterShop();

    CharacterManager* garage = CharacterManager::getInstance();
    isCarPage_ = true;
    isSliding_ = false;
    // Browsing starts from the stored selection. These two then say what is looked at, which can
    // differ from what the manager holds as selected.
    currentCarType_ = garage->getSelectedCarType();
    currentDriverType_ = garage->getSelectedDriverType();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    carItems_ = files->getValueMapFromFile("Files/CarItems.plist");
    characterItems_ = files->getValueMapFromFile("Files/CharacterItems.plist");
    // Looked up by name in the loaded scene, so this works only after the base initialisation.
    coinMonitor_ = getChildNodeWithName("Coin-Monitor-01");

    createMenuItems();
    createProgresses();
    createLabels();
    createCurrentItemWithAnimation(None);
    createNextItem();
    createPreviousItem();
    updateCarInfo(false);
    scheduleUpdate();
    return true;
}

void UpgradeCharacterMenu::createMenuItems() {
    using namespace std::placeholders;
    // The callbacks carry a bare pointer to this screen and don't keep it alive, so they must not
    // run after it is destroyed.
    auto bound = [this](void (UpgradeCharacterMenu::*handler)(engine::Ref*)) {
        return std::bind(handler, this, _1);
    };
    backItem_ = pictureButton("UpgradeCharacterMenu/back-02.png", 0, bound(&UpgradeCharacterMenu::backItemPressed));
    backItem_->setPosition(at(73, 597));
    leftArrowItem_ =
        pictureButton("UpgradeCharacterMenu/next-02.png", 0, bound(&UpgradeCharacterMenu::leftArrowItemPressed));
    leftArrowItem_->setPosition(at(219, 83));
    rightArrowItem_ =
        pictureButton("UpgradeCharacterMenu/next-02.png", 0, bound(&UpgradeCharacterMenu::rightArrowItemPressed));
    rightArrowItem_->setPosition(at(742, 83));
    // The right arrow uses the same picture as the left one, mirrored by the negative scale.
    rightArrowItem_->setScaleX(-1);
    // Shares its place with selectItem_: this one marks the item as already selected and takes no
    // press, hence the null callback and the disabled state. It starts visible and selectItem_
    // hidden because the screen opens on the stored selection.
    selectedItem_ = plateButton(kPlate, "BuyPopup/Yes-01-02.png", "BuyPopup/Yes-01-02.png", false, nullptr);
    selectedItem_->setPosition(at(867, 167));
    selectedItem_->setEnabled(false);
    selectItem_ = plateButton(kPlate, "BuyPopup/Yes-01-01.png", "BuyPopup/Yes-01-02.png", false,
                              bound(&UpgradeCharacterMenu::selectItemPressed));
    selectItem_->setPosition(at(867, 167));
    selectItem_->setVisible(false);
    upgradeBoatItem_ = plateButton(kPlate, "MenuIcons/sobshop-01-01.png", "MenuIcons/sobshop-01-01.png", false,
                                   bound(&UpgradeCharacterMenu::upgradeBoatItemPressed));
    upgradeBoatItem_->setPosition(at(100, 167));
    boatItem_ = plateButton(kPagePlate, "MenuIcons/submarine-01-01.png", "MenuIcons/submarine-01-01.png", true,
                            bound(&UpgradeCharacterMenu::boatItemPressed));
    boatItem_->setPosition(at(205, 497));
    // The tab of the open page is disabled, which also shows its disabled image. The screen opens
    // on the car page, so the boat tab starts this way and the character tab stays enabled.
    boatItem_->setEnabled(false);
    characterItem_ = plateButton(kPagePlate, "MenuIcons/character-01-01.png", "MenuIcons/character-01-01.png", true,
                                 bound(&UpgradeCharacterMenu::characterItemPressed));
    characterItem_->setPosition(at(760, 497));
    menu_ = engine::Menu::create(backItem_, leftArrowItem_, rightArrowItem_, selectItem_, selectedItem_,
                                 upgradeBoatItem_, boatItem_, characterItem_);
    // The buttons were placed in screen coordinates through at(), so the menu itself must sit at
    // the origin or they would all be shifted.
    menu_->setPosition(0, 0);
    getUINode()->addChild(menu_, 1);

    // The last argument is the first strip slot to fill: the right monitor takes slots 0 and 1,
    // the left one 2 and 3. The differing start heights keep the two monitors from scrolling in
    // step.
    rightMonitor_ = createMonitor(872, false, rightMonitorScreen_, 0, 50, 0);
    leftMonitor_ = createMonitor(95, true, leftMonitorScreen_, 30, 100, 2);
}

// A side monitor: its screen behind two scrolling interference strips, all
// clipped to the screen's shape; the second strip starts its own height
// plus secondStripY higher.
engine::ClippingNode* UpgradeCharacterMenu::createMonitor(float x, bool mirrored, engine::Sprite*& screen,
                                                          float firstStripY, float secondStripY, int firstStrip) {
    // The stencil and the visible screen are two sprites of the same picture and must be flipped
    // alike, or the clipped area would not match the screen's outline.
    engine::Sprite* stencil = shopSprite("UpgradeCharacterMenu/tv.png");
    stencil->setFlippedX(mirrored);
    engine::ClippingNode* monitor = engine::ClippingNode::create(stencil);
    monitor->setAlphaThreshold(0.0f);
    monitor->setPosition(at(x, 355));
    getUINode()->addChild(monitor, 1);
    screen = shopSprite("UpgradeCharacterMenu/tv.png");
    screen->setFlippedX(mirrored);
    screen->setOpacity(128);
    monitor->addChild(screen);
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* strip = shopSprite("UpgradeCharacterMenu/Interference.png");
        strip->setOpacity(128);
        // With the anchor at the top edge, a strip's y is its top. A strip 200 high on the right
        // monitor covers -200 to 0, and the second, placed at 200 + 50, covers 50 to 250.
        strip->setAnchorPoint(engine::Vec2(0.5f, 1));
        strip->setPosition(0, i == 0 ? firstStripY : strip->getContentSize().height + secondStripY);
        monitor->addChild(strip, 2);
        interferenceStrips_.at(firstStrip + i) = strip;
    }
    return monitor;
}

void UpgradeCharacterMenu::update(float dt) {
    LevelScene::update(dt);
    for (engine::Sprite* strip : interferenceStrips_) strip->setPositionY(strip->getPositionY() - kStripSpeed * dt);
    for (engine::Sprite* strip : interferenceStrips_) {
        const float height = strip->getContentSize().height;
        // A strip wraps once its top is a full height below the monitor's centre, and restarts two
        // heights above it. For a height of 200, one at -200.4 goes to 400 and needs 600 / 50 = 12
        // seconds to come round again. The small overshoot is dropped, so even a very long frame
        // puts the strip exactly at 400.
        if (strip->getPositionY() < -height) strip->setPositionY(2 * height);
    }
}

// Each row is stacked from a track, a translucent ceiling bar and a value bar on top. They are
// added in that order so that the value covers the ceiling and the ceiling shows only beyond it.
void UpgradeCharacterMenu::createProgresses() {
    engine::Node* ui = getUINode();
    for (int i = 0; i < kAttributeCount; ++i) {
        const float y = kRowHeights[i];
        engine::Label* name =
            infoLabel(ui, localizedText(kCarAttributeKeys[i]), "Fonts/NotoSans-Bold.ttf", 17, at(358, y),
                      engine::Vec2(0, 0.5f), kBlack);
        engine::fitLabelToWidth(name, kStatLabelWidth);
        statLabels_[i] = name;

        engine::Sprite* track = shopSprite("UpgradeCharacterMenu/info-line-01.png");
        track->setPosition(at(443, y));
        track->setAnchorPoint(engine::Vec2(0, 0.5f));
        ui->addChild(track);
        statTracks_[i] = track;

        engine::Sprite* ceilingBar = shopSprite("UpgradeCharacterMenu/info-line-02.png");
        ceilingBar->setOpacity(i == 0 ? 129 : 122);
        // The ceiling bar gets no handle; the handle picture belongs to the value bar alone and
        // marks the current level.
        ThumbProgressPrimer* ceiling = ThumbProgressPrimer::create(ceilingBar, nullptr);
        ceiling->setPosition(at(451, i == 0 ? 128 : y));
        ceiling->setAnchorPoint(engine::Vec2(0, 0.5f));
        ceiling->setPercentage(80);
        ui->addChild(ceiling);
        ceilingBars_[i] = ceiling;

        ThumbProgressPrimer* value = ThumbProgressPrimer::create(
            shopSprite("UpgradeCharacterMenu/info-line-02.png"), shopSprite("UpgradeCharacterMenu/info-line-handle-01.png"));
        value->setPosition(at(451, y));
        value->setAnchorPoint(engine::Vec2(0, 0.5f));
        value->setPercentage(i < 3 ? 50 : 80);
        ui->addChild(value);
        valueBars_[i] = value;
    }
}

void UpgradeCharacterMenu::createLabels() {
    engine::Node* ui = getUINode();
    const engine::Vec2 centre(0.5f, 0.5f);
    infoMonitorLine_ = shopSprite("UpgradeCharacterMenu/infoMonitor-line-01.png");
    infoMonitorLine_->setPosition(at(476, 144));
    ui->addChild(infoMonitorLine_);

    carNameLabel_ = infoLabel(ui, "Lalabe", "Fonts/Carten.otf", 32, at(370, 160), engine::Vec2(0, 0.5f), kInfoGreen);

    priceCoinIcon_ = shopSprite("CoinsShop/CoinICON-01.png");
    priceCoinIcon_->setPosition(at(480, 158));
    ui->addChild(priceCoinIcon_);

    priceLabel_ = infoLabel(ui, "0", "Fonts/homespun.ttf", 25, at(505, 157), engine::Vec2(0, 0.5f), kBlack);
    // setItemPrice touches both the label and the coin icon, so it can be called only once both
    // have been created.
    setItemPrice(12000);

    characterNameLabel_ = infoLabel(ui, "", "Fonts/Carten.otf", 35, at(480, 85), centre, kBlack);
    characterNameLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);

    // The returned label and icon are kept because updateCoins changes the text and then moves the
    // icon.
    const CoinMonitor monitor =
        addCoinMonitor(ui, std::to_string(CoinsManager::getInstance()->getCoinsCount()), at(495, 545), 0.8f);
    coinsLabel_ = monitor.label;
    coinsIcon_ = monitor.icon;

    lockSprite_ = shopSprite("UpgradeCharacterMenu/Lock.png");
    lockSprite_->setPosition(at(480, 155));
    ui->addChild(lockSprite_);

    lockedLabel_ = infoLabel(ui, localizedText("locked"), "Fonts/NotoSans-Bold.ttf", 28, at(480, 110), centre, kBlack);
    // This text doesn't change afterwards, so fitting it once is enough. The description below
    // starts empty and is fitted in showLock, after its text is set.
    engine::fitLabelToWidth(lockedLabel_, kInfoTextWidth);

    descriptionLabel_ = infoLabel(ui, "", "Fonts/NotoSans-Bold.ttf", 16, at(480, 52), centre, kInfoGreen);
    descriptionLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);

    changeBoatLabel_ = infoLabel(ui, localizedText("changeWithBetterBoatToPlay"), "Fonts/Jaapokki-Regular.otf", 18,
                                 at(480, 90), centre, kBlack);
    changeBoatLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    engine::fitLabelToWidth(changeBoatLabel_, kInfoTextWidth);
}

// A price of 0 means there is nothing to pay, so the number and its coin are hidden together;
// 12000 shows both.
void UpgradeCharacterMenu::setItemPrice(int price) {
    priceLabel_->setString(std::to_string(price));
    priceLabel_->setVisible(price != 0);
    priceCoinIcon_->setVisible(price != 0);
}

// Walks all four row arrays without null checks, so createProgresses must have run.
void UpgradeCharacterMenu::setStatRowsVisible(bool visible) {
    for (int i = 0; i < kAttributeCount; ++i) {
        statLabels_[i]->setVisible(visible);
        statTracks_[i]->setVisible(visible);
        ceilingBars_[i]->setVisible(visible);
        valueBars_[i]->setVisible(visible);
    }
}

// The padlock with the text of how to unlock; an unlock level without a
// text keeps the last one shown.
void UpgradeCharacterMenu::showLock(const std::string& textKey) {
    // Only the lock widgets and the outdated-car hint are handled here. Callers hide the gauges,
    // names and price themselves, or those would overlap the padlock.
    infoMonitorLine_->setPosition(at(476, 90));
    lockSprite_->setVisible(true);
    lockedLabel_->setVisible(true);
    descriptionLabel_->setVisible(true);
    changeBoatLabel_->setVisible(false);
    if (!textKey.empty()) descriptionLabel_->setString(localizedText(textKey));
    engine::fitLabelToWidth(descriptionLabel_, kInfoTextWidth);
}

// The animated flag reaches only the gauge bars; texts, visibility and the divider line change at
// once.
void UpgradeCharacterMenu::updateCarInfo(bool animated) {
    const engine::Value& car = itemAt(carItems_, carNameWithType(currentCarType_));
    const int from = itemAt(car, "UnlockFromLevel").asInt();
    const int to = itemAt(car, "UnlockToLevel").asInt();
    for (int i = 0; i < kAttributeCount; ++i) {
        ceilingBars_[i]->setPercentage(attributeGaugeOf(itemAt(car, kCarAttributeKeys[i])).ceiling, animated);
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        valueBars_[i]->setPercentage(attributeGaugeOf(itemAt(car, kCarAttributeKeys[i])).value, animated);
    }
    // Cars carry no price on this screen, so whatever the driver page left here is hidden for
    // every car state.
    priceLabel_->setVisible(false);
    priceCoinIcon_->setVisible(false);
    characterNameLabel_->setVisible(false);

    // One of three layouts follows. A usable car shows gauges and name, a locked one the padlock
    // with its unlock text, and an outdated one only the hint to change to a better boat.
    const CarState state = carStateOf(LevelManager::getInstance()->getLastUnlockedLevelIndex(), from, to);
    setStatRowsVisible(state == CarState::Usable);
    carNameLabel_->setVisible(state == CarState::Usable);
    if (state == CarState::Locked) {
        showLock(carUnlockTextKey(from));
    } else {
        // The divider follows the layout: 144 leaves room for the five gauge rows under the name,
        // while 130 sits above the single hint line at 90.
        infoMonitorLine_->setPosition(at(476, state == CarState::Usable ? 144 : 130));
        lockSprite_->setVisible(false);
        lockedLabel_->setVisible(false);
        descriptionLabel_->setVisible(false);
        changeBoatLabel_->setVisible(state == CarState::Outdated);
    }
    carNameLabel_->setString(itemAt(car, "Name").asString());
}

void UpgradeCharacterMenu::updateCharacterInfo() {
    const engine::Value& driver = itemAt(characterItems_, characterNameWithType(currentDriverType_));
    characterNameLabel_->setString(driverDisplayName(itemAt(driver, "Name").asString()));
    const int unlockLevel = itemAt(driver, "LevelToUnlock").asInt();
    setStatRowsVisible(false);
    carNameLabel_->setVisible(false);
    // The comparison is strict, so a driver with unlock level 10 is locked at index 9 and
    // available at index 10. A locked driver returns early, before any price is worked out.
    if (LevelManager::getInstance()->getLastUnlockedLevelIndex() < unlockLevel) {
        priceLabel_->setVisible(false);
        priceCoinIcon_->setVisible(false);
        characterNameLabel_->setVisible(false);
        showLock(driverUnlockTextKey(unlockLevel));
        return;
    }
    characterNameLabel_->setVisible(true);
    infoMonitorLine_->setPosition(at(476, 136));
    lockSprite_->setVisible(false);
    lockedLabel_->setVisible(false);
    descriptionLabel_->setVisible(false);
    changeBoatLabel_->setVisible(false);
    // The price depends on whether the driver is already bought, and a result of 0 makes
    // setItemPrice hide it along with the coin.
    setItemPrice(driverPriceOf(CharacterManager::getInstance()->isDriverBought(currentDriverType_),
                               itemAt(driver, "Price").asInt()));
}

// The text is set before the icon is placed, because the label's width changes with the number of
// digits, as when 1000 drops to 900.
void UpgradeCharacterMenu::updateCoins() {
    if (coinsLabel_) coinsLabel_->setString(std::to_string(CoinsManager::getInstance()->getCoinsCount()));
    placeCoinIconBeside(coinsIcon_, coinsLabel_);
}
