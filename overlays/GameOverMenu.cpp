/*
 * Shows the results of a finished run on a panel that slides in over a dimmed scene, then banks
 * the coins and opens the next screen. setStats must come before showWithAnimation: it turns the
 * stats map into run_, rewards_ and offerRewards_, which the texts, the animations and Continue
 * all read. The end of the slide-in starts the progress animation and stores the record. Continue
 * slides the panel out, adds the earned coins to the balance and picks the destination. The flags
 * recordStored_ and continuePressed_ keep each of these endings to one per showing, and
 * showWithAnimation resets both.
 */
#include "overlays/GameOverMenu.h"

#include "app/AnimatedLayerColor.h"
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/LocalizedText.h"
#include "app/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "overlays/CoinArithmetic.h"
#include "overlays/OverlayArt.h"
#include "platform/ConfigManager.h"
#include "platform/InterstatialManager.h"
#include "platform/SharedMediator.h"

#include <cstdio>

namespace {

constexpr const char* kBold = "Fonts/NotoSans-Bold.ttf";
constexpr const char* kRegular = "Fonts/NotoSans-Regular.ttf";
constexpr const char* kCoinIcon = "CoinsShop/CoinICON-01.png";
constexpr const char* kEndlessRecordKey = "ENDLES_SCORE";
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kGold(161, 151, 72, 255);
const engine::Color4B kWarningColour(246, 223, 158, 255);
const engine::Color4B kRewardColour(253, 206, 58, 255);
constexpr float kRowTextWidth = 200.0f;
// The bar's picture is stretched to the track between the start and end points.
constexpr float kTrackScale = 480.0f;
// Distance the new-score marker travels for a complete run. It starts at x 69, so a ratio of 1
// brings it to 553, beside the finish picture at 554.
constexpr float kMarkerTrack = 484.0f;
// Distance between the start point at x 72 and the end point at 555, over which the best-distance
// marker is placed.
constexpr float kBestTrack = 483.0f;
// The end point lights up from this share of the level on, so a float ratio just under 1 still
// counts as reaching the end.
constexpr float kFinishedRatio = 0.98f;
// A stored best below this many metres means there is none yet, and its marker is hidden. A
// threshold avoids comparing a float with zero.
constexpr float kNeverRun = 0.01f;
// After this level and after kSecondStageEndLevel, Continue leads to the boat upgrade even when
// goToMap_ asks for the map.
constexpr int kFirstStageEndLevel = 3;
constexpr int kSecondStageEndLevel = 7;

std::string meters(int amount) {
    return std::to_string(amount) + " " + localizedText("meter");
}

// Returns null, with nothing added to the parent, when the label cannot be made. Callers have to
// test the result before they use it.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const char* font, float size,
                        const engine::Vec2& position, const engine::Color4B& colour = kWhite) {
    engine::Label* label = overlay_art::label(text, font, size, colour);
    if (label == nullptr) return nullptr;
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

engine::Sprite* addSprite(engine::Node* parent, const char* name, const engine::Vec2& position) {
    engine::Sprite* picture = overlay_art::sprite(name);
    picture->setPosition(position);
    parent->addChild(picture);
    return picture;
}

// Continue's face: the base with the button and the glass over it.
engine::Sprite* continueFace(uint8_t glassOpacity) {
    engine::Sprite* base = overlay_art::sprite("GameOver/continue/Button-01.png");
    overlay_art::addCentred(base, "GameOver/continue/Button-02.png")->setScale(0.9f);
    overlay_art::addCentred(base, "GameOver/continue/Button-03.png")->setOpacity(glassOpacity);
    return base;
}

} // namespace

GameOverMenu* GameOverMenu::create() {
    return engine::createWith(&GameOverMenu::init);
}

// Registers for the ad and social callbacks as soon as the object exists, before init has built
// any nodes. The destructor undoes both registrations.
GameOverMenu::GameOverMenu() {
    GameAdsManager::getInstace()->setDelegate(this);
    FacebookMediator::getInstance()->setDelegate(this);
}

