/*
 * Draws the play scene's readouts and answers touches on the fire button. The scene pushes values
 * in through the progress and set methods and passes touches to touchesBegan and touchesEnd; shots
 * go back out through the delegate. init builds the parts in a fixed order, as later ones are
 * placed against earlier ones. Two pieces of state tie the rest together: hintRow_, whose order
 * decides which slot a powerup hint takes, and the visibility of the warning icons, which tells
 * which warning holds the one balloon.
 */
#include "overlays/GameHudLayer.h"

#include "app/SettingsManager.h"
#include "app/SoundManager.h"
#include "overlays/OverlayArt.h"
#include "overlays/OverlayElements.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kTopRowDepth = 75.0f; // the gauges' line below the top edge
// The row carries on to the right of the three dials, the last of which stands at 460.
constexpr float kHintSlotX[GameHudLayer::kHintSlotCount] = {560.0f, 670.0f, 780.0f, 890.0f};
constexpr float kGaugeRotation = 125.0f;
constexpr float kWarningTextMargin = 50.0f;
constexpr float kTutorialTextMargin = 20.0f;
constexpr float kTimerWarningPercent = 10.0f;
// Stored under kShootTutorialKey: zero or less means a first run, 1 means the tutorial is due, and
// anything higher means it is not shown.
constexpr int kShootTutorialDone = 3;
constexpr std::size_t kHintBatchCapacity = 29;
const engine::Color4B kWarningTextColor(246, 223, 158, 255);
const engine::Color4B kTutorialTextColor(232, 72, 22, 255);

// Made in this order so that the timers draw in it: the kinds as the
// hints' list has them, automatic bullets before fourfold coins.
constexpr PowerupAssetType kHintOrder[kPowerupKindCount] = {
    kPowerupMagnet,         kPowerupShield,       kPowerupTurbo,       kPowerupDoubleCoins, kPowerupAutomaticBullets,
    kPowerupFourfoldCoins, kPowerupPropellerCar, kPowerupElephantCar, kPowerupChickenCar};

// Guards the arrays that are indexed by kind; a value outside the range must not reach them.
bool isHintKind(PowerupAssetType type) { return type >= 0 && type < kPowerupKindCount; }

// The type is the index here, so the names must follow the enum's values. That is not the order of
// kHintOrder, which only settles drawing.
const char* hintKindName(PowerupAssetType type) {
    static const char* const names[kPowerupKindCount] = {"magnet",        "shield",         "turbo",
                                                         "doubleCoins",   "fourfoldCoins", "automaticBullets",
                                                         "propellerCar", "elephantCar",   "chickenCar"};
    return isHintKind(type) ? names[type] : "unknown";
}

// The gauge reads full until the scene sends its first value.
engine::ProgressTimer* radialGauge(const engine::Vec2& position) {
    engine::ProgressTimer* gauge = engine::ProgressTimer::create(overlay_art::sprite("GameHudLayer/Life_Time-02.png"));
    gauge->setType(engine::ProgressTimer::Type::RADIAL);
    gauge->setPosition(position);
    gauge->setRotation(kGaugeRotation);
    gauge->setPercentage(100.0f);
    return gauge;
}

// One whole blink takes twice the given time: 0.5 gives a cycle of one second. It ends at full
// opacity, so the repeats join without a jump. Each call makes a new action, which lets several
// nodes blink at once.
engine::Action* blinkForever(float halfPeriod) {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(halfPeriod, 0), engine::FadeTo::create(halfPeriod, 255)}));
}

void fitToBackdrop(engine::Label* text, const engine::Node* backdrop, float margin) {
    engine::fitLabelToWidth(text, backdrop->getContentSize().width - margin);
}

} // namespace

// The slot is not checked, so callers must keep it below kHintSlotCount. With a visible height of
// 640, slot 0 is at (560, 565).
engine::Vec2 GameHudLayer::hintSlotPosition(int slot, float visibleHeight) {
    return engine::Vec2(kHintSlotX[slot], visibleHeight - kTopRowDepth);
}

