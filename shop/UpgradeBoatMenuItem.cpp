/*
 * Makes one upgrade card: a masked strip of five variant tiles, a sliding price panel, five
 * progress lamps and two sets of buttons that share the same places. The arrows change
 * displayedVariant_ and slide the strip; Shop opens the panel, and then Yes pays or No backs out.
 * Progress lives in CharacterManager, and updateItemSegments redraws the card from it after each
 * slide, purchase and closing of the panel. Buttons are switched off while the two sets fade into
 * each other, and the end of the fade enables the set now in view. A completed purchase is passed
 * on to the delegate.
 */
#include "shop/UpgradeBoatMenuItem.h"

#include "app/CharacterManager.h"
#include "app/CoinsManager.h"
#include "app/LabelText.h"
#include "app/LocalizedText.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/effects/ClippingNode.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "overlays/OverlayArt.h"
#include "platform/SharedMediator.h"
#include "shop/BoatUpgradeData.h"
#include "shop/CoinPayment.h"
#include "shop/ItemData.h"
#include "shop/ShopWidgets.h"

namespace {

constexpr int kTileCount = 5;
// One lamp for each segment of a variant, so index 4 is the last one in the checks below.
constexpr int kLampCount = 5;
constexpr float kSlideTime = 0.3f;
// The panel opens downwards, from 205 to 40.
constexpr float kPanelClosedY = 205.0f;
constexpr float kPanelOpenY = 40.0f;
constexpr float kTitleWidth = 135.0f;
constexpr float kCaptionWidth = 140.0f;
constexpr float kGainWidth = 60.0f;
constexpr const char* kCategory = "UpgradeBoatMenu";

// Given in the node's own coordinates, so it is meant for placing its children.
engine::Vec2 centreOf(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

engine::Vec2 pointOf(const engine::Value& dictionary) {
    // A missing point reads as (0, 0), since itemAt turns both misses into null.
    return engine::Vec2(itemAt(dictionary, "xPos").asFloat(), itemAt(dictionary, "yPos").asFloat());
}

// An arrow or Yes/No button: the plate and icon of each image, flipped
// upside down for the up arrow.
engine::MenuItemSprite* cardButton(const char* normalPlate, const char* normalIcon, const char* selectedPlate,
                                   const char* selectedIcon, bool flippedY, const engine::MenuItem::Callback& callback) {
    auto image = [flippedY](const char* plate, const char* icon) {
        engine::Sprite* composed = composedImage(plate, icon);
        composed->setFlippedY(flippedY);
        // Flipping a sprite doesn't reach its children, so the icon on the plate has to be flipped
        // separately.
        for (engine::Node* child : composed->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setFlippedY(flippedY);
        }
        return composed;
    };
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(image(normalPlate, normalIcon), image(selectedPlate, selectedIcon), callback);
    // Lets a fade of the item reach its images; composedImage hands it on to the icon. fadeButtons
    // depends on this.
    item->setCascadeOpacityEnabled(true);
    return item;
}

} // namespace

UpgradeBoatMenuItem* UpgradeBoatMenuItem::createNodeWithItemType(UpgradeBoatMenuItemType kind) {
    return engine::createWith(&UpgradeBoatMenuItem::initWithItemType, kind);
}

bool UpgradeBoatMenuItem::initWithItemType(UpgradeBoatMenuItemType kind) {
    if (!Node::init()) return false;
    kind_ = kind;
    CharacterManager* garage = CharacterManager::getInstance();
    // The car, the item data and the car's name must be set before the first call of variants(),
    // which reads the last two.
    car_ = garage->getSelectedCarType();
    boatItem_ = readBoatItem(kind);
    carName_ = CharacterManager::getCarKey(car_);
    const int variant = garage->getItemIndex(kind_, car_);
    // The card opens on a variant worked out from the stored progress, not on the first tile.
    displayedVariant_ = firstShownVariant(variants(), variant, garage->getItemSegmentIndex(kind_, car_, variant));
    // Must come before buildStrip, which asks for the tile pictures by frame name and would get
    // empty sprites.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        itemAt(boatItem_, "SpritesheetFileName").asString() + ".plist");

    addChild(shopSprite("UpgradeBoatMenu/Box.png"));
    engine::ClippingNode* stripMask = engine::ClippingNode::create(shopSprite("UpgradeBoatMenu/Box.png"));
    // At threshold 0 the strip shows wherever the stencil has any opacity, so it follows the box's
    // shape and not its full rectangle.
    stripMask->setAlphaThreshold(0.0f);
    addChild(stripMask);
    buildStrip(stripMask);
    // Children are drawn in the order they are added, so this box covers the strip, the frame
    // covers the panel, and lamps and buttons lie on top.
    addChild(shopSprite("UpgradeBoatMenu/Box-02.png"));
    buildPanel();
    addChild(shopSprite("UpgradeBoatMenu/Frame.png"));
    buildLamps();
    buildButtons();
    // Comes last, as it touches lamps, padlocks, labels and buttons that must all exist by then.
    updateItemSegments();
    return true;
}

const engine::ValueVector& UpgradeBoatMenuItem::variants() const { return variantsForCar(boatItem_, carName_); }

void UpgradeBoatMenuItem::buildStrip(engine::Node* parent) {
    for (int i = 0; i < kTileCount; ++i) {
        engine::Sprite* tile = shopSprite("UpgradeBoatMenu/itembg.png");
        const float height = tile->getContentSize().height;
        // The displayed tile gets an offset of zero and later variants lie above it. With variant
        // 2 displayed and tiles 150 high, tile 0 is 300 below the rest place and tile 4 is 300
        // above.
        tile->setPosition(0, kTileRestY + static_cast<float>(i - displayedVariant_) * height);
        parent->addChild(tile);
        tiles_.pushBack(tile);

        // A car with fewer variants still gets five tiles. The missing entry reads as null, so its
        // picture has scale 0 and doesn't show.
        const engine::Value& variant = itemAt(variants(), i);
        engine::Sprite* picture = shopFrameSprite(itemAt(variant, "ImagePath").asString());
        picture->setPosition(pointOf(itemAt(variant, "ImagePosition")));
        // Angles in the data turn the opposite way to the engine's, hence the minus.
        picture->setRotation(-itemAt(variant, "ImageRotation").asFloat());
        picture->setScale(itemAt(variant, "ImageScale").asFloat());
        tile->addChild(picture);

        engine::Sprite* padlock = shopSprite("UpgradeBoatMenu/Padlock.png");
        padlock->setPosition(centreOf(tile));
        tile->addChild(padlock);
        // Filled in step with tiles_, so one index serves both lists.
        padlocks_.pushBack(padlock);
    }
}

void UpgradeBoatMenuItem::buildPanel() {
    engine::Sprite* stencil = shopSprite("UpgradeBoatMenu/Flap.png");
    // This stencil stays in place while the panel moves behind it, cutting off whatever lies
    // outside.
    stencil->setPosition(0, 31);
    engine::ClippingNode* panelMask = engine::ClippingNode::create(stencil);
    panelMask->setAlphaThreshold(0.0f);
    addChild(panelMask);
    panel_ = shopSprite("UpgradeBoatMenu/Flap.png");
    panel_->setPosition(0, kPanelClosedY);
    panelMask->addChild(panel_);
    const engine::Vec2 centre = centreOf(panel_);

    logo_ = shopSprite(itemAt(boatItem_, "LogoPath").asString());
    logo_->setPosition(centre + engine::Vec2(0, -30));
    logo_->setScale(0.85f);
    // The logo ends at the panel's centre line and the gain text starts 10 to the right of it, so
    // neither runs into the other whatever their widths.
    logo_->setAnchorPoint(engine::Vec2(1, 0.5f));
    panel_->addChild(logo_);

    titleLabel_ = shopLabel(localizedText(itemAt(boatItem_, "Name").asString()),
                            "Fonts/NotoSans-Bold.ttf", 23);
    titleLabel_->setPosition(centre + engine::Vec2(0, 82));
    titleLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    titleLabel_->setTextColor(engine::Color4B(226, 223, 215, 255));
    panel_->addChild(titleLabel_);
    engine::fitLabelToWidth(titleLabel_, kTitleWidth);

    // A starting text; updateItemSegments replaces it while there is a step left to buy.
    gainLabel_ = shopLabel("+30", "Fonts/NotoSans-BoldItalic.ttf", 22);
    gainLabel_->setPosition(centre + engine::Vec2(10, -30));
    gainLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    panel_->addChild(gainLabel_);

    // Kept on the panel, though never seen, as the packaged cards have it.
    descriptionLabel_ = shopLabel(itemAt(boatItem_, "Description").asString(), "Fonts/Jaapokki-Regular.otf", 20);
    descriptionLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    descriptionLabel_->setPosition(centre);
    descriptionLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    descriptionLabel_->setOpacity(0);
    panel_->addChild(descriptionLabel_);

    captionLabel_ = shopLabel(localizedText(itemAt(boatItem_, "LogoDescription").asString()),
                              "Fonts/NotoSans-BoldItalic.ttf", 23);
    captionLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    captionLabel_->setTextColor(engine::Color4B(30, 35, 32, 255));
    captionLabel_->setPosition(centre + engine::Vec2(0, 27));
    captionLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel_->addChild(captionLabel_);
    engine::fitLabelToWidth(captionLabel_, kCaptionWidth);

    // Null on an install without the digit atlas; the card then shows no price.
    priceLabel_ = overlay_art::coinDigits("");
    if (priceLabel_ != nullptr) {
        priceLabel_->setPosition(160, 25);
        // Anchored at its right edge, so a longer price grows to the left. This is why the coin
        // icon is later placed with labelAnchoredRight set.
        priceLabel_->setAnchorPoint(engine::Vec2(1, 0.5f));
        priceLabel_->setScale(0.6f);
        panel_->addChild(priceLabel_);
    }

    coinIcon_ = addCoinIcon(panel_, 0.6f);
}

void UpgradeBoatMenuItem::buildLamps() {
    for (int j = 0; j < kLampCount; ++j) {
        // Puts the lamps at -67, -34, -1, 32 and 65.
        const engine::Vec2 place(33.0f * static_cast<float>(j) - 67.0f, -81.0f);
        engine::Sprite* base = shopSprite("UpgradeBoatMenu/Update-01.png");
        base->setPosition(place);
        base->setScale(0.9f);
        addChild(base);
        engine::Sprite* lamp = shopSprite("UpgradeBoatMenu/Update-02.png");
        lamp->setPosition(place);
        lamp->setScale(0.9f);
        // An unlit lamp is fully transparent and shows the base under it; progress is drawn by
        // opacity alone.
        lamp->setOpacity(0);
        addChild(lamp);
        lamps_.pushBack(lamp);
    }
}

void UpgradeBoatMenuItem::buildButtons() {
    using namespace std::placeholders;
    downItem_ = cardButton("UpgradeBoatMenu/Up-Down-No-01.png", "UpgradeBoatMenu/Down-02.png",
                           "UpgradeBoatMenu/Up-Down-No-02.png", "UpgradeBoatMenu/Down-01.png", false,
                           std::bind(&UpgradeBoatMenuItem::bottomArrowItemPressed, this, _1));
    downItem_->setPosition(-56, -115);
    // No takes the place of the down arrow, and Yes that of Shop. One of each pair is enabled at a
    // time.
    noItem_ = cardButton("UpgradeBoatMenu/Up-Down-No-01.png", "UpgradeBoatMenu/No-02.png",
                         "UpgradeBoatMenu/Up-Down-No-02.png", "UpgradeBoatMenu/No-01.png", false,
                         std::bind(&UpgradeBoatMenuItem::cancelMenuItemPressed, this, _1));
    noItem_->setPosition(-56, -115);
    // There is no separate up picture: the down images are used with the flip turned on.
    upItem_ = cardButton("UpgradeBoatMenu/Up-Down-No-01.png", "UpgradeBoatMenu/Down-02.png",
                         "UpgradeBoatMenu/Up-Down-No-02.png", "UpgradeBoatMenu/Down-01.png", true,
                         std::bind(&UpgradeBoatMenuItem::topArrowItemPressed, this, _1));
    upItem_->setPosition(-56, 115);
    shopItem_ = cardButton("UpgradeBoatMenu/Shop-Yes-02.png", "UpgradeBoatMenu/Shop-02.png",
                           "UpgradeBoatMenu/Shop-Yes-01.png", "UpgradeBoatMenu/Shop-01.png", false,
                           std::bind(&UpgradeBoatMenuItem::shopMenuItemPressed, this, _1));
    shopItem_->setPosition(52, -120);
    yesItem_ = cardButton("UpgradeBoatMenu/Shop-Yes-02.png", "UpgradeBoatMenu/Yes-02.png",
                          "UpgradeBoatMenu/Shop-Yes-01.png", "UpgradeBoatMenu/Yes-01.png", false,
                          std::bind(&UpgradeBoatMenuItem::buyMenuItemPressed, this, _1));
    yesItem_->setPosition(52, -120);
    for (engine::MenuItemSprite* hidden : {noItem_, yesItem_}) {
        // A menu item at opacity 0 can still take a touch, so it has to be disabled as well.
        hidden->setEnabled(false);
        hidden->setOpacity(0);
    }
    engine::Menu* menu = engine::Menu::create(downItem_, upItem_, shopItem_, noItem_, yesItem_);
    menu->setPosition(0, 0);
    addChild(menu);
}

engine::Sprite* UpgradeBoatMenuItem::getActiveBoatItem() const {
    for (engine::Sprite* tile : tiles_) {
        // The exact comparison works because the displayed tile's target is kTileRestY plus zero
        // times its height. Between two rest places no tile matches and the result is null.
        if (tile->getPositionY() == kTileRestY) return tile;
    }
    return nullptr;
}

// Stands in for a press when the tile itself is touched. With Shop enabled it opens the panel;
// with the panel open, Shop is disabled but still visible and Yes is enabled, so it buys. During a
// fade neither is enabled and nothing happens, nor does it when the displayed variant isn't for
// sale.
void UpgradeBoatMenuItem::buy() {
    if (shopItem_->isVisible() && shopItem_->isEnabled()) {
        shopMenuItemPressed(nullptr);
    } else if (shopItem_->isVisible() && yesItem_->isEnabled()) {
        buyMenuItemPressed(nullptr);
    }
}

void UpgradeBoatMenuItem::updateItemSegments() {
    CharacterManager* garage = CharacterManager::getInstance();
    shopItem_->setVisible(false);
    for (int j = 0; j < kLampCount; ++j) {
        const bool reached = garage->isItemSegmentUnlocked(kind_, car_, displayedVariant_, j);
        lamps_.at(j)->setOpacity(reached ? 255 : 0);
        // One unreached segment is enough to offer the variant for sale.
        if (!reached) shopItem_->setVisible(true);
    }
    // A locked variant is offered once the last segment of the one before it is reached. With
    // variant 1 at segment 3, variant 2 shows no Shop button.
    if (!garage->isItemUnlocked(kind_, car_, displayedVariant_) &&
        !garage->isItemSegmentUnlocked(kind_, car_, displayedVariant_ - 1, 4)) {
        shopItem_->setVisible(false);
    }
    updateLockSprites();

    // The price belongs to the next step from the stored progress, whichever tile is in view.
    const int variant = garage->getItemIndex(kind_, car_);
    const int segment = garage->getItemSegmentIndex(kind_, car_, variant);
    // Empty when there is nothing left to buy; the price and the coin are then hidden.
    std::optional<UpgradeStep> step = nextUpgradeStep(variants(), variant, segment);
    if (priceLabel_ != nullptr) {
        priceLabel_->setString(step ? getLabelFormatedString(std::to_string(step->price)) : "0");
        priceLabel_->setVisible(step.has_value());
    }
    // Comes after the new price is set, since its width decides the icon's place.
    placeCoinIconBeside(coinIcon_, priceLabel_, true);
    coinIcon_->setVisible(step.has_value());
    if (step) gainLabel_->setString(upgradeGainText(kind_, variants(), variant, segment, *step));
    engine::fitLabelToWidth(gainLabel_, kGainWidth);
}

void UpgradeBoatMenuItem::updateLockSprites() {
    CharacterManager* garage = CharacterManager::getInstance();
    for (int i = 0; i < kTileCount; ++i) {
        // With variant 1 unlocked at segment 4 and variant 2 still at 0, tile 2 loses its padlock;
        // with variant 1 at segment 3 it keeps it.
        bool locked = !garage->isItemUnlocked(kind_, car_, i);
        // The variant after a complete one is already open to buy.
        if (i > 0 && garage->isItemUnlocked(kind_, car_, i - 1) && garage->getItemSegmentIndex(kind_, car_, i) == 0 &&
            garage->getItemSegmentIndex(kind_, car_, i - 1) == 4) {
            locked = false;
        }
        padlocks_.at(i)->setVisible(locked);
    }
}

void UpgradeBoatMenuItem::playSlideSound() {
    SoundManager* sound = SoundManager::getInstance();
    switch (kind_) {
    case kUpgradeAirTank: sound->airTankSlide(); break;
    case kUpgradeBattery: sound->batterySlide(); break;
    case kUpgradeEngine: sound->engineSlide(); break;
    case kUpgradePropeller: sound->propellerSlide(); break;
    case kUpgradeGun: sound->gunSlide(); break;
    }
}

void UpgradeBoatMenuItem::bottomArrowItemPressed(engine::Ref*) {
    if (displayedVariant_ > 0) {
        --displayedVariant_;
        playSlideSound();
    }
    // Also runs at the end of the strip, where the tiles stay put and the card is simply
    // refreshed.
    slideStrip();
    SharedMediator::sharedMediator()->sendEvent(kCategory, "Button Pressed", "Bottom Arrow", 1);
}

// buyMenuItemPressed calls this too when a variant is complete, so that slide reports the same
// event as a real press.
void UpgradeBoatMenuItem::topArrowItemPressed(engine::Ref*) {
    if (displayedVariant_ < kTileCount - 1) {
        ++displayedVariant_;
        playSlideSound();
    }
    slideStrip();
    SharedMediator::sharedMediator()->sendEvent(kCategory, "Button Pressed", "Top Arrow", 1);
}

void UpgradeBoatMenuItem::slideStrip() {
    for (int i = 0; i < kTileCount; ++i) {
        engine::Sprite* tile = tiles_.at(i);
        // The target comes from the index and not from where the tile is now, so quick presses
        // that cut a slide short still end on a rest place.
        const float y = kTileRestY + static_cast<float>(i - displayedVariant_) * tile->getContentSize().height;
        tile->stopAllActions();
        tile->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kSlideTime, engine::Vec2(0, y)),
             engine::CallFunc::create([this] { updateItemSegments(); })}));
    }
}