GameOverMenu::~GameOverMenu() {
    // The action manager holds a moving child while its action runs: stopped
    // here, neither the child nor the end callback into this node outlives it.
    for (engine::Node* moving : {static_cast<engine::Node*>(panel_), static_cast<engine::Node*>(progressBar_)}) {
        // Either pointer is still null when init gave up before creating that node.
        if (moving) moving->stopAllActions();
    }
    GameAdsManager::getInstace()->clearDelegate(this);
    FacebookMediator::getInstance()->clearDelegate(this);
    delegate_ = nullptr;
}

// The order matters: the panel has to exist before the build steps, which measure it and attach
// their nodes to it, and the offers have to be built before the menu that takes their items. The
// panel starts at its hidden position, so nothing shows until showWithAnimation. Any false return
// means the screen is incomplete and must not be used.
bool GameOverMenu::init() {
    if (!engine::Layer::init()) return false;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    SharedMediator::sharedMediator()->trackView("GameOverMenu");
    offerRewards_ = OfferRewards();
    coinsOnLevels_ = engine::FileUtils::getInstance()->getValueVectorFromFile("Files/CoinsCountOnLevels.plist");
    overlay_art::loadSheet();

    dimLayer_ = AnimatedLayerColor::create(engine::Color4B(0, 0, 0, 0), visibleSize_.width, visibleSize_.height);
    if (dimLayer_ == nullptr) return false;
    dimLayer_->setPosition(0, 0);
    addChild(dimLayer_);
    panel_ = overlay_art::sprite("GameOver/game-01.png");
    panel_->setPosition(hiddenPosition());
    addChild(panel_);

    if (!buildWarning() || !buildPanelContent()) return false;
    engine::MenuItem* continueItem = buildContinue();
    if (!buildOffers()) return false;
    menu_ = engine::Menu::create(continueItem, share_.item, video_.item, invite_.item);
    menu_->setPosition(0, 0);
    // As a child of the panel the menu slides with it, and the item positions are panel
    // coordinates.
    panel_->addChild(menu_);
    return true;
}

// Builds both warnings on one balloon and leaves everything hidden. The balloon and its parts have
// separate visibility flags, so showing a warning means setting the balloon, one icon and one
// text.
bool GameOverMenu::buildWarning() {
    const engine::Size& panelSize = panel_->getContentSize();
    warningBalloon_ = addSprite(panel_, "GameHudLayer/Ballon-Warning-BG.png",
                                engine::Vec2(panelSize.width / 2, panelSize.height - 110));
    warningBalloon_->setScale(0.8f);
    warningBalloon_->setVisible(false);
    const engine::Size& balloon = warningBalloon_->getContentSize();
    airIcon_ = addSprite(warningBalloon_, "GameHudLayer/Ballon-Warning-02.png",
                         engine::Vec2(balloon.width - 10, balloon.height / 2));
    batteryIcon_ = addSprite(warningBalloon_, "GameHudLayer/Ballon-Warning-01.png",
                             engine::Vec2(balloon.width - 20, balloon.height / 2));
    const engine::Vec2 textPosition((balloon.width - 30) / 2, balloon.height / 2);
    airText_ = addLabel(warningBalloon_, localizedText("lowOxygen"), kBold, 40, textPosition, kWarningColour);
    batteryText_ =
        addLabel(warningBalloon_, localizedText("lowBattery"), kBold, 40, textPosition, kWarningColour);
    // Tested before the loops below, which call through both label pointers.
    if (airText_ == nullptr || batteryText_ == nullptr) return false;
    for (engine::Node* part : {static_cast<engine::Node*>(airIcon_), static_cast<engine::Node*>(batteryIcon_),
                               static_cast<engine::Node*>(airText_), static_cast<engine::Node*>(batteryText_)}) {
        part->setVisible(false);
    }
    for (engine::Label* text : {airText_, batteryText_}) {
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The width leaves room for the icon on the right. With a balloon 400 wide the text is
        // centred at 185 and at most 350 wide, so it spans 10 to 360, while the air icon is
        // centred at 390.
        engine::fitLabelToWidth(text, balloon.width - 50);
    }
    return true;
}

