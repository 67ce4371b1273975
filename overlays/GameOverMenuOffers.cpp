/*
 * Runs the reward offers of the result screen and the rate-us reward. showRewardItem chooses an
 * offer and showOffer displays it; a press goes to pressOffer, which notes the request in
 * pendingOffer_ and calls the ads or social bridge. The answer comes back in a callback, where
 * takePending lets it through once; a success is paid and a new offer is chosen. buildOffers has
 * to succeed first, because showOffer uses the items and monitors of all three slots. How soon a
 * share or invite returns depends on process-wide counters and on times kept in SharedMediator.
 */
#include "app/CoinsManager.h"
#include "app/GameNavigator.h"
#include "app/SystemRandom.h"
#include "app/SoundManager.h"
#include "app/LocalizedText.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Trace.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelFit.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/time/Clock.h"
#include "overlays/CoinArithmetic.h"
#include "overlays/GameOverMenu.h"
#include "overlays/OverlayArt.h"
#include "overlays/RateUsMenu.h"
#include "overlays/ResultOfferChoice.h"
#include "platform/ConfigValues.h"
#include "platform/RateusManager.h"
#include "platform/SharedMediator.h"

namespace {

// Under this key and the next lie the wall-clock seconds of the last paid share and invite:
// payCompletedSocial writes them, offerAllowed reads them.
constexpr const char* kPreviousShareKey = "PREV_SHARE";
constexpr const char* kPreviousInviteKey = "PREV_INVITE";
constexpr const char* kRatedKey = "RateusRated";
constexpr const char* kDefaultHashtag = "#Morvantis";
constexpr int kOfferGapSeconds = 3600;
constexpr int kOfferGapScreens = 40;
constexpr int kRateUsZOrder = 100;
const engine::Vec2 kMonitorPosition(500, 230);
constexpr float kMonitorScale = 1.1f;
constexpr float kItemScale = 0.7f;
constexpr float kItemPulseScale = 0.73f;
constexpr float kPulseSeconds = 0.3f;

// In memory for the process, as the rotation of the offers needs.
struct OfferCounters {
    int resultsSinceShare = 0;
    int resultsSinceInvite = 0;
    int rateUsGameOvers = 0;
};

OfferCounters& counters() {
    static OfferCounters shared;
    return shared;
}

// Either limit is enough, and both are strict. After a share stored at second 10000, second 13600
// is still too early and 13601 is allowed; 40 result screens are too few, and the 41st opens the
// offer whatever the clock says.
bool offerAllowed(const char* timeKey, int resultsSince) {
    const int64_t previous = SharedMediator::sharedMediator()->getIntForKey(timeKey);
    return engine::Clock::wallSecondsWhole() - previous > kOfferGapSeconds || resultsSince > kOfferGapScreens;
}

const char* offerName(GameOverMenu::Offer offer) {
    switch (offer) {
    case GameOverMenu::Offer::Video: return "video";
    case GameOverMenu::Offer::Share: return "share";
    case GameOverMenu::Offer::Invite: return "invite";
    default: return "none";
    }
}

void sendActionEvent(const char* label) {
    SharedMediator::sharedMediator()->sendEvent("GameOverMenu", "Action", label, 1);
}

// An offer amount narrows until it fits its monitor.
void fitAmount(engine::LabelAtlas* amount, float monitorWidth, float step) {
    if (amount == nullptr) return;
    // Only shrinks, never widens. From scale 0.85 with step 0.1, digits 210 wide on a monitor 200
    // wide have a limit of 130: 178.5, 157.5 and 136.5 are too wide, and 115.5 at scale 0.55 fits.
    // The comparison with step ends the loop before the scale can reach zero.
    while (amount->getContentSize().width * amount->getScale() > monitorWidth - 70 && amount->getScale() > step) {
        amount->setScale(amount->getScale() - step);
    }
}

} // namespace

void GameOverMenu::resetOfferCounters() {
    counters() = OfferCounters();
}

// Meant to run once per result screen: both offer counters rise whichever offer is shown, and the
// navigator's count sets the share turn in showRewardItem.
void GameOverMenu::noteResultScreen() {
    ++counters().resultsSinceShare;
    ++counters().resultsSinceInvite;
    if (GameNavigator* navigator = GameNavigator::getInstance()) navigator->increaseGameOveredCount();
}

