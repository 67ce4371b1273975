/*
 * Runs the tutorial as a small state machine. The touch handlers only record whether a finger is
 * down and how many touches have come; update turns that into elapsed time and moves on through
 * setGameHelpSteap, which hands over to the show method of the new step. The panel step has no
 * timer and ends in introOkItemPressed, whose fade leads to closeStep and the delegate. The nodes
 * are built once in init and reused by each activation, so every show method sets them up afresh.
 */
#include "overlays/GameHelpLayer.h"

#include "app/SoundManager.h"
#include "overlays/OverlayArt.h"
#include "overlays/OverlayElements.h"
#include "platform/FacebookMediator.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const engine::Color4B kInstructionColor(222, 77, 22, 255);
const engine::Color4B kPanelTextColor(232, 72, 22, 255);
// These three are distances from the right edge and heights above the bottom. With 1136 visible
// the rings sit at x 886, and the hand travels from x 1056 to 986 when it presses.
const engine::Vec2 kRingsFromRight(250.0f, 170.0f);
const engine::Vec2 kHandUpFromRight(80.0f, 50.0f);
const engine::Vec2 kHandDownFromRight(150.0f, 120.0f);
constexpr float kPressedScale = 0.7f;

const char* stepName(GameHelpSteap step) {
    switch (step) {
    case kGameHelpGoUp: return "goUp";
    case kGameHelpGoDown: return "goDown";
    case kGameHelpIntro: return "intro";
    }
    return "unknown";
}

// Returns null when the label can't be made, so the callers check before they place it or show it.
engine::Label* centredText(const char* key, float size, const engine::Color4B& color) {
    engine::Label* text = createLocalizedLabel(key, size, color, engine::TextHAlignment::CENTER);
    if (text) text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return text;
}

} // namespace

GameHelpLayer* GameHelpLayer::create() { return engine::createWith(&GameHelpLayer::init); }

GameHelpLayer::~GameHelpLayer() = default;

bool GameHelpLayer::init() {
    if (!engine::Layer::init()) return false;
    touches_ = 0;
    delegate_ = nullptr;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    setPosition(engine::Director::getInstance()->getVisibleOrigin());
    // Texts, rings, hand and panel are added in that order, which draws the hand over the rings
    // and the panel over them all.
    buildTexts();
    const engine::Vec2 ringsAt(visibleSize_.width - kRingsFromRight.x, kRingsFromRight.y);
    const char* ringFiles[3] = {"Help/circle_1.png", "Help/circle_2.png", "Help/circle_3.png"};
    for (int i = 0; i < 3; ++i) {
        rings_[i] = overlay_art::sprite(ringFiles[i]);
        rings_[i]->setPosition(ringsAt);
        rings_[i]->setVisible(false);
        addChild(rings_[i]);
    }
    hand_ = overlay_art::sprite("Help/hand.png");
    hand_->setPosition(visibleSize_.width - kHandUpFromRight.x, kHandUpFromRight.y);
    hand_->setVisible(false);
    addChild(hand_);
    buildPanel();
    // The overlay starts hidden and without updates; nothing runs until setActive(true).
    setActive(false);
    return true;
}

void GameHelpLayer::buildTexts() {
    const engine::Vec2 centre(visibleSize_.width / 2.0f, visibleSize_.height / 2.0f);
    goUpText_ = centredText("tapAndHoldToGoUp", 51.0f, kInstructionColor);
    goDownText_ = centredText("releaseToGoDown", 51.0f, kInstructionColor);
    for (auto [text, width] : {std::pair{goUpText_, 450.0f}, std::pair{goDownText_, 580.0f}}) {
        if (!text) continue;
        text->setPosition(centre);
        text->setVisible(false);
        addChild(text);
        engine::fitLabelToWidth(text, width);
    }
}

