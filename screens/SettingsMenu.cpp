/*
 * Runs the settings screen on top of a scene loaded from a level file: music and sound switches, a
 * volume slider for each, and a choice of side for the fire button. SettingsManager holds the
 * state; init reads it to set up the controls, and each control's callback writes it back. A
 * switch and its slider show the same setting, so menuAction moves the sliders and
 * onSliderValueChanged moves the switches. Controls that could not be made stay null, and the
 * callbacks test for that.
 */
#include "screens/SettingsMenu.h"

#include "app/GameNavigator.h"
#include "app/SettingsManager.h"
#include "app/SoundManager.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "platform/SharedMediator.h"
#include "screens/ButtonFaces.h"

namespace {

constexpr const char* kCategory = "Settings Menu";
constexpr const char* kChosenImage = "Settings/Gun-Button-02.png";
constexpr const char* kOtherImage = "Settings/Gun-Button-01.png";
constexpr const char* kTrackImage = "Settings/shkala-01.png";
constexpr const char* kThumbImage = "Settings/Button-01.png";
constexpr float kSwitchScale = 0.61f;
// Like the other positions here, these are offsets to which origin_ is added.
const engine::Vec2 kLeftIndicator(438, 217);
const engine::Vec2 kRightIndicator(527, 217);

// One particle effect: its file, its offset from origin_, and whether it goes on the back UI node
// or the UI node.
struct Emitter {
    const char* file;
    float x, y;
    bool backUI;
};
const Emitter kEmitters[] = {
    {"Particles/new/Livlivi TOP.plist", 490, 613, true}, {"Particles/new/Bubble-1.plist", 215, 116, true},
    {"Particles/new/Bubble-1.plist", 144, 97, false},    {"Particles/new/Bubble-1.plist", 773, 84, false},
    {"Particles/new/mcvane 1.plist", 428, 78, false},    {"Particles/new/mcvane 2.plist", 570, 86, false},
    {"Particles/new/mcvane 3.plist", 625, 98, false},    {"Particles/new/Nacilakebi.plist", 594, 301, false},
};

void sendPress(const char* label) { SharedMediator::sharedMediator()->sendEvent(kCategory, "Button Pressed", label, 1); }

// An off switch: the icon crossed out, the glass dimmed.
engine::Sprite* offFace(const char* icon) {
    engine::Sprite* face = circularFace(icon, 127);
    // The icon is taken to be the face's first child, so circularFace must keep that order; a face
    // without children is returned uncrossed.
    if (!face || face->getChildren().empty()) return face;
    engine::Node* iconSprite = face->getChildren().at(0);
    if (engine::Sprite* mute = engine::Sprite::create("MenuIcons/mute-01-01.png")) {
        const engine::Size& size = iconSprite->getContentSize();
        mute->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        // As a child of the icon, the cross follows the icon's position and scale.
        iconSprite->addChild(mute);
    }
    return face;
}

// Swaps textures on the existing sprites, so a change of side needs no new buttons. The pressed
// image gets the opposite picture, which previews the other state while the button is held.
void showImages(engine::MenuItemSprite* button, bool chosen) {
    if (!button) return;
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    if (auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage())) {
        normal->setTexture(textures->addImage(chosen ? kChosenImage : kOtherImage));
    }
    if (auto* pressed = dynamic_cast<engine::Sprite*>(button->getSelectedImage())) {
        pressed->setTexture(textures->addImage(chosen ? kOtherImage : kChosenImage));
    }
}

} // namespace

SettingsMenu* SettingsMenu::createSceneWithContentsOfFile(const std::string& levelFile) {
    return engine::createWith(&SettingsMenu::initWithContentOfFile, levelFile);
}