bool GameOverMenu::buildOffer(OfferSlot& slot, const char* picture, float pressedScale, const engine::Vec2& position,
                              int tag, const char* caption) {
    engine::Sprite* normal = overlay_art::sprite(picture);
    engine::Sprite* pressed = overlay_art::sprite(picture);
    // The share and invite pictures sit a little smaller in their items.
    const float baseScale = tag == kVideoTag ? 1.0f : 0.9f;
    normal->setScale(baseScale);
    pressed->setScale(pressedScale);
    slot.item = engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref* sender) { menuItemPressed(sender); });
    slot.item->setPosition(position);
    slot.item->setScale(kItemScale);
    slot.item->setVisible(false);
    slot.item->setTag(tag);

    slot.monitor = overlay_art::sprite("GameOver/video/monitor-01.png");
    slot.monitor->setPosition(kMonitorPosition);
    slot.monitor->setScale(kMonitorScale);
    slot.monitor->setVisible(false);
    panel_->addChild(slot.monitor);
    const engine::Size& monitor = slot.monitor->getContentSize();
    slot.amount = overlay_art::coinDigits("0");
    if (slot.amount != nullptr) {
        slot.amount->setPosition(monitor.width / 2 - 1.3f, monitor.height - 59);
        slot.amount->setScale(0.85f);
        slot.amount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        slot.monitor->addChild(slot.amount);
    }
    engine::Label* text = overlay_art::label(localizedText(caption), "Fonts/NotoSans-Bold.ttf", 23,
                                             engine::Color4B(21, 29, 38, 255));
    if (text == nullptr) return false;
    text->setPosition(monitor.width / 2 - 1.3f, 59);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::fitLabelToWidth(text, monitor.width - 60);
    slot.monitor->addChild(text);
    return true;
}

bool GameOverMenu::buildOffers() {
    // The frame belongs to no slot, so it stays visible when all offers are hidden; the three
    // monitors are added after it at the same place and scale.
    engine::Sprite* frame = overlay_art::sprite("GameOver/video/monitor-00.png");
    frame->setPosition(kMonitorPosition);
    frame->setScale(kMonitorScale);
    panel_->addChild(frame);
    if (!buildOffer(share_, "GameOver/video/friends.png", 0.93f, engine::Vec2(505, 230), kShareTag, "share") ||
        !buildOffer(invite_, "GameOver/video/friends.png", 0.93f, engine::Vec2(505, 230), kInviteTag, "invite") ||
        !buildOffer(video_, "GameOver/video/video-01-01.png", 1.03f, kMonitorPosition, kVideoTag, "watchAnAds")) {
        return false;
    }
    fitAmount(video_.amount, video_.monitor->getContentSize().width, 0.1f);
    return true;
}

void GameOverMenu::showOfferAmounts() {
    for (const auto& [slot, reward] : {std::pair<OfferSlot*, int>{&video_, offerRewards_.video},
                                       {&share_, offerRewards_.share},
                                       {&invite_, offerRewards_.invite}}) {
        overlay_art::setDigits(slot->amount, reward);
        fitAmount(slot->amount, slot->monitor->getContentSize().width, 0.05f);
    }
}

bool GameOverMenu::canShare() {
    return offerAllowed(kPreviousShareKey, counters().resultsSinceShare);
}

bool GameOverMenu::canInvite() {
    return offerAllowed(kPreviousInviteKey, counters().resultsSinceInvite);
}

void GameOverMenu::showRewardItem(bool noVideo) {
    const GameNavigator* navigator = GameNavigator::getInstance();
    const int screens = navigator ? navigator->getGameOveredCount() : 0;
    const int period = configValue(configDetails(), "ShareCounOnGameOver").asInt();
    const bool videoPossible = !noVideo && GameAdsManager::getInstace()->isRewardVideoAdsAvailable();
    // A period of 0 means no share turns, and the check keeps the modulo from dividing by zero.
    // With a period of 3, counts 3, 6 and 9 are share turns; a count of 0, as without a navigator,
    // is one too.
    const bool shareTurn = period != 0 && screens % period == 0;
    switch (chooseResultOffer(shareTurn, videoPossible, canShare(), canInvite())) {
    case ResultOfferChoice::Video: showVideoAds(); break;
    case ResultOfferChoice::Share: showShare(); break;
    case ResultOfferChoice::Invite: showInvite(); break;
    case ResultOfferChoice::ShareOrInvite: showShareOrInvite(); break;
    case ResultOfferChoice::None:
        hideAllRewardItem();
        if (!noVideo) GameAdsManager::getInstace()->loadRewardVideoAds();
        break;
    }
}

