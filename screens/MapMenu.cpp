/*
 * Shows the stages as television sets and lets the player pick a level from a board that slides
 * down over them. A touch on a display reaches onTouchesBegan: a locked stage flashes its sign,
 * stage 2 opens its level at once, and the other stages go through showBoard, which fills the
 * board and brings it into view. A level button there ends in menuItemPressed, which opens the
 * loading screen. selectedStage_ tells the board what to build, boardMoving_ and boardShown_ shut
 * out touches on the displays, and leaving_ stops input once the next screen is on its way. The
 * board and displays must exist before any of this runs, so init builds them first.
 */
#include "screens/MapMenu.h"

#include "app/EffectGreyScale.h"
#include "app/GameNavigator.h"
#include "app/GameTypes.h"
#include "app/LevelManager.h"
#include "app/LocalizedText.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/Label.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "platform/FacebookMediator.h"
#include "platform/SharedMediator.h"
#include "screens/ButtonFaces.h"
#include "screens/Display.h"
#include "screens/ScreenScene.h"
#include "screens/ScreenText.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kCategory = "MapMenu";
// Above the television sets and the character, whose orders end at 13, but below kBackZ, so that
// the back button stays in front of the board.
constexpr int kBoardZ = 15;
constexpr int kBackZ = 20;
const engine::Size kButtonArea(80, 80);
const engine::Color4B kHintColour(0, 247, 116, 255);
constexpr uint8_t kHintOpacity = 180;

// frame is relative to origin_ and displayOffset to the frame's position, so moving a set takes
// its display along. Stage 0's display, for example, lands at (256, 456) from origin_. displayZ is
// one below frameZ in each row, which puts the display behind its frame.
struct Tv {
    engine::Vec2 frame;
    float rotation;
    int frameZ;
    const char* picture;
    engine::Vec2 displayOffset;
    int displayZ;
};
const Tv kTvs[MapMenu::kStageCount] = {
    {{245, 539}, -7, 10, "Map/ekrani-01.png", {11, -83}, 9},
    {{630, 560}, 7, 10, "Map/ekrani-03.png", {-9, -77}, 9},
    {{300, 260}, -13, 8, "Map/ekrani-02.png", {18, -77.5f}, 7},
};

// Both offsets are measured from the position of the stage's television frame. The hint and the
// lock are created fully transparent, and flashLock is what makes them appear.
struct LockedSign {
    const char* hintKey;
    engine::Vec2 hintOffset;
    float hintRotation;
    engine::Vec2 lockOffset;
    float lockRotation;
};
// For stages 1 and 2.
const LockedSign kLockedSigns[] = {
    {"complateLevelOne", {-6, -40}, 5, {-9, -120}, 3},
    {"complateLevelTwo", {6, -37.5f}, -16, {45, -115.5f}, -20},
};

// offset shifts the picture from the centre of the board.
struct Board {
    const char* picture;
    engine::Vec2 offset;
};
// Stages 0 and 1 only; stage 2 goes straight to its level and needs no board.
const Board kBoards[] = {{"Map/SlideMap/Map-Submarine.png", {7, 14}}, {"Map/SlideMap/Map-CrashdSip.png", {8, 5}}};

bool stageUnlocked(int stage) { return LevelManager::getInstance()->isStageUnlocked(stage); }

void sendPress(const std::string& label) {
    SharedMediator::sharedMediator()->sendEvent(kCategory, "Button Pressed", label.c_str(), 1);
}

// The fixed 80 by 80 size makes a level button's area independent of its image. If the image is
// missing the area comes back without children, which boardPicture checks before it animates the
// first child.
engine::Node* buttonArea(const char* image) {
    engine::Node* area = engine::Node::create();
    area->setContentSize(kButtonArea);
    if (engine::Sprite* sprite = engine::Sprite::create(image)) {
        sprite->setPosition(engine::Vec2(kButtonArea.width / 2, kButtonArea.height / 2));
        area->addChild(sprite);
    }
    return area;
}

