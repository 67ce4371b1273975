#pragma once

#include "engine/base/Geometry.h"
#include "engine/data/Value.h"
#include "engine/nodes/Layer.h"
#include "overlays/GameOverMenuDelegate.h"
#include "overlays/RunRewards.h"
#include "overlays/RunStats.h"
#include "platform/FacebookMediator.h"
#include "platform/GameAdsManager.h"
#include "platform/RateUsMenuDelegate.h"

#include <array>
#include <string>
#include <vector>

class AnimatedLayerColor;
namespace engine {
class Label;
class LabelAtlas;
class Menu;
class MenuItem;
class Ref;
class Sprite;
} // namespace engine

// The result screen of a run: a panel over the dimmed play scene with the
// run's distance against the level's length and the best one, the kills and
// the coins; Continue banks the earned coins and leaves for the next screen.
// A monitor on the panel offers one free reward at a time (a rewarded video,
// a share or an invite), and once the panel is in, the rate-us dialog may
// open with a reward. The play scene makes one per run, hidden, and is its
// delegate.
class GameOverMenu : public engine::Layer,
                     public GameAdsManagerDelegate,
                     public FacebookMediatorDelegate,
                     public RateUsMenuDelegate {
public:
    enum ItemTag { kContinueTag = 0, kShareTag = 1, kVideoTag = 2, kInviteTag = 3 };
    enum class Offer { None, Video, Share, Invite };
    static constexpr uint8_t kDimOpacity = 153;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kProgressSeconds = 3.0f;

    static GameOverMenu* create();
    // Registers with the ads and social bridges: their results reach the
    // newest result screen.
    GameOverMenu();
    bool init() override;
    ~GameOverMenu() override;

    void setDelegate(GameOverMenuDelegate* delegate) { delegate_ = delegate; }
    GameOverMenuDelegate* getDelegate() const { return delegate_; }

    // Coins paid per enemy of each kind; set before the run starts.
    void setEnemyKilledByRocketBonus(float coinsPerKill) { killRates_.rocket = coinsPerKill; }
    void setEnemyKilledByShieldBonus(float coinsPerKill) { killRates_.shield = coinsPerKill; }
    void setEnemyKilledByPowerUpsBonus(float coinsPerKill) { killRates_.powerUps = coinsPerKill; }

    // Reads the run stats map once, works out the rewards and fills the
    // screen; called when the run ends, before the screen is shown.
    void setStats(const engine::ValueMap& stats);

    // Where Continue leads.
    void shouldGoCharacterUpgrade(bool go) { goToCharacterUpgrade_ = go; }
    void shouldGoToMap(bool go) { goToMap_ = go; }

    // The run ended for lack of air or battery: shows that balloon, and
    // Continue opens the garage with that warning.
    void showAirBallonWaring();
    void showbatteryBallonWaring();

    // Slides the panel in, then sends gameOverMenuDidAppear, starts the
    // progress animation and considers the rate-us dialog. The caller makes
    // the layer visible first. Each slide-in takes one Continue again.
    void showWithAnimation();
    // Slides the panel out, then sends gameOverMenuDidDisappear.
    void hideWithAnimation();
    // The progress bar and the markers (and the best distance written).
    void startAnims();
    // The run's best distance or endless record, stored once a showing: at
    // the end of the slide-in, or when Continue cuts the slide-in short.
    void storeRecord();
    // Shows the amount on the coin counter, its coin icon beside it.
    void updateGlobalCoinsLabel(int amount);
    // Handler of Continue and of the three offers, told apart by tag.
    void menuItemPressed(engine::Ref* sender);

    // --- the offers
    // Chooses one offer and shows it, or none (then asks for a video for a
    // later screen unless noVideo).
    void showRewardItem(bool noVideo);
    // An hour since the last completed one, or more than 40 result screens.
    static bool canShare();
    static bool canInvite();
    void showVideoAds();
    void showShare();
    void showInvite();
    void showShareOrInvite();
    void hideAllRewardItem();
    // Opens the rate-us dialog with the reward, unless the game is rated.
    void showRateusForLevelComplete(int coins);

    // A reward is paid only for the offer that asked for it, once.
    void videoAdsCompleted(bool watched) override;
    void interstitialDidDismissScreen() override {}
    void interstitialDidFail() override {}
    void rateUsMenuAction(int button, int coins) override;
    void rateusMenuShouldReward(int coins) override;
    void facebookShareDidComplete(bool succeeded) override;
    void facebookInviteDidComplete(bool succeeded) override;

    // The process-wide counters of the offers start again (a new process).
    static void resetOfferCounters();

    const RunStats& getRun() const { return run_; }
    const RunRewards& getRewards() const { return rewards_; }
    const OfferRewards& getOfferRewards() const { return offerRewards_; }
    Offer getShownOffer() const { return shownOffer_; }
    float getBestDistance() const { return bestDistance_; }
    engine::Sprite* getPanel() const { return panel_; }
    engine::Sprite* getProgressBar() const { return progressBar_; }
    engine::Sprite* getEndPoint() const { return endPoint_; }
    engine::Sprite* getNewDistanceMarker() const { return newDistanceMarker_; }
    engine::Sprite* getBestDistanceMarker() const { return bestDistanceMarker_; }
    engine::Label* getRecordLine() const { return recordLine_; }
    engine::LabelAtlas* getCoinCounter() const { return coinCounter_; }
    engine::Menu* getMenu() const { return menu_; }

private:
    // One offer's item, its monitor and the amount on it.
    struct OfferSlot {
        engine::MenuItem* item = nullptr;
        engine::Sprite* monitor = nullptr;
        engine::LabelAtlas* amount = nullptr;
    };
    // The rows of the result: text, coin icon, reward number.
    enum Row { kDistanceRow, kKillsRow, kCollectedRow, kTotalRow, kRowCount };


    bool buildWarning();
    bool buildPanelContent();
    engine::MenuItem* buildContinue();
    bool buildOffers();
    bool buildOffer(OfferSlot& slot, const char* picture, float pressedScale, const engine::Vec2& position, int tag,
                    const char* caption);
    void fillTexts();
    void placeRewardNumbers();
    void reportProgress();
    void showOffer(Offer offer);
    OfferSlot& slotOf(Offer offer);
    void showOfferAmounts();
    void considerRateUs();
    void pressContinue();
    void pressOffer(Offer offer);
    // Whether a result belongs to the pending request; the request is used up.
    bool takePending(Offer offer, const char* result);
    void payReward(int coins, const char* kind);
    void payCompletedSocial(Offer offer, const char* timeKey, const char* label);
    int continueWarning() const;
    // Counts this result screen for the offers' rotation.
    static void noteResultScreen();
    static int currentLevelIndex();
    static void sendButtonEvent(const char* label);
    static engine::ValueMap configDetails();
    engine::Vec2 hiddenPosition() const;

    engine::Size visibleSize_;
    AnimatedLayerColor* dimLayer_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Menu* menu_ = nullptr;
    bool goToCharacterUpgrade_ = false;
    bool goToMap_ = false;
    RunStats run_;
    float bestDistance_ = 0.0f;
    RunRewards rewards_;
    bool continuePressed_ = false;
    bool recordStored_ = false;
    KillRates killRates_;
    std::string bestDistanceKey_;

    engine::Label* recordLine_ = nullptr;
    engine::Label* levelLengthText_ = nullptr;
    engine::Label* bestText_ = nullptr;
    engine::Label* newText_ = nullptr;
    std::array<engine::Label*, kRowCount> rowTexts_{};
    std::array<engine::Sprite*, kRowCount> rowCoins_{};
    std::array<engine::Label*, kRowCount> rewardNumbers_{};
    engine::LabelAtlas* coinCounter_ = nullptr;
    engine::Sprite* counterCoin_ = nullptr;
    engine::Sprite* finishSprite_ = nullptr;
    engine::Sprite* progressBar_ = nullptr;
    engine::Sprite* startPoint_ = nullptr;
    engine::Sprite* endPoint_ = nullptr;
    engine::Sprite* newDistanceMarker_ = nullptr;
    engine::Sprite* bestDistanceMarker_ = nullptr;

    engine::Sprite* warningBalloon_ = nullptr;
    engine::Sprite* airIcon_ = nullptr;
    engine::Sprite* batteryIcon_ = nullptr;
    engine::Label* airText_ = nullptr;
    engine::Label* batteryText_ = nullptr;

    OfferSlot video_;
    OfferSlot share_;
    OfferSlot invite_;
    Offer shownOffer_ = Offer::None;
    Offer pendingOffer_ = Offer::None;
    OfferRewards offerRewards_;

    GameOverMenuDelegate* delegate_ = nullptr;
    engine::ValueVector coinsOnLevels_;
};