void GameOverMenu::showShareOrInvite() {
    // Not the game's stream: a result screen must not shift the next run's draws.
    if (SystemRandom::next() & 1u) {
        showInvite();
    } else {
        showShare();
    }
}

void GameOverMenu::showVideoAds() { showOffer(Offer::Video); }
void GameOverMenu::showShare() { showOffer(Offer::Share); }
void GameOverMenu::showInvite() { showOffer(Offer::Invite); }
void GameOverMenu::hideAllRewardItem() { showOffer(Offer::None); }

// Whatever is neither Video nor Share gets the invite slot, None included, so callers should pass
// a real offer; showOffer loops over those three only.
GameOverMenu::OfferSlot& GameOverMenu::slotOf(Offer offer) {
    return offer == Offer::Video ? video_ : offer == Offer::Share ? share_ : invite_;
}

// Shows and hides by one path: None matches no slot, so all three disappear. pendingOffer_ is left
// alone, so an answer still on its way can be paid after the display has changed.
void GameOverMenu::showOffer(Offer offer) {
    shownOffer_ = offer;
    for (Offer each : {Offer::Video, Offer::Share, Offer::Invite}) {
        OfferSlot& slot = slotOf(each);
        const bool chosen = each == offer;
        // The pulse must stop before the scale is reset, or it would go on changing the scale, and
        // showing the offer again would run two pulses at once.
        slot.item->stopAllActions();
        slot.item->setScale(kItemScale);
        slot.item->setVisible(chosen);
        slot.item->setEnabled(chosen);
        slot.monitor->setVisible(chosen);
        if (chosen) {
            slot.item->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(kPulseSeconds, kItemPulseScale), engine::ScaleTo::create(kPulseSeconds, kItemScale)})));
        }
    }
    engine::trace::Event("overlay.results.offer").field("shown", offerName(offer));
}

void GameOverMenu::pressOffer(Offer offer) {
    SoundManager::getInstance()->playButtonSound();
    OfferSlot& slot = slotOf(offer);
    // One request at a time: the item waits for its answer.
    slot.item->setEnabled(false);
    // Set before the bridge is called, so that an answer arriving during the call already finds
    // its request. There is room for one: a press on another offer replaces the earlier request,
    // whose answer is then ignored.
    pendingOffer_ = offer;
    engine::trace::Event("overlay.results.offer.press").field("offer", offerName(offer));
    switch (offer) {
    case Offer::Share: {
        sendButtonEvent("Share");
        const engine::ValueMap details = configDetails();
        const engine::ValueMap& social = configMap(details, "FaceBook");
        const std::string hashtag = configValue(social, "HashTag").asString();
        FacebookMediator::getInstance()->shareOnFacebookWithHashtag(hashtag.empty() ? kDefaultHashtag : hashtag);
        break;
    }
    case Offer::Video:
        sendButtonEvent("Video Ads");
        GameAdsManager::getInstace()->playRewardVideoAds();
        SoundManager::getInstance()->startVideoAds();
        break;
    case Offer::Invite:
        sendButtonEvent("Invite Friends");
        FacebookMediator::getInstance()->inviteFromFacebook();
        break;
    case Offer::None: break;
    }
}

bool GameOverMenu::takePending(Offer offer, const char* result) {
    // A second answer to the same press finds None here and pays nothing. An answer for another
    // offer is dropped without using up the request that is waiting.
    if (pendingOffer_ != offer) {
        engine::trace::Event("overlay.results.reward.ignored").field("offer", offerName(offer)).field("result", result);
        return false;
    }
    pendingOffer_ = Offer::None;
    return true;
}

void GameOverMenu::payReward(int coins, const char* kind) {
    SoundManager::getInstance()->playUnlockGoldBoxSound();
    CoinsManager* bank = CoinsManager::getInstance();
    bank->addCoins(coins);
    // The bank holds the reward already but gets the run's earned coins only on Continue, so both
    // are added for display. With 500 banked, 120 earned and a reward of 50, the bank has 550 and
    // the counter shows 670.
    updateGlobalCoinsLabel(coins::sum({bank->getCoinsCount(), rewards_.earnedCoins}));
    engine::trace::Event("overlay.results.reward").field("kind", kind).field("coins", coins);
}