// Repeats for as long as the node runs actions, so back should end where out began; otherwise the
// node would drift with each round.
engine::ActionInterval* pulse(engine::ActionInterval* out, engine::ActionInterval* back) {
    return engine::RepeatForever::create(engine::Sequence::create({out, back}));
}

} // namespace

engine::Scene* MapMenu::scene(bool openLastStage) { return ScreenScene::createHolding("MapMenu", create(openLastStage)); }

MapMenu* MapMenu::create(bool openLastStage) { return engine::createWith(static_cast<bool (MapMenu::*)(bool)>(&MapMenu::init), openLastStage); }

bool MapMenu::init(bool openLastStage) {
    if (!Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    origin_ = director->getAppendedOrigin();
    visibleSize_ = director->getVisibleSize();
    const float W = visibleSize_.width, H = visibleSize_.height;
    SharedMediator::sharedMediator()->trackView("MapMenu");
    FacebookMediator::getInstance()->openMap();

    if (engine::Sprite* background = engine::Sprite::create("Upgrade/background.jpg")) {
        background->setPosition(engine::Vec2(W / 2, H / 2));
        addChild(background, 0);
    }
    addEmitter(this, "Particles/new/Livlivi TOP.plist", origin_ + engine::Vec2(490, 613));
    for (const engine::Vec2& at : {engine::Vec2(215, 116), engine::Vec2(144, 97), engine::Vec2(773, 84)}) {
        addEmitter(this, "Particles/new/Bubble-1.plist", origin_ + at);
    }

    if (engine::Sprite* decoration = engine::Sprite::create("UpgradeCharacterMenu/back-01.png")) {
        decoration->setPosition(engine::Vec2(origin_.x + 8.9f, H - 26 - origin_.y));
        addChild(decoration, kBackZ);
    }
    engine::Sprite* backNormal = engine::Sprite::create("UpgradeCharacterMenu/back-02.png");
    engine::Sprite* backPressed = engine::Sprite::create("UpgradeCharacterMenu/back-02.png");
    if (backNormal && backPressed) {
        // The face at rest is fully transparent, so only the decoration behind it is seen; the
        // pressed face uses the same image at full opacity.
        backNormal->setOpacity(0);
        engine::MenuItemSprite* back = engine::MenuItemSprite::create(
            backNormal, backPressed, [this](engine::Ref* sender) { backItemPressed(sender); });
        back->setPosition(origin_ + engine::Vec2(73, 597));
        engine::Menu* menu = engine::Menu::createWithItem(back);
        menu->setPosition(engine::Vec2(0, 0));
        addChild(menu, kBackZ);
    }

    addCharacterWithAnimation();
    addTvs();
    // Creates board_ out of sight. showBoard and onTouchesBegan use it without a null check, so
    // this must come before either can run.
    addBoard(-1);

    const int last = LevelManager::getInstance()->getLastUnlockedLevelIndex();
    // The endless level has no board, so the map opens without one when it is the last unlocked
    // level. colourOnly works on displays_, which addTvs has filled by now.
    if (openLastStage && last >= 0 && last < kEndlessLevel) {
        selectedStage_ = last / LevelManager::kLevelsPerStage;
        colourOnly(selectedStage_);
        showBoard();
    }

    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Each part is placed relative to the one before: the chair at (765, -60), the body at (730, -10)
// and the head at (640, 80), all from origin_. Moving the chair moves the whole figure. The anchor
// points are also the pivots of the rocking below.
void MapMenu::addCharacterWithAnimation() {
    const float W = visibleSize_.width, H = visibleSize_.height;
    if (engine::Sprite* room = engine::Sprite::create("Map/01.png")) {
        room->setPosition(engine::Vec2(W / 2, H / 2));
        addChild(room, 0);
    }
    engine::Sprite* chair = engine::Sprite::create("Map/skami-01.png");
    engine::Sprite* body = engine::Sprite::create("Map/tani-01.png");
    engine::Sprite* head = engine::Sprite::create("Map/tavi-01.png");
    // The parts depend on each other's positions, so if one image is missing none of the three is
    // added.
    if (!chair || !body || !head) return;
    chair->setAnchorPoint(engine::Vec2(0.5f, 0));
    chair->setPosition(origin_ + engine::Vec2(765, -60));
    addChild(chair, 13);
    body->setAnchorPoint(engine::Vec2(0.65f, 0.25f));
    body->setPosition(chair->getPosition() + engine::Vec2(-35, 50));
    addChild(body, 12);
    head->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    head->setPosition(body->getPosition() + engine::Vec2(-90, 90));
    addChild(head, 11);
    // The character rocks in the chair, the head further than the body.
    head->runAction(pulse(engine::RotateTo::create(3, -8), engine::RotateTo::create(3, 0)));
    body->runAction(pulse(engine::RotateTo::create(3, -2), engine::RotateTo::create(3, 0)));
}

void MapMenu::addTvs() {
    for (int stage = 0; stage < kStageCount; ++stage) addTv(stage);
}

// Builds one set: frame, display and, for stages above 0, the hidden hint and lock. Everything is
// placed from the frame's position.
void MapMenu::addTv(int stage) {
    const Tv& tv = kTvs[stage];
    engine::Sprite* frame = engine::Sprite::create("Map/televizori-01.png");
    // An empty sprite stands in for a missing frame image, because the display, hint and lock
    // still take their positions from it.
    if (!frame) frame = engine::Sprite::create();
    frame->setPosition(origin_ + tv.frame);
    frame->setRotation(tv.rotation);
    addChild(frame, tv.frameZ);

    Display* display = Display::create(tv.picture, stage + 1);
    if (!display) return;
    display->setPosition(frame->getPosition() + tv.displayOffset);
    display->setRotation(tv.rotation);
    addChild(display, tv.displayZ);
    // Stage 0 starts in colour without asking the level manager; a locked later stage starts grey.
    if (stage > 0 && !stageUnlocked(stage)) display->setEffect(EffectGreyScale::create());

    if (stage > 0) {
        const LockedSign& sign = kLockedSigns[stage - 1];
        // The text is fitted to the frame's width less 40, so that a long translation stays within
        // the set.
        engine::Label* hint = fittedLabel(localizedText(sign.hintKey), "Fonts/NotoSans-Bold.ttf", 25, kHintColour,
                                          frame->getContentSize().width - 40);
        if (hint) {
            hint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            hint->setPosition(frame->getPosition() + sign.hintOffset);
            hint->setRotation(sign.hintRotation);
            hint->setOpacity(0);
            addChild(hint, tv.displayZ);
        }
        engine::Sprite* lock = engine::Sprite::create("Map/lock.png");
        if (lock) {
            lock->setPosition(frame->getPosition() + sign.lockOffset);
            lock->setRotation(sign.lockRotation);
            lock->setOpacity(0);
            addChild(lock, tv.displayZ);
        }
        (stage == 1 ? hintOne_ : hintTwo_) = hint;
        (stage == 1 ? lockOne_ : lockTwo_) = lock;
    }
    // The touch and colour code treats the index in displays_ as the stage number, so the displays
    // have to be added in stage order.
    displays_.pushBack(display);
}

// The board is anchored at its centre, so half its height above the top edge hides it completely.
// With a visible height of 640 and a board 500 high, y is 890 and the lower edge lies at 640.
engine::Vec2 MapMenu::boardAbove() const {
    return engine::Vec2(visibleSize_.width / 2, visibleSize_.height + board_->getContentSize().height / 2);
}

engine::Vec2 MapMenu::boardInViewPosition() const {
    return engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2);
}

// An exact comparison with the height that boardInViewPosition returns, so a board part of the way
// does not count. The two must be changed together.
bool MapMenu::boardInView() const { return board_->getPositionY() == visibleSize_.height / 2; }

// Creates the board on the first call and fills it on each one. -1 asks for the initial filling,
// which has nothing to clear; numbers from 1 up replace the old picture together with its buttons.
void MapMenu::addBoard(int boardNumber) {
    if (!board_) {
        board_ = engine::Sprite::create("Map/SlideMap/Board-01.png");
        if (!board_) board_ = engine::Sprite::create();
        board_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        board_->setPosition(boardAbove());
        addChild(board_, kBoardZ);
    }
    if (boardNumber != -1) board_->removeAllChildren();
    boardPicture(boardNumber);
}

// Adds the picture and its level buttons to the board. For -1 both the picture and the points are
// those of board 1. The levels are counted from selectedStage_, so that must be set before a board
// is built for play.
engine::Node* MapMenu::boardPicture(int boardNumber) {
    const Board& look = kBoards[boardNumber == 1 || boardNumber == -1 ? 0 : 1];
    engine::Sprite* picture = engine::Sprite::create(look.picture);
    if (!picture) picture = engine::Sprite::create();
    const engine::Size& boardSize = board_->getContentSize();
    picture->setPosition(engine::Vec2(boardSize.width / 2, boardSize.height / 2) + look.offset);
    board_->addChild(picture);

    const engine::ValueVector points = boardPoints(boardNumber == -1 ? 1 : boardNumber);
    const int last = LevelManager::getInstance()->getLastUnlockedLevelIndex();
    const float pictureHeight = picture->getContentSize().height;
    engine::RefVector<engine::MenuItem> buttons;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::ValueMap& point = points[i].asValueMap();
        auto x = point.find("xPos"), y = point.find("yPos");
        if (x == point.end() || y == point.end()) continue;  // a button without a place is left out
        // The file counts y downward from the top and at four times the picture's scale. On a
        // picture 300 high, xPos 400 and yPos 200 become (100, 250).
        const engine::Vec2 place(x->second.asFloat() / 4, pictureHeight - y->second.asFloat() / 4);
        if (!std::isfinite(place.x) || !std::isfinite(place.y)) continue;  // nor one at "nan" or "inf"
        // The level follows the point's index in the file, not the number of buttons made. If the
        // second point is skipped, the third still opens the stage's third level.
        const int level = selectedStage_ * LevelManager::kLevelsPerStage + static_cast<int>(i);
        // Levels past the last unlocked one show a lock, the last unlocked one gets the animated
        // button, and earlier ones the plain button.
        const bool locked = level > last, current = level == last;
        engine::Node* normal = buttonArea(locked ? "Map/SlideMap/Lock.png"
                                          : current ? "Map/SlideMap/Button/Button-001.png"
                                                    : "Map/SlideMap/Button-03.png");
        engine::Node* selected = buttonArea(locked ? "Map/SlideMap/Lock.png"
                                            : current ? "Map/SlideMap/Button-02.png"
                                                      : "Map/SlideMap/Button-03.png");
        if (current && !normal->getChildren().empty()) {
            createMenuItemAnimation(static_cast<engine::Sprite*>(normal->getChildren().at(0)), false);
        }
        engine::MenuItemSprite* button =
            engine::MenuItemSprite::create(normal, selected, [this](engine::Ref* sender) { menuItemPressed(sender); });
        button->setPosition(place);
        // The tag is how menuItemPressed learns which level was chosen.
        button->setTag(level);
        button->setEnabled(!locked);
        buttons.pushBack(button);
    }
    engine::Menu* menu = engine::Menu::createWithArray(buttons);
    menu->setPosition(engine::Vec2(0, 0));
    picture->addChild(menu);
    return picture;
}

