/*
 * Builds a reward panel above the visible area, slides it to the centre and pays out at most once.
 * init prepares the panel, the amounts and the two buttons; menuItemPressed then either grants at
 * once or starts a video, whose answer comes back through videoAdsCompleted. Both paths meet in
 * hideWithAnimation, where leaving_ shuts out later presses and answers. The parent menu's lock
 * and the ads delegate reach beyond the popup, so unlockAndLeaveAds gives both back on whichever
 * exit comes first.
 */
#include "screens/RewardMenu.h"

#include "app/CoinsManager.h"
#include "app/LevelManager.h"
#include "app/LocalizedText.h"
#include "app/SoundManager.h"
#include "app/TextFormat.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "platform/SharedMediator.h"
#include "screens/DailyRewardManager.h"
#include "screens/ScreenText.h"

#include <string>

namespace {

constexpr const char* kBoldFont = "Fonts/NotoSans-Bold.ttf";
constexpr const char* kNumberFont = "Fonts/Jaapokki-Regular.otf";
const engine::Color4B kTitleColour(23, 29, 29, 255);
const engine::Color4B kButtonTextColour(40, 48, 53, 255);
constexpr float kPanelScale = 1.3f;
constexpr float kPressedScale = 1.03f;
constexpr const char* kCategory = "Reward Menu";

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// A null child is skipped because fittedLabel returns null when its font cannot be opened; the
// parent must exist.
void addAt(engine::Node* parent, engine::Node* child, const engine::Vec2& position) {
    if (!child) return;
    child->setPosition(position);
    parent->addChild(child);
}

} // namespace

RewardMenu* RewardMenu::create() { return engine::createWith(&RewardMenu::init); }

RewardMenu::~RewardMenu() {
    unlockAndLeaveAds();
    // A popup whose menu went before it ever entered never had onExit.
    DailyRewardManager::popupGone(this);
}

int RewardMenu::lastUnlockedLevel() { return LevelManager::getInstance()->getLastUnlockedLevelIndex(); }

bool RewardMenu::init() {
    if (!Layer::init()) return false;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    SharedMediator::sharedMediator()->trackView("RewardMenu");
    GameAdsManager::getInstace()->setDelegate(this);
    // Remembered so that teardown clears the delegate only if this popup set it; after a failed
    // Layer::init it is still false.
    adsDelegate_ = true;

    panel_ = engine::Sprite::create("RewardMenu/reward_ban.png");
    // The code below uses panel_ without a null test, so a blank sprite stands in when the picture
    // cannot be loaded.
    if (!panel_) panel_ = engine::Sprite::create();
    const engine::Size panelSize = panel_->getContentSize();
    const float W = panelSize.width, H = panelSize.height;
    panel_->setPosition(engine::Vec2(visibleSize_.width / 2, visibleSize_.height + H / 2));
    panel_->setScale(kPanelScale);
    addChild(panel_);

    addAt(panel_, fittedLabel(localizedText("dailyReward"), kBoldFont, 48, kTitleColour, W - 110),
          engine::Vec2(W / 2, H - 125));
    addAt(panel_, fittedLabel(localizedText("or"), kBoldFont, 73, kTitleColour, 115),
          engine::Vec2(W / 2 - 8, H / 2 - 20));

    // The 1 added lets level index 0 still earn: index 0 gives 300 and 600, index 4 gives 1500 and
    // 3000.
    freeAmount_ = kFreeCoinsPerLevel * (lastUnlockedLevel() + 1);
    videoAmount_ = kVideoCoinsPerLevel * (lastUnlockedLevel() + 1);

    engine::MenuItemSprite* free = makeButton("RewardMenu/get_500.png", kFreeTag);
    engine::MenuItemSprite* video = makeButton("RewardMenu/watch_1000.png", kVideoTag);
    engine::RefVector<engine::MenuItem> items;
    if (free) {
        free->setPosition(engine::Vec2(165, H / 2 - 10));
        // The normal and selected images are separate sprites, so each needs its own labels.
        addFreeLabels(free->getNormalImage());
        addFreeLabels(free->getSelectedImage());
        items.pushBack(free);
    }
    if (video) {
        video->setPosition(engine::Vec2(W - 165, H / 2 - 10));
        addVideoLabels(video->getNormalImage());
        addVideoLabels(video->getSelectedImage());
        items.pushBack(video);
    }
    // A menu at (0, 0) keeps the items' positions in panel coordinates; a button whose picture
    // failed to load is left out of it.
    buttonMenu_ = engine::Menu::createWithArray(items);
    buttonMenu_->setPosition(engine::Vec2(0, 0));
    panel_->addChild(buttonMenu_);

    showWithAnimation();
    return true;
}