// Lays out the counter, the progress track and the four result rows with placeholder texts;
// setStats fills them in later. A missing coin counter is tolerated, but a missing text label
// makes the build fail, since later code uses those labels without a test.
bool GameOverMenu::buildPanelContent() {
    const engine::Size& panelSize = panel_->getContentSize();
    const float pw = panelSize.width;
    const float ph = panelSize.height;
    coinCounter_ = overlay_art::coinDigits("");
    if (coinCounter_ != nullptr) {
        coinCounter_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        coinCounter_->setPosition(322, 474);
        coinCounter_->setScale(0.8f);
        panel_->addChild(coinCounter_);
    }
    counterCoin_ = addSprite(panel_, kCoinIcon, engine::Vec2(322, 474));
    // Anchored at its right edge, so that updateGlobalCoinsLabel can put it flush against the left
    // edge of the digits.
    counterCoin_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    counterCoin_->setScale(0.8f);
    // Has to follow the creation of the coin icon, which this call moves.
    updateGlobalCoinsLabel(CoinsManager::getInstance()->getCoinsCount());

    progressBar_ = addSprite(panel_, "GameOver/score-line.jpg", engine::Vec2(72, 381));
    // Anchored at its left end, so scaling in x makes the bar grow from the start point to the
    // right instead of from its middle.
    progressBar_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    progressBar_->setVisible(false);
    startPoint_ = addSprite(panel_, "GameOver/start-point.png", engine::Vec2(72, 381));
    endPoint_ = addSprite(panel_, "GameOver/start-point.png", engine::Vec2(555, 381));
    endPoint_->setVisible(false);
    bestDistanceMarker_ = addSprite(panel_, "GameOver/bastscore.png", engine::Vec2(72, 374));
    recordLine_ = addLabel(panel_, "0", kRegular, 21, engine::Vec2(pw / 2, ph - 138));
    bestText_ = addLabel(bestDistanceMarker_, "0", kBold, 18, engine::Vec2(2, -10), engine::Color4B(169, 79, 92, 255));
    newDistanceMarker_ = addSprite(panel_, "GameOver/newscore.png", engine::Vec2(69, 396));
    newText_ = addLabel(newDistanceMarker_, "0", kRegular, 16, engine::Vec2(18, -5), engine::Color4B(51, 182, 155, 255));
    addSprite(panel_, "GameOver/light-01.png", engine::Vec2(pw / 2 - 4, ph - 242));
    addSprite(panel_, "GameOver/lamp-01.png", engine::Vec2(pw / 2, ph + 50));
    addSprite(panel_, "GameOver/lamp-02.png", engine::Vec2(pw / 2 + 1, ph + 1));
    levelLengthText_ = addLabel(panel_, "", kRegular, 16, engine::Vec2(553, 435));
    finishSprite_ = addSprite(panel_, "GameOver/bastscore-Finish.png", engine::Vec2(554, 396));
    rowTexts_[kDistanceRow] = addLabel(panel_, "", kBold, 25, engine::Vec2(70, 318));
    rowTexts_[kKillsRow] = addLabel(panel_, "", kBold, 25, engine::Vec2(70, 277));
    rowTexts_[kCollectedRow] = addLabel(panel_, "", kBold, 25, engine::Vec2(70, 234), kGold);
    rowTexts_[kTotalRow] = addLabel(panel_, "", "Fonts/NotoSans-Italic.ttf", 25, engine::Vec2(70, 185), kGold);
    for (engine::Label* text : rowTexts_) {
        if (text == nullptr) return false;
        // Anchored on the left so the captions line up at x 70 whatever their length in the
        // current language.
        text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    }
    if (recordLine_ == nullptr || bestText_ == nullptr || newText_ == nullptr || levelLengthText_ == nullptr) {
        return false;
    }
    recordLine_->setVisible(false);
    levelLengthText_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The coins get their real places in placeRewardNumbers, next to the row texts.
    for (engine::Sprite*& coin : rowCoins_) coin = addSprite(panel_, kCoinIcon, engine::Vec2());
    return true;
}