GameHudLayer* GameHudLayer::create() { return engine::createWith(&GameHudLayer::init); }

GameHudLayer::~GameHudLayer() = default;

bool GameHudLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    // The coin and the warning balloon are the result screen's pictures too.
    overlay_art::loadSheet();
    // The gauges come first because buildNumbers reads the speedometer's position.
    buildGauges();
    buildNumbers();
    buildWarnings();
    buildShootButton();
    buildHints();
    return true;
}

void GameHudLayer::buildGauges() {
    const float top = visibleSize_.height - kTopRowDepth;
    struct Dial {
        const char* frame;
        float x;
        engine::ProgressTimer** gauge;
    };
    // Each entry carries the address of the member to fill, so one loop can build all three dials.
    for (const Dial& dial : {Dial{"GameHudLayer/Ballon-02.png", 280.0f, &airGauge_},
                             Dial{"GameHudLayer/Energy-02.png", 370.0f, &batteryGauge_},
                             Dial{"GameHudLayer/SpeedOmetere-02.png", 460.0f, &speedGauge_}}) {
        engine::Sprite* frame = overlay_art::sprite(dial.frame);
        frame->setPosition(dial.x, top);
        addChild(frame);
        *dial.gauge = radialGauge(frame->getPosition());
        // Added after its frame, so the ring of the gauge is drawn on top of it.
        addChild(*dial.gauge);
    }
}

void GameHudLayer::buildNumbers() {
    const engine::Vec2 speedometer = speedGauge_->getPosition();
    engine::Sprite* panel = overlay_art::sprite("GameHudLayer/Space-03.png");
    panel->setPosition(visibleSize_.width - 80.0f, visibleSize_.height - kTopRowDepth);
    addChild(panel);

    // The atlas begins at '0' with cells 17 wide and 21 high; the decimal point is a picture of
    // its own, made below.
    speedNumber_ = engine::LabelAtlas::create("0", "GameHudLayer/Numbers-02.png", 17, 21, '0');
    if (speedNumber_) {
        speedNumber_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        speedNumber_->setPosition(speedometer);
        speedNumber_->setScale(0.8f);
        addChild(speedNumber_);
    }
    decimalPoint_ = overlay_art::sprite("GameHudLayer/point.png");
    // Falls between the second and third of three centred digits: a digit is 17 * 0.8 = 13.6 wide,
    // so that gap lies 6.8 to the right of the middle.
    decimalPoint_->setPosition(speedometer + engine::Vec2(7.0f, -5.0f));
    addChild(decimalPoint_);

    distanceNumber_ = engine::LabelAtlas::create("0", "GameHudLayer/Numbers-02.png", 17, 21, '0');
    if (distanceNumber_) {
        distanceNumber_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        distanceNumber_->setPosition(panel->getPosition() + engine::Vec2(0.0f, 8.0f));
        distanceNumber_->setColor(engine::Color3B(247, 147, 30));
        distanceNumber_->setScale(0.9f);
        addChild(distanceNumber_);
    }

    // The count starts 180 to the left of the distance panel: with 1136 visible the panel is at x
    // 1056 and the count begins at 876.
    const engine::Vec2 coinsAt(panel->getPositionX() - 180.0f, panel->getPositionY());
    coinCount_ = engine::LabelAtlas::create("0", "CoinsShop/Font-COIN.png", 24, 32, '0');
    float coinCountWidth = 0.0f;
    if (coinCount_) {
        coinCount_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        coinCount_->setPosition(coinsAt);
        coinCount_->setScale(0.8f);
        addChild(coinCount_);
        coinCountWidth = coinCount_->getContentSize().width * coinCount_->getScale();
    }
    // Placed once against "0": longer counts grow to the right, away from it.
    coinIcon_ = overlay_art::sprite("CoinsShop/CoinICON-01.png");
    // A single "0" is 24 * 0.8 = 19.2 wide, which puts the icon 29.2 to the left of the count.
    // Without the label it is only 10.
    coinIcon_->setPosition(coinsAt.x - coinCountWidth - 10.0f, coinsAt.y);
    addChild(coinIcon_);
}