engine::MenuItemSprite* RewardMenu::makeButton(const char* image, int tag) {
    engine::Sprite* normal = engine::Sprite::create(image);
    engine::Sprite* pressed = engine::Sprite::create(image);
    if (!normal || !pressed) return nullptr;
    pressed->setScale(kPressedScale);
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* sender) { menuItemPressed(sender); });
    if (button) button->setTag(tag);
    return button;
}

void RewardMenu::addFreeLabels(engine::Node* image) {
    if (!image) return;
    const float w = image->getContentSize().width;
    addAt(image, fittedLabel(formatText(localizedText("getCoins"), freeAmount_), kBoldFont, 22, kButtonTextColour, w / 2),
          centreOf(image) + engine::Vec2(0, 58));
}

void RewardMenu::addVideoLabels(engine::Node* image) {
    if (!image) return;
    const float w = image->getContentSize().width;
    addAt(image, fittedLabel(formatText(localizedText("coins"), videoAmount_), kNumberFont, 25, kButtonTextColour, w - 80),
          centreOf(image) + engine::Vec2(0, 50));
    addAt(image, fittedLabel(localizedText("watchAnAds"), kBoldFont, 18, kButtonTextColour, w - 80),
          centreOf(image) + engine::Vec2(0, -71));
}

// parentMenu_ is a counted reference, so the menu stays alive until unlockAndLeaveAds has enabled
// it again.
void RewardMenu::setParentLayerMenu(engine::Menu* menu) {
    parentMenu_ = menu;
    if (menu) menu->setEnabled(false);
}

void RewardMenu::showWithAnimation() {
    panel_->runAction(engine::EaseOut::create(
        engine::MoveTo::create(kSlideTime, engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2)), 1.0f));
}

// Runs from hideWithAnimation, onExit and the destructor. Clearing parentMenu_ and adsDelegate_
// makes later runs do nothing, so they cannot enable a menu that was locked again since, or drop a
// delegate set by another popup.
void RewardMenu::unlockAndLeaveAds() {
    if (parentMenu_) parentMenu_->setEnabled(true);
    parentMenu_ = nullptr;
    if (adsDelegate_) GameAdsManager::getInstace()->setDelegate(nullptr);
    adsDelegate_ = false;
}

void RewardMenu::hideWithAnimation() {
    if (leaving_) return;
    // Set first, so nothing can pay again during the 1.3 seconds that the stay (1.0) and the slide
    // (0.3) take.
    leaving_ = true;
    unlockAndLeaveAds();
    const float H = panel_->getContentSize().height;
    // The stay outlasts the 0.7 second flight of the coins, and removal comes last because it may
    // release the popup.
    panel_->runAction(engine::Sequence::create({
        engine::DelayTime::create(kStayTime),
        engine::EaseOut::create(
            engine::MoveTo::create(kSlideTime, engine::Vec2(visibleSize_.width / 2, visibleSize_.height + H / 2)), 1.0f),
        engine::CallFunc::create([this] { removeFromParent(); }),
    }));
}

