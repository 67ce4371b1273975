/*
 * Runs the pause overlay with a transparent layer that darkens and a panel that slides in from
 * above the screen. init builds everything in the hidden state; showWithAnimation and
 * hideWithAnimation both go through slidePanel, whose closing callback reports to the delegate.
 * Button presses pass through menuItemPressed, which uses buttonPressed_ as a latch that
 * showWithAnimation releases, while switch flips go to menuAction and are not latched. The local
 * helpers build the button faces, and the order in which they add children is the drawing order.
 */
#include "overlays/PauseMenu.h"

#include "app/AnimatedLayerColor.h"
#include "app/SettingsManager.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sprites/Sprite.h"
#include "overlays/OverlayArt.h"
#include "platform/SharedMediator.h"

namespace {

constexpr const char* kFace = "UpgradeCharacterMenu/Button-02.png";
constexpr const char* kGlass = "UpgradeCharacterMenu/Button-Glass-01.png";
constexpr const char* kMute = "MenuIcons/mute-01-01.png";
constexpr uint8_t kGlassDim = 127;
constexpr uint8_t kGlassLit = 255;
constexpr float kButtonScale = 0.6f;
constexpr float kSwitchScale = 0.4f;
// Above the decorations, which init adds later at z 0 and which would otherwise be drawn over the
// switches.
constexpr int kSwitchMenuZ = 7;
// Below this a switched-on channel would still be silent.
constexpr float kAudibleVolume = 0.1f;
// Has to stay at or above kAudibleVolume, or a channel switched on would still be silent.
constexpr float kRestoredVolume = 0.2f;

void sendEvent(const char* label) {
    SharedMediator::sharedMediator()->sendEvent("PauseMenu", "Button Pressed", label, 1);
}

// A square button face with its icon and, over both, the glass.
engine::Sprite* squareFace(const char* icon, float iconScale, const engine::Vec2& iconOffset, uint8_t glass) {
    // Children of equal z draw in the order they were added, so the glass goes last to cover the
    // icon.
    engine::Sprite* face = overlay_art::sprite(kFace);
    overlay_art::addCentred(face, icon, iconOffset)->setScale(iconScale);
    overlay_art::addCentred(face, kGlass)->setOpacity(glass);
    return face;
}

// A switch state: the icon, crossed out when off.
engine::MenuItem* switchState(const char* icon, bool on) {
    engine::Sprite* face = overlay_art::sprite(kFace);
    engine::Sprite* picture = overlay_art::addCentred(face, icon);
    if (!on) overlay_art::addCentred(picture, kMute);
    overlay_art::addCentred(face, kGlass)->setOpacity(on ? kGlassLit : kGlassDim);
    return engine::MenuItemSprite::create(face, nullptr);
}

engine::MenuItemToggle* makeSwitch(const char* icon, bool on, const engine::Vec2& position,
                                   const engine::MenuItem::Callback& handler) {
    engine::MenuItemToggle* toggle =
        engine::MenuItemToggle::createWithCallback(handler, switchState(icon, true), switchState(icon, false));
    toggle->setPosition(position);
    toggle->setScale(kSwitchScale);
    // Index 0 is the on state and 1 the off state, after the argument order above; menuAction
    // reads the index by the same rule.
    toggle->setSelectedIndex(on ? 0 : 1);
    return toggle;
}

engine::MenuItemSprite* makeButton(engine::Sprite* normal, engine::Sprite* pressed, int tag,
                                   const engine::Vec2& position, float scale,
                                   const engine::MenuItem::Callback& handler) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, handler);
    item->setTag(tag);
    item->setPosition(position);
    item->setScale(scale);
    return item;
}

// The normal state passes 0 and the pressed one 40, so the two differ just in the opacity set on
// the base picture. Even at 0 that picture gives its children their centre.
engine::Sprite* playFace(uint8_t faceOpacity) {
    engine::Sprite* face = overlay_art::sprite("PauseMenu/Play-02.png");
    face->setOpacity(faceOpacity);
    overlay_art::addCentred(face, "PauseMenu/Play-01.png");
    overlay_art::addCentred(face, "PauseMenu/Play-icon-01.png", engine::Vec2(10, 0));
    return face;
}