// A failed video is not offered for another try: either way the next choice leaves video out, and
// a share, an invite or nothing takes its place.
void GameOverMenu::videoAdsCompleted(bool watched) {
    if (!takePending(Offer::Video, watched ? "watched" : "failed")) return;
    if (watched) {
        payReward(offerRewards_.video, "video");
        sendActionEvent("Video Ads Completed");
    }
    SoundManager::getInstance()->stopVideoAds();
    showRewardItem(true);
}

void GameOverMenu::payCompletedSocial(Offer offer, const char* timeKey, const char* label) {
    SharedMediator* storage = SharedMediator::sharedMediator();
    // The time and the counter are settled before showRewardItem asks canShare and canInvite
    // again; otherwise the offer just paid could come straight back.
    storage->setIntForKey(static_cast<int>(engine::Clock::wallSecondsWhole()), timeKey);
    storage->synchronize();
    const bool share = offer == Offer::Share;
    (share ? counters().resultsSinceShare : counters().resultsSinceInvite) = 0;
    payReward(share ? offerRewards_.share : offerRewards_.invite, offerName(offer));
    sendActionEvent(label);
    showRewardItem(false);
}

void GameOverMenu::facebookShareDidComplete(bool succeeded) {
    if (!takePending(Offer::Share, succeeded ? "done" : "failed")) return;
    if (!succeeded) {
        // Nothing changes: the offer may be tried again.
        share_.item->setEnabled(shownOffer_ == Offer::Share);
        return;
    }
    payCompletedSocial(Offer::Share, kPreviousShareKey, "Share Completed");
}

void GameOverMenu::facebookInviteDidComplete(bool succeeded) {
    if (!takePending(Offer::Invite, succeeded ? "done" : "failed")) return;
    if (!succeeded) {
        // The request is already cleared, so switching the item back on allows another press, but
        // only while the invite is the offer shown.
        invite_.item->setEnabled(shownOffer_ == Offer::Invite);
        return;
    }
    payCompletedSocial(Offer::Invite, kPreviousInviteKey, "Invite Completed");
}

// --- rate-us -----------------------------------------------------------------

void GameOverMenu::considerRateUs() {
    const engine::ValueMap details = configDetails();
    const engine::ValueMap& rateus = configMap(details, "Rateus");
    if (rateus.empty()) return;
    const bool completed = run_.reachedLevelEnd();
    const engine::ValueMap& rule = configMap(rateus, completed ? "LevelComplete" : "GameOver");
    const engine::Value& begin = configValue(rule, "BeginFromLevel");
    int coins = 0;
    if (begin.isNull() || !perLevelEntry(configValue(rule, "Coins"), run_.level, coins)) return;
    if (run_.level < begin.asInt()) return;
    if (!completed) {
        // Lost runs below the starting level return earlier and are not counted. With a
        // GameOverCount of 3, the first two counted runs stop here; the third goes on and starts
        // the count again.
        if (++counters().rateUsGameOvers != configValue(rule, "GameOverCount").asInt()) return;
        counters().rateUsGameOvers = 0;
    }
    showRateusForLevelComplete(coins);
}

void GameOverMenu::showRateusForLevelComplete(int coins) {
    if (SharedMediator::sharedMediator()->getIntForKey(kRatedKey) != 0) return;
    RateUsMenu* dialog = RateUsMenu::createWithDelegate(this);
    if (dialog == nullptr) return;
    // The menu is switched off only once the dialog exists, since it takes the dialog's
    // rateUsMenuAction to switch it on again.
    menu_->setEnabled(false);
    addChild(dialog);
    dialog->setLocalZOrder(kRateUsZOrder);
    dialog->setRewardCoins(coins);
    dialog->show();
}

void GameOverMenu::rateUsMenuAction(int button, int /*coins*/) {
    menu_->setEnabled(true);
    RateusManager::recordChoice(button);
}

void GameOverMenu::rateusMenuShouldReward(int coins) {
    // Zero or less pays nothing and leaves the counter alone. takePending plays no part, as the
    // dialog is not one of the offers.
    if (coins > 0) {
        CoinsManager* bank = CoinsManager::getInstance();
        bank->addCoins(coins);
        updateGlobalCoinsLabel(coins::sum({bank->getCoinsCount(), rewards_.earnedCoins}));
        engine::trace::Event("overlay.results.reward").field("kind", "rateus").field("coins", coins);
    }
}