// Icons and texts are children of the balloon and start hidden one by one, because showing the
// balloon must reveal only the pair that belongs to the current warning.
void GameHudLayer::buildWarnings() {
    warningBalloon_ = overlay_art::sprite("GameHudLayer/Ballon-Warning-BG.png");
    warningBalloon_->setPosition(visibleSize_.width / 2.0f, 75.0f);
    warningBalloon_->setVisible(false);
    addChild(warningBalloon_);
    const engine::Size balloon = warningBalloon_->getContentSize();
    // Centres the text 15 left of the balloon's middle to leave room for the icon at the right
    // end.
    const engine::Vec2 textAt((balloon.width - 30.0f) / 2.0f, balloon.height / 2.0f);

    airWarningIcon_ = overlay_art::sprite("GameHudLayer/Ballon-Warning-02.png");
    airWarningIcon_->setPosition(balloon.width - 10.0f, balloon.height / 2.0f);
    airWarningIcon_->setVisible(false);
    warningBalloon_->addChild(airWarningIcon_);
    batteryWarningIcon_ = overlay_art::sprite("GameHudLayer/Ballon-Warning-01.png");
    batteryWarningIcon_->setPosition(balloon.width - 20.0f, balloon.height / 2.0f);
    batteryWarningIcon_->setVisible(false);
    warningBalloon_->addChild(batteryWarningIcon_);

    for (auto [text, key] : {std::pair{&airWarningText_, "lowOxygen"}, std::pair{&batteryWarningText_, "lowBattery"}}) {
        *text = createLocalizedLabel(key, 40.0f, kWarningTextColor);
        // A label that could not be made stays null; showWarning and hideWarning allow for that
        // and use the icon alone.
        if (!*text) continue;
        (*text)->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        (*text)->setPosition(textAt);
        (*text)->setVisible(false);
        warningBalloon_->addChild(*text);
        fitToBackdrop(*text, warningBalloon_, kWarningTextMargin);
    }
    // The icon and the text blink at the same time, so each needs its own action. Air and battery
    // can share the pair because only one warning shows at a time.
    iconBlink_ = blinkForever(0.5f);
    textBlink_ = blinkForever(0.5f);
}

void GameHudLayer::buildShootButton() {
    shootButton_ = overlay_art::sprite("GameHudLayer/Shoot-button.png");
    // Read once, while the layer is built. Either side keeps the button's centre 80 from the edge.
    const bool onTheRight = SettingsManager::sharedSettingsManager()->getFireButtonPosition() == kFireButtonRight;
    shootButton_->setPosition(onTheRight ? visibleSize_.width - 80.0f : 80.0f, 80.0f);
    addChild(shootButton_);
    const engine::Size button = shootButton_->getContentSize();

    // The automatic look hangs on the button itself, so it moves, scales and hides together with
    // it.
    automaticBackdrop_ = overlay_art::sprite("GameHudLayer/automatic-shoot-button-bg-01.png");
    automaticBackdrop_->setPosition(button.width / 2.0f, button.height / 2.0f);
    automaticBackdrop_->setVisible(false);
    shootButton_->addChild(automaticBackdrop_);
    const engine::Size backdrop = automaticBackdrop_->getContentSize();
    for (auto [sprite, file] : {std::pair{&automaticGlow_, "GameHudLayer/automatic-shoot-button-bg-02.png"},
                                std::pair{&automaticIcon_, "GameHudLayer/automatic-shoot-button-icon-01.png"},
                                std::pair{&automaticIconGlow_, "GameHudLayer/automatic-shoot-button-icon-02.png"}}) {
        *sprite = overlay_art::sprite(file);
        (*sprite)->setPosition(backdrop.width / 2.0f, backdrop.height / 2.0f);
        automaticBackdrop_->addChild(*sprite);
    }

    // Reran on every shot: the button swells and settles.
    pressAction_ = engine::EaseElasticOut::create(
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(2.3f, 1.0f)}), 0.1f);

    // Takes at least two runs to appear: with 0 stored, this run writes 1 and shows nothing, and
    // the next run finds 1 and shows the tutorial. It comes back each time the layer is built
    // until a shot stores kShootTutorialDone. A shot in the first run stores that too, so a player
    // who finds the button alone is never taught.
    const int tutorial = SharedMediator::sharedMediator()->getIntForKey(kShootTutorialKey);
    if (tutorial == 1) {
        tutorialShowing_ = true;
        startShootTutorial();
    } else if (tutorial <= 0) {
        // The first run only arms the tutorial for the next one.
        firstRun_ = true;
        // The value comes first and the key second.
        SharedMediator::sharedMediator()->setIntForKey(tutorial + 1, kShootTutorialKey);
        SharedMediator::sharedMediator()->synchronize();
    }

    // The 99 stands until the first setBulletQuantity.
    bulletCount_ = engine::LabelAtlas::create("99", "GameHudLayer/Shoot-button-numbers.png", 20, 31, '0');
    if (bulletCount_) {
        bulletCount_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bulletCount_->setPosition(56.0f, 85.0f);
        bulletCount_->setColor(engine::Color3B(240, 90, 36));
        shootButton_->addChild(bulletCount_);
    }
}