// Doubles as the test for a known button: null tells menuItemPressed that the tag is none of the
// three.
const char* buttonName(int tag) {
    switch (tag) {
    case PauseMenu::kPlayTag: return "Play";
    case PauseMenu::kGarageTag: return "Garage";
    case PauseMenu::kRestartTag: return "Restart";
    default: return nullptr;
    }
}

} // namespace

PauseMenu* PauseMenu::create() {
    return engine::createWith(&PauseMenu::init);
}

// The order matters: the sheet is loaded before any picture is asked for, visibleSize_ and panel_
// are set before hiddenPosition reads them, and the panel exists before the two build methods
// attach their menus to it.
bool PauseMenu::init() {
    if (!engine::Layer::init()) return false;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    SharedMediator::sharedMediator()->trackView("PauseMenu");
    overlay_art::loadSheet();

    dimLayer_ = AnimatedLayerColor::create(engine::Color4B(0, 0, 0, 0), visibleSize_.width, visibleSize_.height);
    if (dimLayer_ == nullptr) return false;
    dimLayer_->setPosition(0, 0);
    addChild(dimLayer_);

    panel_ = overlay_art::sprite("PauseMenu/pause-01.png");
    panel_->setPosition(hiddenPosition());
    addChild(panel_);

    buildButtons();
    buildSwitches();
    const engine::Size& panelSize = panel_->getContentSize();
    for (const auto& [name, height] : {std::pair<const char*, float>{"PauseMenu/light-01.png", 45.0f},
                                       {"PauseMenu/lamp-01.png", 310.0f},
                                       {"PauseMenu/lamp-02.png", 261.0f}}) {
        engine::Sprite* decoration = overlay_art::sprite(name);
        decoration->setPosition(panelSize.width / 2, panelSize.height / 2 + height);
        panel_->addChild(decoration, 0);
    }
    return true;
}

void PauseMenu::buildButtons() {
    const auto handler = [this](engine::Ref* item) { menuItemPressed(item); };
    const engine::Vec2 restartOffset(3.0f, 0.5f);
    engine::Menu* menu = engine::Menu::create(
        makeButton(playFace(0), playFace(40), kPlayTag, engine::Vec2(313, 254), 1.0f, handler),
        makeButton(squareFace("MenuIcons/sobshop-01-01.png", 1.0f, engine::Vec2(), kGlassDim),
                   squareFace("MenuIcons/sobshop-01-01.png", 1.0f, engine::Vec2(), kGlassLit), kGarageTag,
                   engine::Vec2(134, 345), kButtonScale, handler),
        makeButton(squareFace("PauseMenu/Restart-01-01.png", 1.1f, restartOffset, kGlassDim),
                   squareFace("PauseMenu/Restart-01-01.png", 1.1f, restartOffset, kGlassLit), kRestartTag,
                   engine::Vec2(489, 345), kButtonScale, handler));
    menu->setPosition(0, 0);
    panel_->addChild(menu, 0);
}

void PauseMenu::buildSwitches() {
    const auto handler = [this](engine::Ref* item) { menuAction(item); };
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    musicToggle_ = makeSwitch("MenuIcons/sound-01-01.png", settings->isMusicdOn(), engine::Vec2(148, 155), handler);
    soundToggle_ = makeSwitch("MenuIcons/volume-01-01.png", settings->isSoundOn(), engine::Vec2(474, 154), handler);
    engine::Menu* menu = engine::Menu::create(musicToggle_, soundToggle_);
    menu->setPosition(0, 0);
    panel_->addChild(menu, kSwitchMenuZ);
}

PauseMenu::~PauseMenu() {
    // The action manager holds a moving child while its action runs: stopped
    // here, neither the child nor the end callback into this node outlives it.
    if (panel_) panel_->stopAllActions();
    delegate_ = nullptr;
}

engine::Vec2 PauseMenu::shownPosition() const {
    return engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2);
}

// The centre sits half the panel's height above the top edge, so the panel is just out of view: a
// screen 640 high and a panel of 500 give y = 640 + 250 = 890.
engine::Vec2 PauseMenu::hiddenPosition() const {
    return engine::Vec2(visibleSize_.width / 2, visibleSize_.height + panel_->getContentSize().height / 2);
}