engine::MenuItem* GameOverMenu::buildContinue() {
    auto* item = engine::MenuItemSprite::create(continueFace(127), continueFace(255),
                                                [this](engine::Ref* sender) { menuItemPressed(sender); });
    // menuItemPressed tells the buttons apart by tag alone, so each item in the menu needs its
    // own.
    item->setTag(kContinueTag);
    item->setPosition(302, 95);
    return item;
}

void GameOverMenu::sendButtonEvent(const char* label) {
    SharedMediator::sharedMediator()->sendEvent("GameOverMenu", "Button Pressed", label, 1);
}

// Counts from zero; reportProgress adds one for the level's key. Without a navigator the first
// level is assumed.
int GameOverMenu::currentLevelIndex() {
    const GameNavigator* navigator = GameNavigator::getInstance();
    return navigator ? navigator->getCurrentLevelIndex() : 0;
}

engine::ValueMap GameOverMenu::configDetails() {
    return ConfigManager::sharedConfigManager()->getDetails();
}

// Puts the panel just above the visible area. With a visible height of 640 and a panel 500 high, y
// is 640 + 250 = 890, so the bottom edge of the centred panel lies at 640.
engine::Vec2 GameOverMenu::hiddenPosition() const {
    return engine::Vec2(visibleSize_.width / 2, visibleSize_.height + panel_->getContentSize().height / 2);
}

// Besides informing the player, the visible icon is the state that continueWarning reads when
// Continue is pressed.
void GameOverMenu::showAirBallonWaring() {
    warningBalloon_->setVisible(true);
    airIcon_->setVisible(true);
    airText_->setVisible(true);
}

void GameOverMenu::showbatteryBallonWaring() {
    warningBalloon_->setVisible(true);
    batteryIcon_->setVisible(true);
    batteryText_->setVisible(true);
}

void GameOverMenu::updateGlobalCoinsLabel(int amount) {
    if (coinCounter_ == nullptr) return;
    overlay_art::setDigits(coinCounter_, amount);
    const engine::Vec2& at = coinCounter_->getPosition();
    // The digits are centred on their position, so half their scaled width leads to their left
    // edge. Digits 100 wide at scale 0.8 and x 322 put the icon's right edge at 322 - 40 = 282.
    // The icon has to be moved after the digits change, because their width changes with the
    // amount.
    counterCoin_->setPosition(at.x - coinCounter_->getContentSize().width * coinCounter_->getScaleX() / 2, at.y);
}

// Takes over the numbers of a run and fills the screen; it may be called again for a later run.
// The steps build on each other: the rewards need the parsed run, and the offers need the earned
// coins.
void GameOverMenu::setStats(const engine::ValueMap& stats) {
    noteResultScreen();
    showRewardItem(false);
    run_ = RunStats::fromMap(stats);
    rewards_ = RunRewards::of(run_, killRates_);
    offerRewards_ = OfferRewards::fromConfig(configDetails(), run_.level, rewards_.earnedCoins,
                                             perLevelCoins(coinsOnLevels_, currentLevelIndex()));
    engine::trace::Event("overlay.results.stats")
        .field("level", run_.level)
        .field("distance", static_cast<double>(run_.distance))
        .field("collected", rewards_.collectedCoins)
        .field("distanceReward", rewards_.distanceReward)
        .field("kills", rewards_.killRewards())
        .field("earned", rewards_.earnedCoins)
        .field("video", offerRewards_.video)
        .field("share", offerRewards_.share)
        .field("invite", offerRewards_.invite);
    fillTexts();
    reportProgress();
    placeRewardNumbers();

    SharedMediator* storage = SharedMediator::sharedMediator();
    bestDistanceKey_ = "BEST_DISTANCE_" + std::to_string(run_.stage) + std::to_string(run_.level);
    // This is the best before the current run. storeRecord writes the new distance to storage but
    // leaves this field alone, so the marker still shows the old best for comparison.
    bestDistance_ = storage->getFloatForKey(bestDistanceKey_.c_str());
    bestText_->setString(meters(coins::truncate(bestDistance_)));
    newText_->setString(meters(coins::truncate(run_.distance)));
    // Shows the balance as if the earned coins were already in it. They are added only when
    // Continue is pressed.
    updateGlobalCoinsLabel(coins::sum({CoinsManager::getInstance()->getCoinsCount(), rewards_.earnedCoins}));
    showOfferAmounts();
}