// Needs the button already placed, as the arrow and the banner take their positions from it. Both
// are added to the layer and not to the button, so the swelling of a shot does not move them.
void GameHudLayer::startShootTutorial() {
    FacebookMediator::getInstance()->shootTutorialStart();
    engine::trace::Event("overlay.hud.shootTutorial").field("op", "shown");
    tutorialArrow_ = overlay_art::sprite("ShootHelp/shoot_arrow.png");
    tutorialArrow_->setPosition(shootButton_->getPosition());
    addChild(tutorialArrow_);
    tutorialArrow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f)})));

    tutorialBanner_ = overlay_art::sprite("ShootHelp/shoot_back.png");
    tutorialBanner_->setPosition(visibleSize_.width / 2.0f, shootButton_->getPositionY());
    tutorialBanner_->setCascadeOpacityEnabled(true);
    addChild(tutorialBanner_);
    if (engine::Label* text = createLocalizedLabel("tapToShoot", 50.0f, kTutorialTextColor)) {
        const engine::Size banner = tutorialBanner_->getContentSize();
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setPosition(banner.width / 2.0f, banner.height / 2.0f);
        tutorialBanner_->addChild(text);
        fitToBackdrop(text, tutorialBanner_, kTutorialTextMargin);
    }
}

// Called on every shot, but each flag is cleared when it is handled, so later shots write nothing
// to storage. At most one of the two flags is set by buildShootButton.
void GameHudLayer::completeShootTutorial() {
    SharedMediator* storage = SharedMediator::sharedMediator();
    if (tutorialShowing_) {
        FacebookMediator::getInstance()->shootTutorialComplete();
        // The arrow and the banner exist only when the tutorial was started, so they may be
        // touched only under this flag.
        tutorialArrow_->setVisible(false);
        tutorialBanner_->setVisible(false);
        tutorialShowing_ = false;
        storage->setIntForKey(kShootTutorialDone, kShootTutorialKey);
        storage->synchronize();
        engine::trace::Event("overlay.hud.shootTutorial").field("op", "completed");
    }
    if (firstRun_) {
        firstRun_ = false;
        storage->setIntForKey(kShootTutorialDone, kShootTutorialKey);
        storage->synchronize();
    }
}