bool SettingsMenu::initWithContentOfFile(const std::string& levelFile) {
    // The base scene loads first, since the back button and the emitters below are hung on its UI
    // nodes.
    if (!LevelScene::initWithContentOfFile(levelFile)) return false;
    origin_ = engine::Director::getInstance()->getAppendedOrigin();
    SharedMediator::sharedMediator()->trackView("SettingsMenu");
    addBackButton();

    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    musicSwitch_ = makeSwitch("MenuIcons/sound-01-01.png", settings->isMusicdOn());
    if (musicSwitch_) musicSwitch_->setPosition(origin_ + engine::Vec2(303, 334));
    soundSwitch_ = makeSwitch("MenuIcons/volume-01-01.png", settings->isSoundOn());
    if (soundSwitch_) soundSwitch_->setPosition(origin_ + engine::Vec2(303, 455));

    sideIndicator_ = engine::Sprite::create("Settings/shkala-02.png");
    if (sideIndicator_) addChild(sideIndicator_, 0);
    // Any saved value other than kFireButtonLeft counts as right, so exactly one side is chosen.
    const bool left = settings->getFireButtonPosition() == kFireButtonLeft;
    leftFireButton_ = makeFireButton(left, kLeftFireTag, engine::Vec2(330, 218));
    rightFireButton_ = makeFireButton(!left, kRightFireTag, engine::Vec2(635, 218));
    // Needs the buttons and the indicator made above, as it passes over those that are still null;
    // the indicator gets its position only here.
    showFireSide(left);

    engine::RefVector<engine::MenuItem> controls;
    for (engine::MenuItem* item : {static_cast<engine::MenuItem*>(musicSwitch_), static_cast<engine::MenuItem*>(soundSwitch_),
                                   static_cast<engine::MenuItem*>(leftFireButton_),
                                   static_cast<engine::MenuItem*>(rightFireButton_)}) {
        // Null controls are left out, so one missing picture does not cost the screen its other
        // controls.
        if (item) controls.pushBack(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(controls);
    menu->setPosition(engine::Vec2(0, 0));
    // Drawn above the indicator and the sliders, which are added at 0.
    addChild(menu, 7);

    soundSlider_ = makeSlider(settings->getCurrentSoundVolme(), engine::Vec2(553, 452));
    musicSlider_ = makeSlider(settings->getCurrentMusicVolme(), engine::Vec2(553, 336));
    addEmitters();
    return true;
}

void SettingsMenu::addBackButton() {
    engine::Sprite* normal = engine::Sprite::create("UpgradeCharacterMenu/back-02.png");
    engine::Sprite* pressed = engine::Sprite::create("UpgradeCharacterMenu/back-02.png");
    if (!normal || !pressed) return;
    // The resting face is fully transparent, so the button's own picture shows only while it is
    // pressed.
    normal->setOpacity(0);
    engine::MenuItemSprite* back = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { backItemPressed(); });
    back->setPosition(origin_ + engine::Vec2(73, 597));
    engine::Menu* menu = engine::Menu::createWithItem(back);
    menu->setPosition(engine::Vec2(0, 0));
    // Falls back to this scene when the loaded file gives no UI node.
    engine::Node* ui = getUINode();
    (ui ? ui : this)->addChild(menu, 1);
}

// The states are passed on first, off second, and kOn and kOff must match that order because they
// are used as the selected index.
engine::MenuItemToggle* SettingsMenu::makeSwitch(const char* icon, bool on) {
    engine::MenuItemSprite* onState = engine::MenuItemSprite::create(circularFace(icon, 255), nullptr);
    engine::MenuItemSprite* offState = engine::MenuItemSprite::create(offFace(icon), nullptr);
    if (!onState || !offState) return nullptr;
    engine::MenuItemToggle* toggle =
        engine::MenuItemToggle::createWithCallback([this](engine::Ref* sender) { menuAction(sender); }, onState, offState);
    toggle->setScale(kSwitchScale);
    toggle->setSelectedIndex(on ? kOn : kOff);
    return toggle;
}

engine::MenuItemSprite* SettingsMenu::makeFireButton(bool chosen, int tag, const engine::Vec2& position) {
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        engine::Sprite::create(chosen ? kChosenImage : kOtherImage), engine::Sprite::create(chosen ? kOtherImage : kChosenImage),
        [this](engine::Ref* sender) { fireMenuAction(sender); });
    if (!button) return nullptr;
    button->setPosition(origin_ + position);
    button->setTag(tag);
    return button;
}

Slider* SettingsMenu::makeSlider(float value, const engine::Vec2& position) {
    Slider* slider = Slider::create(engine::Sprite::create(kTrackImage), engine::Sprite::create(kTrackImage),
                                    engine::Sprite::create(kThumbImage), value);
    if (!slider) return nullptr;
    slider->setPosition(origin_ + position);
    // Set after the slider has been created with its value, so the starting volume is not reported
    // back as a change by the user.
    slider->setDelegate(this);
    addChild(slider, 0);
    return slider;
}