void GameOverMenu::fillTexts() {
    rowTexts_[kKillsRow]->setString(localizedText("enemyKilled") + " " + std::to_string(run_.kills()));
    // Looked up one after the other: each lookup asks the platform, and the
    // operands of one expression may be evaluated in either order.
    const std::string distanceCaption = localizedText("Distance");
    rowTexts_[kDistanceRow]->setString(distanceCaption + " " + meters(coins::truncate(run_.distance)));
    rowTexts_[kCollectedRow]->setString(localizedText("Collected"));
    rowTexts_[kTotalRow]->setString(localizedText("Total"));
    levelLengthText_->setString(meters(coins::truncate(run_.levelDistance)));
    for (engine::Label* text : {rowTexts_[kKillsRow], rowTexts_[kDistanceRow], rowTexts_[kTotalRow], levelLengthText_,
                                rowTexts_[kCollectedRow]}) {
        engine::fitLabelToWidth(text, kRowTextWidth);
    }
}

// Sends the share of the level covered as a percentage: a progress of 0.25 becomes 25 for the
// achievement and "25.000000%" for the event. The achievement's id is itself looked up in the
// localization table, under a key numbered from 1.
void GameOverMenu::reportProgress() {
    const float percent = run_.progress() * 100.0f;
    const std::string achievementKey =
        "com.velkoran.morvantis." + std::to_string(currentLevelIndex() + 1) + "level";
    SharedMediator* mediator = SharedMediator::sharedMediator();
    mediator->reportAchievement(mediator->getLocalizationString(achievementKey.c_str()).c_str(), percent);
    char label[64];
    std::snprintf(label, sizeof label, "%f%%", static_cast<double>(percent));
    mediator->sendEvent("Gameplay", "Died", label, 1);
}

void GameOverMenu::placeRewardNumbers() {
    const float x = panel_->getContentSize().width / 2 + 60;
    // The order has to match the row constants, because the same index picks the text, the coin
    // and the amount.
    const std::array<int, kRowCount> amounts = {rewards_.distanceReward, rewards_.killRewards(),
                                                rewards_.collectedCoins, rewards_.earnedCoins};
    for (int row = 0; row < kRowCount; ++row) {
        rowCoins_[row]->setPosition(x, rowTexts_[row]->getPositionY());
        // A restarted run fills the same screen again.
        if (rewardNumbers_[row] != nullptr) rewardNumbers_[row]->removeFromParent();
        rewardNumbers_[row] = addLabel(panel_, std::to_string(amounts[row]), kBold, 27,
                                       engine::Vec2(x - 25, rowCoins_[row]->getPositionY()), kRewardColour);
        // Anchored on the right so that numbers of different lengths end at the same x, 25 left of
        // the coin's position.
        if (rewardNumbers_[row] != nullptr) rewardNumbers_[row]->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    }
}

// Starts a new showing of whatever setStats prepared. The two flags and the menu are reset first,
// because the previous Continue left them used up and disabled.
void GameOverMenu::showWithAnimation() {
    continuePressed_ = false;
    recordStored_ = false;
    menu_->setEnabled(true);
    SoundManager::getInstance()->playGameOverSlide();
    dimLayer_->runAction(engine::ActionTween::create(kSlideSeconds, "opacity", 0, kDimOpacity));
    const engine::Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);
    panel_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, centre), 1.0f), engine::CallFunc::create([this] {
             engine::trace::Event("overlay.results.shown").field("earned", rewards_.earnedCoins);
             if (delegate_) delegate_->gameOverMenuDidAppear();
             startAnims();
             considerRateUs();
         })}));
}