void GameHudLayer::buildHints() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Spritesheets/Powerups.plist");
    // One batch draws the nine icons; without its texture they draw alone.
    engine::Node* icons = engine::SpriteBatchNode::create("Spritesheets/Powerups.png", kHintBatchCapacity);
    // Icons lie one level above the timers, so no hint's timer covers another hint's icon.
    if (icons) addChild(icons, 1);
    // One hint per kind is made here and then used again whenever that powerup starts.
    for (PowerupAssetType type : kHintOrder) {
        PowerupHint* hint = PowerupHint::createWithPowerupType(type);
        hints_[type] = hint;
        addChild(hint->getBgProgress());
        if (icons) icons->addChild(hint->getIcon());
        else addChild(hint->getIcon(), 1);
    }
}

PowerupHint* GameHudLayer::getHint(PowerupAssetType type) const { return isHintKind(type) ? hints_[type].get() : nullptr; }

bool GameHudLayer::inShootArea(const engine::Vec2& location) const {
    // For a button 100 square centred on (80, 80) the box runs from 30 to 130, and the area from
    // -20 to 180 across and from -20 to 230 upwards.
    const engine::Rect box = shootButton_->getBoundingBox();
    // Larger than the picture, so that a hurried thumb still fires: half a
    // width beyond each side, half a height below and a whole one above.
    const engine::Rect area(box.origin.x - box.size.width / 2.0f, box.origin.y - box.size.height / 2.0f,
                            box.size.width * 2.0f, box.size.height * 2.5f);
    // The box is in this layer's coordinates while the touch is not, hence the conversion.
    return area.containsPoint(convertToNodeSpace(location));
}

// Returns true when a touch fired. One call fires at most once, however many fingers land in the
// area, since the first hit returns.
bool GameHudLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!shootButton_->isVisible()) return false;
    for (engine::Touch* touch : touches) {
        if (!touch || !delegate_ || !inShootArea(touch->getLocation())) continue;
        engine::trace::Event("overlay.hud.shoot").field("tutorial", tutorialShowing_);
        completeShootTutorial();
        delegate_->shootItemPressed();
        // pressAction_ is a single action used for every shot, so its last run is ended before it
        // starts again. The scale is reset because that run may have been cut off while the button
        // was swollen. The automatic look's pulse runs on its own node and carries on.
        shootButton_->stopAllActions();
        shootButton_->setScale(1.0f);
        shootButton_->runAction(pressAction_);
        return true;
    }
    return false;
}

// Judged by where the touch began, not where it ended: a thumb that slides off the button still
// counts as a fire touch, and a steering finger lifted over the button does not.
bool GameHudLayer::touchesEnd(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!shootButton_->isVisible()) return false;
    for (engine::Touch* touch : touches) {
        if (touch && inShootArea(touch->getStartLocation())) return true;
    }
    return false;
}

void GameHudLayer::progressAirVolumeToPercent(float percent, bool warning) {
    airGauge_->setPercentage(percent);
    // May be called with the same flag again and again: showing does nothing while a warning is
    // up, and hiding does nothing once this one is down.
    warning ? showAirBallonWarning() : hideAirBallonWarning();
}

void GameHudLayer::progressBatteryToPercent(float percent, bool warning) {
    batteryGauge_->setPercentage(percent);
    warning ? showBatteryBallonWarning() : hideBatteryBallonWarning();
}

void GameHudLayer::progressSpeedToPercent(float percent) { speedGauge_->setPercentage(percent); }

void GameHudLayer::setHintPercent(PowerupAssetType type, float percent, bool warnsNearTheEnd) {
    PowerupHint* hint = hints_[type].get();
    // Plays the sound once, as the timer crosses the mark: a step from 10.4 to 9.8 plays it, the
    // next from 9.8 to 9.1 does not. The old value has to be read before setPercent replaces it.
    if (warnsNearTheEnd && hint->getPercent() >= kTimerWarningPercent && percent < kTimerWarningPercent) {
        SoundManager::getInstance()->playPowerupTimerSound();
    }
    hint->setPercent(percent);
}