// The dimming and the slide run side by side on two nodes for the same time. The callback is part
// of the panel's sequence, so it comes after the move.
void PauseMenu::slidePanel(const engine::Vec2& to, uint8_t fromOpacity, uint8_t toOpacity, bool appearing) {
    dimLayer_->runAction(engine::ActionTween::create(kSlideSeconds, "opacity", fromOpacity, toOpacity));
    panel_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, to), 0.5f), engine::CallFunc::create([this, appearing] {
             engine::trace::Event(appearing ? "overlay.pause.shown" : "overlay.pause.hidden");
             // The delegate is read when the slide ends, not when it starts, so an owner that
             // clears itself in between gets no call.
             if (!delegate_) return;
             if (appearing) delegate_->pauseMenuDidAppear();
             else delegate_->pauseMenuDidDisappear();
         })}));
}

void PauseMenu::showWithAnimation() {
    buttonPressed_ = false;
    SoundManager::getInstance()->playPauseMenuDownSound();
    slidePanel(shownPosition(), 0, kDimOpacity, true);
}

// A latch set by the press that led here stays set, so further button presses during the slide-out
// are ignored.
void PauseMenu::hideWithAnimation() {
    slidePanel(hiddenPosition(), kDimOpacity, 0, false);
}

void PauseMenu::menuItemPressed(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    const int tag = item ? item->getTag() : engine::Node::INVALID_TAG;
    const char* name = buttonName(tag);
    // Only known buttons are held back. A sender with another tag, or one that is no node, goes on
    // to the click sound and then leaves without using up the press.
    if (name != nullptr && buttonPressed_) {
        engine::trace::Event("overlay.pause.ignored").field("button", name);
        return;
    }
    SoundManager* sound = SoundManager::getInstance();
    sound->playButtonSound();
    if (name == nullptr) return;
    buttonPressed_ = true;
    engine::trace::Event("overlay.pause.press").field("button", name);
    switch (tag) {
    case kPlayTag:
        sound->playPauseMenuUpSound();
        sound->resumeGamePlayEffects();
        hideWithAnimation();
        if (delegate_) delegate_->pauseMenuPlayItemPressed();
        break;
    case kGarageTag:
        // There is no slide-out here, so pauseMenuDidDisappear does not follow. The owner is told
        // first; then the run's effects are stopped before the menu's sound and music start.
        if (delegate_) delegate_->pauseMenuHomeItemPressed();
        sound->stopGamePlayEffects();
        sound->playMenuBgSound();
        sound->playMenuBgMusic();
        break;
    case kRestartTag:
        sound->playPauseMenuUpSound();
        sound->stopGamePlayEffects();
        hideWithAnimation();
        if (delegate_) delegate_->pauseMenuRestartItemPressed();
        break;
    }
    // Reads just the local name, so it does not depend on what the delegate call did to the
    // overlay.
    sendEvent(name);
}

// Works from the toggles' indexes and not from the sender, so each flip writes both settings and
// sends two events: switching sound off while music is on sends "Music On" and then "Sound Off".
void PauseMenu::menuAction(engine::Ref* /*sender*/) {
    SoundManager::getInstance()->playButtonSound();
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const bool musicOn = musicToggle_->getSelectedIndex() == 0;
    settings->setIsMusicOn(musicOn, true);
    // A stored volume of 0.05 is raised to 0.2, while 0.1 or more is kept as it was. Switching off
    // leaves the volume alone.
    if (musicOn && settings->getCurrentMusicVolme() < kAudibleVolume) {
        settings->setCurrentMusicVolme(kRestoredVolume, true);
    }
    sendEvent(musicOn ? "Music On" : "Music Off");
    const bool soundOn = soundToggle_->getSelectedIndex() == 0;
    settings->setIsSoundOn(soundOn, true);
    if (soundOn && settings->getCurrentSoundVolme() < kAudibleVolume) {
        settings->setCurrentSoundVolme(kRestoredVolume, true);
    }
    sendEvent(soundOn ? "Sound On" : "Sound Off");
    engine::trace::Event("overlay.pause.switch").field("music", musicOn).field("sound", soundOn);
}