void GameOverMenu::hideWithAnimation() {
    GameAdsManager::getInstace()->hideBanerView();
    // A slide-in still under way ends here: nothing of its ending (the rate-us
    // prompt above all) may run on a screen that is leaving; only the record,
    // which is the player's, is kept.
    panel_->stopAllActions();
    storeRecord();
    // Ends a fade-in that may still be running; otherwise two tweens would set the opacity at the
    // same time.
    dimLayer_->stopAllActions();
    dimLayer_->runAction(engine::ActionTween::create(kSlideSeconds, "opacity", kDimOpacity, 0));
    panel_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, hiddenPosition()), 1.0f),
         engine::CallFunc::create([this] {
             engine::trace::Event("overlay.results.hidden");
             if (delegate_) delegate_->gameOverMenuDidDisappear();
         })}));
}

void GameOverMenu::startAnims() {
    // Comes before the endless branch reads the record, so that branch already sees the value this
    // run may have set.
    storeRecord();
    progressBar_->setVisible(true);
    const float ratio = run_.progress();
    // The bar's scale is halved at a content scale factor of exactly 0.5; any other factor leaves
    // it as it is.
    const float stretch = engine::Director::getInstance()->getContentScaleFactor() == 0.5f ? 0.5f : 1.0f;
    SharedMediator* storage = SharedMediator::sharedMediator();
    // An endless run has no length to measure against, so the bar is full at once, the marker
    // travels the whole track, and the best marker and finish give way to a line with the record.
    if (run_.endless) {
        const int record = storage->getIntForKey(kEndlessRecordKey);
        // Written as "not greater", so a run that equals the record also counts as the record.
        const bool newRecord = !(static_cast<float>(record) > run_.distance);
        const int shown = newRecord ? coins::truncate(run_.distance) : record;
        recordLine_->setString(localizedText("bestScore") + " " + std::to_string(shown));
        const float panelHeight = panel_->getContentSize().height;
        const bool warned = warningBalloon_->isVisible();
        // With a warning balloon at the top of the panel the record line sits lower and in a
        // smaller size.
        recordLine_->setPosition(panel_->getContentSize().width / 2, panelHeight - (warned ? 142 : 120));
        recordLine_->setSystemFontSize(warned ? 21 : 25);
        recordLine_->setVisible(true);
        progressBar_->setScale(kTrackScale * stretch, 1.0f);
        newDistanceMarker_->setVisible(true);
        newDistanceMarker_->runAction(
            engine::EaseOut::create(engine::MoveBy::create(kProgressSeconds, engine::Vec2(kMarkerTrack, 0)), 2.0f));
        bestDistanceMarker_->setVisible(false);
        finishSprite_->setVisible(false);
        levelLengthText_->setVisible(false);
        startPoint_->setVisible(true);
        endPoint_->setVisible(true);
        return;
    }
    progressBar_->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::ScaleTo::create(kProgressSeconds, kTrackScale * stretch * ratio, 1.0f), 2.0f),
         engine::CallFunc::create([this, ratio] {
             if (ratio >= kFinishedRatio) endPoint_->setVisible(true);
         })}));
    const engine::Vec2& marker = newDistanceMarker_->getPosition();
    newDistanceMarker_->runAction(engine::EaseOut::create(
        engine::MoveTo::create(kProgressSeconds, engine::Vec2(marker.x + kMarkerTrack * ratio, marker.y)), 2.0f));
    const engine::Vec2& best = bestDistanceMarker_->getPosition();
    // Placed without animation. If the old best was half the level, the marker moves from x 72 to
    // 72 + 241.5 = 313.5.
    bestDistanceMarker_->setPosition(best.x + kBestTrack * run_.progressOf(bestDistance_), best.y);
    if (bestDistance_ < kNeverRun) bestDistanceMarker_->setVisible(false);
}