void GameHelpLayer::buildPanel() {
    panel_ = overlay_art::sprite("Help/banner.png");
    panel_->setPosition(visibleSize_.width / 2.0f, visibleSize_.height / 2.0f);
    // Lets the panel's fades reach its title, captions and button; without it only the banner
    // picture would fade.
    panel_->setCascadeOpacityEnabled(true);
    panel_->setVisible(false);
    addChild(panel_);
    const engine::Size panel = panel_->getContentSize();

    engine::Label* title = createLocalizedLabel("introTitle", 40.0f, kPanelTextColor);
    if (title) {
        title->setPosition(panel.width / 2.0f, panel.height - 35.0f);
        panel_->addChild(title);
    }
    struct Caption {
        const char* key;
        float x;
    };
    std::vector<engine::Label*> captions;
    // Outer captions are placed from the panel's edges and inner ones from its middle: on a panel
    // 800 wide they stand at 120, 300, 500 and 680.
    for (const Caption& caption : {Caption{"decreaseOxygen", 120.0f}, Caption{"decreaseEnergy", panel.width / 2.0f - 100.0f},
                                   Caption{"decreaseSpeed", panel.width / 2.0f + 100.0f},
                                   Caption{"kills", panel.width - 120.0f}}) {
        engine::Label* text = createLocalizedLabel(caption.key, 25.0f, kPanelTextColor, engine::TextHAlignment::CENTER);
        if (!text) continue;
        // Anchored at the top, so that a caption of several lines grows downwards and all four
        // keep their first lines level.
        text->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        text->setPosition(caption.x, panel.height / 2.0f + 22.0f);
        panel_->addChild(text);
        captions.push_back(text);
    }

    engine::MenuItemSprite* ok = createImageButton("Help/ok.png", 1.05f, [this](engine::Ref* item) { introOkItemPressed(item); });
    okItem_ = ok;
    engine::Menu* menu = engine::Menu::create(ok);
    // With the menu at the panel's corner, the button's position below can be given in the panel's
    // own coordinates.
    menu->setPosition(engine::Vec2());
    menu->setCascadeOpacityEnabled(true);
    panel_->addChild(menu);
    if (ok) ok->setPosition(panel.width - 20.0f, 20.0f);

    // Each caption gets a quarter of the panel less its margins: 185 on a panel 800 wide, where
    // the title may take 740.
    for (engine::Label* caption : captions) engine::fitLabelToWidth(caption, (panel.width - 60.0f) / 4.0f);
    engine::fitLabelToWidth(title, panel.width - 60.0f);
}

// Hiding leaves the step and the touch count as they were. Showing resets the rest but not the
// count, so once seven touches have been made the next showing goes to the panel on its first
// update.
void GameHelpLayer::setActive(bool active) {
    active_ = active;
    setVisible(active);
    engine::trace::Event("overlay.help.active").field("active", active);
    if (!active) {
        unscheduleUpdate();
        return;
    }
    stepTimer_ = 0.0f;
    fingerDown_ = false;
    // Undoes what introOkItemPressed did in the last showing; otherwise the panel could not be
    // closed a second time.
    closing_ = false;
    if (okItem_) okItem_->setEnabled(true);
    setGameHelpSteap(kGameHelpGoUp);
    scheduleUpdate();
    FacebookMediator::getInstance()->startTutorial();
}

// Can be entered from any step, because each show method first stops the running actions and then
// sets the visibility of every text, ring, hand and panel. The timer restarts so that time spent
// in one step doesn't count towards the next.
void GameHelpLayer::setGameHelpSteap(GameHelpSteap step) {
    step_ = step;
    stepTimer_ = 0.0f;
    engine::trace::Event("overlay.help.step").field("step", stepName(step));
    switch (step) {
    case kGameHelpGoUp: showGoUp(); break;
    case kGameHelpGoDown: showGoDown(); break;
    case kGameHelpIntro: showIntro(); break;
    }
}

void GameHelpLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Counts events, not fingers: two fingers landing together in one call add one.
    ++touches_;
    // The panel's box is in this layer's coordinates, so the touch is converted before the test.
    // Only the first touch of the event is looked at.
    if (step_ == kGameHelpIntro && !touches.empty() && touches.front() &&
        panel_->getBoundingBox().containsPoint(convertToNodeSpace(touches.front()->getLocation()))) {
        introOkItemPressed(nullptr);
    }
    fingerDown_ = true;
}

void GameHelpLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    fingerDown_ = false;
    // The hold must be unbroken: 0.4 s, a release and another 0.4 s do not add up to the 0.7 s
    // needed.
    stepTimer_ = 0.0f;
}

void GameHelpLayer::update(float dt) {
    // Checked before the timers, so enough touches skip whatever step is left. Once the panel is
    // up neither branch below applies.
    if (step_ != kGameHelpIntro && touches_ >= kTouchesToIntro) setGameHelpSteap(kGameHelpIntro);
    // Time counts only while the finger does what the step teaches. With updates of 0.25 s the
    // third one reaches 0.75 and moves on. The finger is then still down, so the release step
    // waits for it to lift.
    if (step_ == kGameHelpGoUp && fingerDown_) {
        stepTimer_ += dt;
        if (stepTimer_ > kStepTime) setGameHelpSteap(kGameHelpGoDown);
    } else if (step_ == kGameHelpGoDown && !fingerDown_) {
        stepTimer_ += dt;
        if (stepTimer_ > kStepTime) setGameHelpSteap(kGameHelpIntro);
    }
}

// Also cancels calls still waiting inside a sequence. A hold of 0.7 s can end the first step
// before the hand's sequence reaches startRipples at 1.5 s, and the ripples would then start in
// the wrong step.
void GameHelpLayer::stopStepActions() {
    for (engine::Sprite* ring : rings_) ring->stopAllActions();
    hand_->stopAllActions();
    panel_->stopAllActions();
}