// Makes a button swell and shrink with four ring images on top. The rings are children of the
// sprite, so their scale multiplies with its own: at the peak the first reaches 1.124 * 1.086,
// about 1.22. All steps last t, which keeps the parts in time. keepLarger makes the sprite shrink
// back to 1.1 instead of 1.0.
void MapMenu::createMenuItemAnimation(engine::Sprite* sprite, bool keepLarger) {
    if (!sprite) return;
    const float t = kPulseStep;
    sprite->runAction(pulse(engine::ScaleTo::create(t, 1.124f), engine::ScaleTo::create(t, keepLarger ? 1.1f : 1.0f)));
    const engine::Vec2 centre(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
    struct Ring {
        const char* image;
        float scale, turn;
    };
    for (const Ring& ring : {Ring{"Map/SlideMap/Button/Button-002.png", 1.086f, 0},
                             Ring{"Map/SlideMap/Button/Button-003.png", 1.11f, -180},
                             Ring{"Map/SlideMap/Button/Button-004.png", 1.06f, 0},
                             Ring{"Map/SlideMap/Button/Button-005.png", 1.08f, 180}}) {
        engine::Sprite* layer = engine::Sprite::create(ring.image);
        if (!layer) continue;
        layer->setPosition(centre);
        sprite->addChild(layer);
        if (ring.turn == 0) {
            layer->runAction(pulse(engine::ScaleTo::create(t, ring.scale), engine::ScaleTo::create(t, 1.0f)));
        } else {
            // Both halves turn by the same amount in the same direction, so a ring makes a full
            // 360 degrees in each round and ends as it began, without swinging back.
            layer->runAction(pulse(
                engine::Spawn::create({engine::RotateBy::create(t, ring.turn), engine::ScaleTo::create(t, ring.scale)}),
                engine::Spawn::create({engine::RotateBy::create(t, ring.turn), engine::ScaleTo::create(t, 1.0f)})));
        }
    }
}

// Board numbers start at 1, while stages start at 0: stage 0 reads Files/slideMap1Points.plist.
// The file is requested on each call, once by showBoard as a check and again by boardPicture.
engine::ValueVector MapMenu::boardPoints(int boardNumber) {
    return engine::FileUtils::getInstance()->getValueVectorFromFile("Files/slideMap" + std::to_string(boardNumber) +
                                                                   "Points.plist");
}

// Expects selectedStage_ to be set to a stage that has a board.
void MapMenu::showBoard() {
    // A board whose buttons cannot be read (its file said why) would come in
    // empty: the stages stay in view, where the player can act.
    if (boardPoints(selectedStage_ + 1).empty()) {
        engine::trace::Event("map.board.failed").field("stage", selectedStage_);
        // Undoes the choice the caller made, including the greying of the other displays.
        selectedStage_ = -1;
        colourUnlockedDisplays();
        return;
    }
    engine::trace::Event("map.board.show").field("stage", selectedStage_);
    // Taken before any action starts. A board already in view first slides out, so that its
    // contents change out of sight, and the sound is kept for a board coming from above.
    const bool fromView = boardInView();
    if (!fromView) SoundManager::getInstance()->playMapSlideUp();
    boardMoving_ = true;
    std::vector<engine::FiniteTimeAction*> steps;
    if (fromView) steps.push_back(engine::MoveTo::create(kSlideOutBeforeRebuild, boardAbove()));
    // This runs inside the sequence and reads selectedStage_ at that moment, not when showBoard
    // was called. boardMoving_ is set above, so a touch on a display cannot change the stage in
    // between.
    steps.push_back(engine::CallFunc::create([this] { addBoard(selectedStage_ + 1); }));
    steps.push_back(engine::MoveTo::create(kSlideTime, boardInViewPosition()));
    steps.push_back(engine::CallFunc::create([this] {
        boardShown_ = true;
        boardMoving_ = false;
    }));
    board_->runAction(engine::Sequence::create(steps));
}

// boardShown_ falls at once, so a second back press during the slide leaves the map, while
// selectedStage_ is reset when the slide ends. A touch beside the displays also comes here with
// the board already above: no sound plays then, but boardMoving_ still holds off touches for
// kSlideTime.
void MapMenu::hideBoard() {
    if (boardInView()) SoundManager::getInstance()->playMapSlideDown();
    boardMoving_ = true;
    boardShown_ = false;
    board_->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideTime, boardAbove()),
                                                engine::CallFunc::create([this] {
                                                    selectedStage_ = -1;
                                                    boardMoving_ = false;
                                                })}));
}