void RewardMenu::onExit() {
    // Leaving the parent ends the popup, also when the main menu takes it
    // along in the middle of a fade.
    unlockAndLeaveAds();
    DailyRewardManager::popupGone(this);
    Layer::onExit();
}

// Pays and shows the amount but leaves the popup open; both callers go on to hideWithAnimation.
void RewardMenu::grant(int amount) {
    CoinsManager::getInstance()->addCoins(amount);
    // The treasure sound plays at full volume whatever the sound switch says.
    engine::AudioEngine::play2d(kCoinSound, false, 1.0f);
    showCointLabel(amount);
    engine::trace::Event("reward.granted").field("coins", amount);
}

void RewardMenu::menuItemPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item || leaving_) return;
    DailyRewardManager::getInstance()->saveRewardTime();
    const std::string label = "Level => " + std::to_string(lastUnlockedLevel());
    SharedMediator* mediator = SharedMediator::sharedMediator();
    if (item->getTag() == kFreeTag) {
        mediator->sendEvent(kCategory, "Press Coins", label.c_str(), 1);
        buttonMenu_->setEnabled(false);
        // Worked out afresh instead of read from freeAmount_, so a change to the formula in init
        // must be made here and in videoAdsCompleted too.
        grant(kFreeCoinsPerLevel * (lastUnlockedLevel() + 1));
        hideWithAnimation();
    } else if (item->getTag() == kVideoTag) {
        mediator->sendEvent(kCategory, "Press Video", label.c_str(), 1);
        GameAdsManager* ads = GameAdsManager::getInstace();
        // With no video ready the buttons stay enabled and the popup stays open, so the free coins
        // can still be taken.
        if (!ads->isRewardVideoAdsAvailable()) return;
        SoundManager::getInstance()->startVideoAds();
        // Disabled before the video starts, so a second press can neither start another nor take
        // the free coins meanwhile.
        buttonMenu_->setEnabled(false);
        ads->playRewardVideoAds();
    }
}

// An unfinished video pays nothing but still closes the popup. stopVideoAds pairs with the
// startVideoAds of the press.
void RewardMenu::videoAdsCompleted(bool completed) {
    if (leaving_) return;
    if (completed) grant(kVideoCoinsPerLevel * (lastUnlockedLevel() + 1));
    SoundManager::getInstance()->stopVideoAds();
    hideWithAnimation();
}

void RewardMenu::showCointLabel(int amount) {
    const float centreX = visibleSize_.width / 2, centreY = visibleSize_.height / 2;
    engine::LabelAtlas* number = engine::LabelAtlas::create(std::to_string(amount), "CoinsShop/Font-COIN.png", 24, 32, '0');
    engine::Sprite* coin = engine::Sprite::create("CoinsShop/CoinICON-01.png");
    const float labelWidth = number ? number->getContentSize().width : 0.0f;
    // Starts a node invisible, fades it in for 0.1 seconds, then lets it rise to 40 above the top
    // edge while it fades out over 0.6, after which it removes itself. The actions get plain
    // values, so none of the captured references outlives this call.
    auto fly = [&](engine::Node* node, const engine::Vec2& from, float scale, int z) {
        if (!node) return;
        node->setPosition(from);
        node->setScale(scale);
        node->setOpacity(0);
        addChild(node, z);
        node->runAction(engine::Sequence::create({
            engine::FadeIn::create(0.1f),
            engine::Spawn::create({engine::FadeOut::create(0.6f),
                                   engine::MoveTo::create(0.6f, engine::Vec2(from.x, visibleSize_.height + 40))}),
            engine::RemoveSelf::create(),
        }));
    };
    if (number) number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    fly(number, engine::Vec2(centreX - 15, centreY), 1.8f, 10000);
    // The coin's offset grows with the number: a label 72 wide puts the coin 72 right of the
    // centre, while the number, drawn 1.8 times larger around its middle, ends about 50 right of
    // it.
    fly(coin, engine::Vec2(centreX + labelWidth, centreY), 1.2f, 1000);
}