// Saves the run if it beats the stored best, at most once per showing. Both startAnims and
// hideWithAnimation call it, so the record is kept even if the player leaves before the slide-in
// ends.
void GameOverMenu::storeRecord() {
    if (recordStored_) return;
    recordStored_ = true;
    // Flushed at once: a kill of the app before the next flush would lose the record.
    SharedMediator* storage = SharedMediator::sharedMediator();
    if (run_.endless) {
        // The endless record is a whole number while the distance has fractions. With 812 stored,
        // a run of 812.7 passes this test and 812 is written again.
        if (static_cast<float>(storage->getIntForKey(kEndlessRecordKey)) > run_.distance) return;
        const int record = coins::truncate(run_.distance);
        storage->setIntForKey(record, kEndlessRecordKey);
        storage->synchronize();
        engine::trace::Event("overlay.results.record").field("endless", record);
        return;
    }
    // A level's best keeps its fractions, and an equal distance is not written again.
    if (!(bestDistance_ < run_.distance)) return;
    storage->setFloatForKey(run_.distance, bestDistanceKey_.c_str());
    storage->synchronize();
    engine::trace::Event("overlay.results.record").field("key", bestDistanceKey_).field(
        "distance", static_cast<double>(run_.distance));
}

void GameOverMenu::menuItemPressed(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::Node*>(sender);
    // A null sender, or one that is not a node, ends up at the invalid tag and does nothing.
    switch (item ? item->getTag() : engine::Node::INVALID_TAG) {
    case kContinueTag: pressContinue(); break;
    case kShareTag: pressOffer(Offer::Share); break;
    case kVideoTag: pressOffer(Offer::Video); break;
    case kInviteTag: pressOffer(Offer::Invite); break;
    default: break;
    }
}

// The code handed to the boat upgrade screen: 1 for air, 2 for battery, -1 for neither. Air wins
// when both icons are visible.
int GameOverMenu::continueWarning() const {
    if (airIcon_->isVisible()) return 1;
    if (batteryIcon_->isVisible()) return 2;
    return -1;
}

// Leaves the screen exactly once. The flag turns away a second press, which would otherwise bank
// the coins twice and open a second screen. Banking does not wait for the slide-out or depend on
// the navigator, so the coins are added even when there is none.
void GameOverMenu::pressContinue() {
    if (continuePressed_) {
        engine::trace::Event("overlay.results.ignored").field("button", "Continue");
        return;
    }
    SoundManager* sound = SoundManager::getInstance();
    sound->playButtonSound();
    continuePressed_ = true;
    // Nothing else on the screen acts while it leaves and the next screen fades in.
    menu_->setEnabled(false);
    hideWithAnimation();
    CoinsManager::getInstance()->addCoins(rewards_.earnedCoins);
    const int warning = continueWarning();
    const bool stageEnd = run_.level == kFirstStageEndLevel || run_.level == kSecondStageEndLevel;
    // Repeats the routing below for the trace, so the two have to change together. With goToMap_
    // set, level 5 opens the map and level 3 the boat upgrade. Without it, goToCharacterUpgrade_
    // chooses between character and boat.
    const char* opens = goToMap_ ? (stageEnd ? "UpgradeBoat" : "Map")
                                 : (goToCharacterUpgrade_ ? "UpgradeCharacter" : "UpgradeBoat");
    engine::trace::Event("overlay.results.continue")
        .field("banked", rewards_.earnedCoins)
        .field("opens", opens)
        .field("warning", warning);
    if (GameNavigator* navigator = GameNavigator::getInstance()) {
        if (goToMap_ && !stageEnd) {
            navigator->openMapScene(true);
        } else if (!goToMap_ && goToCharacterUpgrade_) {
            navigator->openUpgradeCharacterMenu();
        } else {
            // Reached at a stage end on the way to the map, or when neither flag is set. Only this
            // screen receives the warning.
            navigator->openUpgradeBoatMenu(warning);
        }
    }
    sendButtonEvent("Continue");
    sound->playMenuBgSound();
    sound->playMenuBgMusic();
    InterstatialManager::sharedManager()->onStop(coins::truncate(run_.distance));
}