// A null effect restores the colours. Locked stages are passed over and keep the effect they have.
void MapMenu::colourUnlockedDisplays() {
    for (int stage = 0; stage < static_cast<int>(displays_.size()); ++stage) {
        if (stageUnlocked(stage)) getDisplay(stage)->setEffect(nullptr);
    }
}

// Greys the unlocked stages too, so that only the chosen one stands out; colourUnlockedDisplays
// reverses this.
void MapMenu::colourOnly(int stage) {
    for (int each = 0; each < static_cast<int>(displays_.size()); ++each) {
        getDisplay(each)->setEffect(each == stage ? nullptr : EffectGreyScale::create());
    }
}

// Shows the signs for about 5.2 seconds: 0.2 to appear, 4 to stay and 1 to fade. Stopping the
// running actions first makes a repeated touch start over instead of leaving two fades to fight
// over the opacity. Either argument may be null.
void MapMenu::flashLock(engine::Sprite* lock, engine::Label* hint) {
    if (lock) {
        lock->stopAllActions();
        lock->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.2f), engine::DelayTime::create(4), engine::FadeOut::create(1)}));
    }
    if (hint) {
        hint->stopAllActions();
        hint->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.2f, kHintOpacity), engine::DelayTime::create(4), engine::FadeOut::create(1)}));
    }
}