// A new move replaces one still running, so moves never add up.
void UpgradeBoatMenuItem::movePanelTo(float y) {
    panel_->stopAllActions();
    panel_->runAction(engine::MoveTo::create(kSlideTime, engine::Vec2(0, y)));
}

void UpgradeBoatMenuItem::shopMenuItemPressed(engine::Ref*) {
    traceCardPress("shop");
    movePanelTo(kPanelOpenY);
    // Switches off all five buttons for the 0.3 seconds of the fade, so a second press can't start
    // another move or a purchase. fadeButtons enables the right ones at its end.
    disableAllMenuItems();
    showBuyItems();
}

void UpgradeBoatMenuItem::cancelMenuItemPressed(engine::Ref*) {
    traceCardPress("no");
    movePanelTo(kPanelClosedY);
    disableAllMenuItems();
    hideBuyItems();
}

void UpgradeBoatMenuItem::buyMenuItemPressed(engine::Ref*) {
    CharacterManager* garage = CharacterManager::getInstance();
    const int variant = garage->getItemIndex(kind_, car_);
    const int segment = garage->getItemSegmentIndex(kind_, car_, variant);
    // Worked out again from stored progress, so what is paid for is the step that is stored.
    std::optional<UpgradeStep> step = nextUpgradeStep(variants(), variant, segment);
    if (!step) return;
    traceCardPress("yes");

    const std::string name = itemAt(boatItem_, "Name").asString();
    // The step is stored by the callback handed to payCoins. It captures local variables by
    // reference, so it must not be kept beyond this call.
    if (payCoins(step->price, name + " " + carName_, [&] { storeUpgradeStep(kind_, car_, *step); })) {
        SharedMediator::sharedMediator()->sendEvent(kCategory, carName_.c_str(), name.c_str(), 1);
        updateItemSegments();
        // Segments count from 0: with five of them, buying index 4 gives 4 + 1 == 5 and the strip
        // moves on to the next variant. A step that enters a variant doesn't count as completing
        // one.
        const bool variantCompleted = !step->entersVariant() && step->segment + 1 == segmentCountOf(variants(), variant);
        if (variantCompleted) topArrowItemPressed(nullptr);
        engine::Sprite* gun = kind_ == kUpgradeGun ? createGun(step->variant) : nullptr;
        if (delegate_) delegate_->boatItemUpgraded(kind_, step->price, gun);
    } else {
        SoundManager::getInstance()->playDeclineSound();
    }
    // The panel closes after a refused payment as well as after a successful one.
    movePanelTo(kPanelClosedY);
    disableAllMenuItems();
    hideBuyItems();
}