void GameHelpLayer::showGoUp() {
    stopStepActions();
    if (goUpText_) goUpText_->setVisible(true);
    if (goDownText_) goDownText_->setVisible(false);
    panel_->setVisible(false);
    for (engine::Sprite* ring : rings_) {
        // Shown but fully transparent: the rings stay unseen until startRipples fades them in.
        ring->setVisible(true);
        ring->setOpacity(0);
    }
    hand_->setVisible(true);
    // An earlier showing may have left the hand shrunken, faded or moved.
    hand_->setScale(1.0f);
    hand_->setOpacity(255);
    hand_->setPosition(visibleSize_.width - kHandUpFromRight.x, kHandUpFromRight.y);
    const engine::Vec2 pressed(visibleSize_.width - kHandDownFromRight.x, kHandDownFromRight.y);
    hand_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::Spawn::create({engine::MoveTo::create(0.5f, pressed), engine::ScaleTo::create(0.5f, kPressedScale)}),
         engine::CallFunc::create([this] { startRipples(); })}));
}

void GameHelpLayer::startRipples() {
    // Each ring lights up and goes dark in a 0.9 s cycle, one after the other.
    const float before[3] = {0.0f, 0.2f, 0.4f};
    // Each ring's two waits add up to 0.4 s, which keeps the three cycles equally long and their
    // offsets fixed. The second ring waits 0.2, brightens until 0.7, holds until 0.9 and goes dark
    // at once.
    const float after[3] = {0.4f, 0.2f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        rings_[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(before[i]), engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(after[i]),
             engine::FadeTo::create(0.0f, 0)})));
    }
}

void GameHelpLayer::showGoDown() {
    stopStepActions();
    if (goDownText_) goDownText_->setVisible(true);
    if (goUpText_) goUpText_->setVisible(false);
    panel_->setVisible(false);
    for (engine::Sprite* ring : rings_) {
        ring->setVisible(true);
        ring->setOpacity(255);
    }
    hand_->setVisible(true);
    // Starts from the pressed pose even if the hand had not got there when the last step ended.
    hand_->setScale(kPressedScale);
    hand_->setOpacity(255);
    hand_->setPosition(visibleSize_.width - kHandDownFromRight.x, kHandDownFromRight.y);
    const engine::Vec2 released(visibleSize_.width - kHandUpFromRight.x, kHandUpFromRight.y);
    // The rings begin to fade after 1 s, as the hand starts to lift. It reaches its raised place
    // at 1.5 s and is gone at 1.8 s; the sequence plays once.
    hand_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { fadeRingsOut(); }),
         engine::Spawn::create({engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeTo::create(0.3f, 0)}),
                                engine::MoveTo::create(0.5f, released), engine::ScaleTo::create(0.5f, 1.0f)})}));
}

void GameHelpLayer::fadeRingsOut() {
    // Outermost first, as the pressure leaves the finger.
    for (int i = 0; i < 3; ++i) {
        // Gives waits of 0.2, 0.1 and 0 s, so the last ring goes first and all are dark after 0.5
        // s.
        const float delay = 0.1f * static_cast<float>(2 - i);
        rings_[i]->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(0.3f, 0)}));
    }
}

void GameHelpLayer::showIntro() {
    stopStepActions();
    if (goUpText_) goUpText_->setVisible(false);
    if (goDownText_) goDownText_->setVisible(false);
    for (engine::Sprite* ring : rings_) ring->setVisible(false);
    hand_->setVisible(false);
    panel_->setVisible(true);
    panel_->setOpacity(0);
    panel_->runAction(engine::FadeTo::create(0.5f, 255));
}

void GameHelpLayer::introOkItemPressed(engine::Ref* item) {
    // The OK button and a touch on the panel can both stand for one press.
    if (closing_) return;
    closing_ = true;
    if (okItem_) okItem_->setEnabled(false);
    engine::trace::Event("overlay.help.ok").field("source", item ? "button" : "panel");
    // The fade-in may still be running; left alone it would work against the fade-out.
    panel_->stopAllActions();
    panel_->setOpacity(255);
    // The overlay stays active during this half second. Activating it again in that time stops the
    // panel's actions, and with them the pending closeStep.
    panel_->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.5f, 0), engine::CallFunc::create([this] { closeStep(); })}));
    SoundManager::getInstance()->playButtonSound();
    FacebookMediator::getInstance()->completedTutorial();
}

void GameHelpLayer::closeStep() {
    // Closed before the delegate hears of it, so a delegate that shows the overlay again is not
    // undone here.
    setActive(false);
    engine::trace::Event("overlay.help.finished").field("delegate", delegate_ != nullptr);
    if (delegate_) delegate_->gameHelpDidFinished();
}