void MapMenu::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || leaving_) return;
    // The layer's own space is needed because the bounding boxes of its children are given in it.
    // With several touches only the last in the list counts.
    const engine::Vec2 point = convertToNodeSpace(touches.back()->getLocation());
    // While the board is shown or moving, its buttons and the back button are the only controls.
    if (boardShown_ || boardMoving_ || board_->getBoundingBox().containsPoint(point)) return;

    int touched = -1;
    // Greys every display except the touched one before the outcome is known. The branches for no
    // display and for a locked stage therefore have to give the unlocked ones their colour back.
    for (int stage = 0; stage < static_cast<int>(displays_.size()); ++stage) {
        Display* display = getDisplay(stage);
        if (display->getBoundingBox().containsPoint(point)) {
            touched = stage;
            if (stageUnlocked(stage)) display->setEffect(nullptr);
        } else {
            display->setEffect(EffectGreyScale::create());
        }
    }
    engine::trace::Event("map.touch").field("stage", touched);
    if (touched == -1) {
        hideBoard();
        colourUnlockedDisplays();
        selectedStage_ = -1;
    } else if (!stageUnlocked(touched)) {
        // The touched display is locked, so it stays grey while its sign flashes.
        colourUnlockedDisplays();
        if (touched == 1) flashLock(lockOne_, hintOne_);
        if (touched == 2) flashLock(lockTwo_, hintTwo_);
    } else if (touched == 2) {
        SoundManager::getInstance()->playButtonSound();
        selectedStage_ = 2;
        GameNavigator* game = GameNavigator::getInstance();
        // The result is kept, so if the loading screen cannot be opened the map still answers
        // touches.
        leaving_ = game && game->openLoadingScene(kEndlessLevel);
    } else {
        selectedStage_ = touched;
        showBoard();
    }
}