void SettingsMenu::addEmitters() {
    for (const Emitter& emitter : kEmitters) {
        engine::Node* parent = emitter.backUI ? getBackUINode() : getUINode();
        // For example, the first entry lands at origin_ plus (490, 613) on the back UI node, or on
        // this scene if there is none.
        addEmitter(parent ? parent : this, emitter.file, origin_ + engine::Vec2(emitter.x, emitter.y));
    }
}

// Brings both buttons and the indicator in line with one side. For left, the left button gets the
// chosen picture, the right one the other, and the indicator goes to (438, 217), flipped.
void SettingsMenu::showFireSide(bool left) {
    showImages(leftFireButton_, left);
    showImages(rightFireButton_, !left);
    if (!sideIndicator_) return;
    sideIndicator_->setPosition(origin_ + (left ? kLeftIndicator : kRightIndicator));
    sideIndicator_->setFlippedX(left);
}

void SettingsMenu::backItemPressed() {
    SoundManager::getInstance()->playButtonSound();
    // Without a navigator the screen stays open, and the press is still reported. sendPress is a
    // free function and uses no member of this screen after the navigation call.
    if (GameNavigator* game = GameNavigator::getInstance()) game->openMainMenu();
    sendPress("Back");
}

// Serves both switches and ignores the sender: each press applies the state of both again and
// reports both, so pressing the music switch sends a sound event too.
void SettingsMenu::menuAction(engine::Ref*) {
    SoundManager::getInstance()->playButtonSound();
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    if (musicSwitch_) {
        const bool on = musicSwitch_->getSelectedIndex() == kOn;
        settings->setIsMusicOn(on, true);
        // Switching on at a volume below kQuietVolume would be barely heard, so the volume is
        // raised first; the slider then reads the raised value back. An off switch puts its slider
        // at 0.
        if (on && settings->getCurrentMusicVolme() < kQuietVolume) settings->setCurrentMusicVolme(kRestoredVolume, true);
        if (musicSlider_) musicSlider_->setValue(on ? settings->getCurrentMusicVolme() : 0.0f);
        sendPress(on ? "Music On" : "Music Off");
    }
    if (soundSwitch_) {
        const bool on = soundSwitch_->getSelectedIndex() == kOn;
        settings->setIsSoundOn(on, true);
        if (on && settings->getCurrentSoundVolme() < kQuietVolume) settings->setCurrentSoundVolme(kRestoredVolume, true);
        if (soundSlider_) soundSlider_->setValue(on ? settings->getCurrentSoundVolme() : 0.0f);
        sendPress(on ? "Sound On" : "Sound Off");
    }
}

void SettingsMenu::onSliderValueChanged(Slider* slider) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const float value = slider->getValue();
    // The limit itself counts as audible: a value equal to kSilentVolume keeps the switch on.
    const bool audible = value >= kSilentVolume;
    if (slider == musicSlider_) {
        // The setting is on while the new volume is stored, and the last call decides how it ends:
        // off for a value below kSilentVolume, otherwise on. The sound branch keeps the same
        // order.
        settings->setIsMusicOn(true, false);
        settings->setCurrentMusicVolme(value, false);
        if (musicSwitch_) musicSwitch_->setSelectedIndex(audible ? kOn : kOff);
        settings->setIsMusicOn(audible, true);
    } else if (slider == soundSlider_) {
        settings->setIsSoundOn(true, false);
        settings->setCurrentSoundVolme(value, false);
        if (soundSwitch_) soundSwitch_->setSelectedIndex(audible ? kOn : kOff);
        settings->setIsSoundOn(audible, true);
    } else {
        // A slider that is neither of the two changes nothing and leaves no trace event.
        return;
    }
    engine::trace::Event("settings.slider")
        .field("slider", slider == musicSlider_ ? "music" : "sound")
        .field("value", static_cast<double>(value));
}

void SettingsMenu::fireMenuAction(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const bool left = button->getTag() == kLeftFireTag;
    // A sender with neither tag is dropped here; otherwise it would be taken for the right button.
    if (!left && button->getTag() != kRightFireTag) return;
    // Stored on the press itself, as this screen has no separate save step.
    SettingsManager::sharedSettingsManager()->setFireButtonPosition(left ? kFireButtonLeft : kFireButtonRight);
    showFireSide(left);
    engine::trace::Event("settings.fire").field("side", left ? "left" : "right");
}