// Of the nine kinds, only the shield and the automatic bullets ask for the sound near the end.
void GameHudLayer::progressMagnetPowerToPercent(float percent) { setHintPercent(kPowerupMagnet, percent, false); }
void GameHudLayer::progressShieldPowerToPercent(float percent) { setHintPercent(kPowerupShield, percent, true); }
void GameHudLayer::progressTurboPowerToPercent(float percent) { setHintPercent(kPowerupTurbo, percent, false); }
void GameHudLayer::progressDoubleCoinsPowerToPercent(float percent) {
    setHintPercent(kPowerupDoubleCoins, percent, false);
}
void GameHudLayer::progress4xCoinsPowerToPercent(float percent) {
    setHintPercent(kPowerupFourfoldCoins, percent, false);
}
void GameHudLayer::progressBulletPowerToPercent(float percent) {
    setHintPercent(kPowerupAutomaticBullets, percent, true);
}
void GameHudLayer::progressPropellerCarPowerToPercent(float percent) {
    setHintPercent(kPowerupPropellerCar, percent, false);
}
void GameHudLayer::progressElephantCarPowerToPercent(float percent) {
    setHintPercent(kPowerupElephantCar, percent, false);
}
void GameHudLayer::progressChickenCarPowerToPercent(float percent) {
    setHintPercent(kPowerupChickenCar, percent, false);
}

void GameHudLayer::startPowerupHintAnimation(const PowerupAssetType& type, const engine::Vec2& from) {
    if (!isHintKind(type)) return;
    PowerupHint* hint = hints_[type].get();
    // The row's length before this hint joins is the first free slot: with two hints showing it
    // takes slot 2, at x 780.
    const int slot = static_cast<int>(hintRow_.size());
    hint->setVisible(true);
    hint->setStartPosition(from);
    // A fifth hint has no slot of its own and lands where its last flight ended.
    if (slot < kHintSlotCount) hint->setEndPosition(hintSlotPosition(slot, visibleSize_.height));
    // Starting full also readies the warning sound again, as the next fall below the mark counts
    // as a crossing.
    hint->setPercent(100.0f);
    hint->startAnimation();
    hintRow_.emplace_back(hint);
    engine::trace::Event("overlay.hud.hint").field("op", "start").field("kind", hintKindName(type)).field("slot", slot);
}

// Hiding a kind that is not in the row changes nothing but its visibility, so repeated calls do no
// harm.
void GameHudLayer::hidePowerUpHint(const PowerupAssetType& type) {
    if (!isHintKind(type)) return;
    PowerupHint* hint = hints_[type].get();
    hint->setVisible(false);
    auto found = std::find(hintRow_.begin(), hintRow_.end(), hint);
    if (found == hintRow_.end()) return;
    hintRow_.erase(found);
    // Closes the gap. With magnet, shield and turbo showing, hiding the magnet sends the shield to
    // x 560 and the turbo to x 670. The row keeps its order, so the hint that started first stays
    // leftmost.
    for (int slot = 0; slot < static_cast<int>(hintRow_.size()) && slot < kHintSlotCount - 1; ++slot) {
        hintRow_[static_cast<std::size_t>(slot)]->updatePosition(hintSlotPosition(slot, visibleSize_.height), true);
    }
    engine::trace::Event("overlay.hud.hint").field("op", "hide").field("kind", hintKindName(type));
}

void GameHudLayer::startBulletPowerUp() {
    // Made transparent, not invisible: hiding the button would hide the automatic look attached to
    // it and make touchesBegan turn touches away.
    shootButton_->setOpacity(0);
    if (bulletCount_) bulletCount_->setVisible(false);
    automaticBackdrop_->setVisible(true);
    // The pulse below goes from here to 1.0 and back to 1.05 every 0.6 s, so it starts and repeats
    // without a jump.
    automaticBackdrop_->setScale(1.05f);
    // stopBulletPowerUp can halt the blinks halfway through a fade, so both glows are put back to
    // full first.
    automaticGlow_->setOpacity(255);
    automaticIconGlow_->setOpacity(255);
    automaticBackdrop_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.3f, 1.05f)})));
    automaticGlow_->runAction(blinkForever(0.3f));
    automaticIconGlow_->runAction(blinkForever(0.3f));
    engine::trace::Event("overlay.hud.automaticFire").field("on", true);
}