// Uses the tile's picture with the place meant for the car. The sprite has no parent yet; the
// delegate receives it.
engine::Sprite* UpgradeBoatMenuItem::createGun(int variant) const {
    const engine::Value& entry = itemAt(variants(), variant);
    engine::Sprite* gun = shopFrameSprite(itemAt(entry, "ImagePath").asString());
    gun->setPosition(pointOf(itemAt(entry, "OnCarPosition")));
    return gun;
}

void UpgradeBoatMenuItem::disableAllMenuItems() {
    for (engine::MenuItemSprite* item : {downItem_, upItem_, shopItem_, noItem_, yesItem_}) item->setEnabled(false);
}

void UpgradeBoatMenuItem::showBuyItems() { fadeButtons(0, 255, true); }

void UpgradeBoatMenuItem::hideBuyItems() { fadeButtons(255, 0, false); }

// Fades the browsing buttons (arrows and shop) and the buying ones (No and
// Yes) to their opacities; when the No button's fade ends, the side that is
// now shown is enabled, and a closed panel refreshes the card.
void UpgradeBoatMenuItem::fadeButtons(uint8_t browsing, uint8_t buying, bool buyingAfter) {
    for (engine::MenuItemSprite* item : {downItem_, upItem_, shopItem_}) {
        item->runAction(engine::FadeTo::create(kSlideTime, browsing));
    }
    yesItem_->runAction(engine::FadeTo::create(kSlideTime, buying));
    // All fades last equally long, so one callback on the No button serves for the whole set.
    noItem_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kSlideTime, buying), engine::CallFunc::create([this, buyingAfter] {
             for (engine::MenuItemSprite* item : {noItem_, yesItem_}) item->setEnabled(buyingAfter);
             for (engine::MenuItemSprite* item : {downItem_, upItem_, shopItem_}) item->setEnabled(!buyingAfter);
             // Needed after a purchase or a refusal, so that the Shop button and the price match
             // the stored progress when browsing resumes.
             if (!buyingAfter) updateItemSegments();
         })}));
}

void UpgradeBoatMenuItem::traceCardPress(const char* button) const {
    engine::trace::Event("shop.card.press").field("kind", static_cast<int>(kind_)).field("button", button);
}