// Opens the level stored in the button's tag. The lock is checked again here, apart from the
// disabled state set in boardPicture. Disabling the button comes before the opening, and it is
// enabled again if that fails.
void MapMenu::menuItemPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (!button || leaving_) return;
    const int level = button->getTag();
    if (level < 0 || !LevelManager::getInstance()->isLevelUnlocked(level)) return;
    button->setEnabled(false);
    // The number is the level index counted from 0, so the first level is reported as "Play
    // Level-0".
    sendPress("Play Level-" + std::to_string(level));
    SoundManager::getInstance()->playMapLevelButton();
    GameNavigator* game = GameNavigator::getInstance();
    leaving_ = game && game->openLoadingScene(level);
    if (!leaving_) button->setEnabled(true);
}

// Works in two steps: with the board shown, a press only puts it away and recolours the stages;
// otherwise it leaves the map.
void MapMenu::backItemPressed(engine::Ref*) {
    if (leaving_) return;
    SoundManager::getInstance()->playButtonSound();
    sendPress("Back");
    if (boardShown_) {
        hideBoard();
        colourUnlockedDisplays();
        return;
    }
    GameNavigator* game = GameNavigator::getInstance();
    if (!game) return;
    // Returns to the boat upgrade screen if the player came from there, and to the main menu in
    // other cases. Both results become a bool, so a screen that could not be opened leaves the
    // back button working.
    leaving_ = game->getPreviousSceneType() == kSceneUpgradeBoat ? game->openUpgradeBoatMenu(-1)
                                                                 : game->openMainMenu() != nullptr;
}