void GameHudLayer::stopBulletPowerUp() {
    shootButton_->setOpacity(255);
    if (bulletCount_) bulletCount_->setVisible(true);
    automaticBackdrop_->setVisible(false);
    for (engine::Node* node : {static_cast<engine::Node*>(automaticBackdrop_), static_cast<engine::Node*>(automaticGlow_),
                               static_cast<engine::Node*>(automaticIconGlow_)}) {
        // Ends the endless pulse and blinks, which would otherwise still be running when the next
        // start adds new ones.
        node->stopAllActions();
    }
    engine::trace::Event("overlay.hud.automaticFire").field("on", false);
}

void GameHudLayer::hideShootButtons() {
    // Takes the children along, and both touch methods then answer false, so no shot can be fired
    // until the button is shown again.
    shootButton_->setVisible(false);
    engine::trace::Event("overlay.hud.shootButton").field("visible", false);
}

void GameHudLayer::showShootButtons() {
    shootButton_->setVisible(true);
    engine::trace::Event("overlay.hud.shootButton").field("visible", true);
}

void GameHudLayer::setSpeed(int speed) {
    overlay_art::setDigits(speedNumber_, speed);
    // Three digits read with a point before the last; two never show it again.
    if (speed <= 99) decimalPoint_->setVisible(false);
}

void GameHudLayer::setDistance(int distance) { overlay_art::setDigits(distanceNumber_, distance); }

void GameHudLayer::setBulletQuantity(int quantity) { overlay_art::setDigits(bulletCount_, quantity); }

void GameHudLayer::addCoinsCount(int amount) {
    // The total is kept here and the caller passes only the gain: 5 and then 3 show as 8.
    // resetCoins starts it again from zero.
    coins_ += amount;
    updateCoinsLabel();
    engine::trace::Event("overlay.hud.coins").field("added", amount).field("total", coins_);
}

void GameHudLayer::updateCoinsLabel() { overlay_art::setDigits(coinCount_, coins_); }

void GameHudLayer::resetCoins() {
    coins_ = 0;
    updateCoinsLabel();
}

void GameHudLayer::showWarning(engine::Sprite* icon, engine::Label* text, const char* kind) {
    // The first warning keeps the balloon until it is hidden.
    if (airWarningIcon_->isVisible() || batteryWarningIcon_->isVisible()) return;
    warningBalloon_->setVisible(true);
    icon->setVisible(true);
    icon->runAction(iconBlink_);
    if (text) {
        text->setVisible(true);
        text->runAction(textBlink_);
    }
    engine::trace::Event("overlay.hud.warning").field("kind", kind).field("shown", true);
}

void GameHudLayer::hideWarning(engine::Sprite* icon, engine::Label* text, const char* kind) {
    // Only the warning that is showing may close the balloon. Without this test, each battery
    // update without a warning would take down the air's.
    if (!icon->isVisible()) return;
    warningBalloon_->setVisible(false);
    icon->setVisible(false);
    // Releases the shared blink so that the other warning can use it.
    icon->stopAllActions();
    // The blink may have stopped at any opacity, and the next showing should start from full.
    icon->setOpacity(255);
    if (text) {
        text->setVisible(false);
        text->stopAllActions();
        text->setOpacity(255);
    }
    engine::trace::Event("overlay.hud.warning").field("kind", kind).field("shown", false);
}

void GameHudLayer::showAirBallonWarning() { showWarning(airWarningIcon_, airWarningText_, "air"); }
void GameHudLayer::showBatteryBallonWarning() { showWarning(batteryWarningIcon_, batteryWarningText_, "battery"); }
void GameHudLayer::hideAirBallonWarning() { hideWarning(airWarningIcon_, airWarningText_, "air"); }
void GameHudLayer::hideBatteryBallonWarning() { hideWarning(batteryWarningIcon_, batteryWarningText_, "battery"); }
