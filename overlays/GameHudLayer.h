#pragma once

#include "app/GameTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "overlays/GameHudLayerDelegate.h"
#include "overlays/PowerupHint.h"

#include <array>
#include <vector>

namespace engine {
class Action;
class Event;
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
class Touch;
} // namespace engine

// The heads-up display of a run: air, battery and speed gauges, speed and
// distance numbers, the run's coins, the shoot button with its one-time
// tutorial, the low-resource warnings and the row of powerup hints. It has
// no listener and no update of its own: the play scene drives it. It lays
// out against the visible size read when it is made.
class GameHudLayer : public engine::Layer {
public:
    // The persisted progress of the shoot tutorial: 1 shows it in the next
    // run, 3 (after the first shot) never again.
    static constexpr const char* kShootTutorialKey = "SHOOT_BUTTON_HELP";
    // The hint row's slots, left to right, on the gauges' line.
    static constexpr int kHintSlotCount = 4;
    static engine::Vec2 hintSlotPosition(int slot, float visibleHeight);

    static GameHudLayer* create();
    ~GameHudLayer() override;
    bool init() override;

    void setDelegate(GameHudLayerDelegate* delegate) { delegate_ = delegate; }
    GameHudLayerDelegate* getDelegate() const { return delegate_; }

    // The touch belongs to the shoot button (the play scene then does not steer with it).
    bool touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    bool touchesEnd(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // Gauges, 0 to 100; the flag shows or hides the matching warning.
    void progressAirVolumeToPercent(float percent, bool warning);
    void progressBatteryToPercent(float percent, bool warning);
    void progressSpeedToPercent(float percent);

    // Powerup hint timers, 100 falling to 0.
    void progressMagnetPowerToPercent(float percent);
    void progressShieldPowerToPercent(float percent);
    void progressTurboPowerToPercent(float percent);
    void progressDoubleCoinsPowerToPercent(float percent);
    void progress4xCoinsPowerToPercent(float percent);
    void progressBulletPowerToPercent(float percent);
    void progressPropellerCarPowerToPercent(float percent);
    void progressElephantCarPowerToPercent(float percent);
    void progressChickenCarPowerToPercent(float percent);

    // `from` is the pickup point in HUD coordinates.
    void startPowerupHintAnimation(const PowerupAssetType& type, const engine::Vec2& from);
    void hidePowerUpHint(const PowerupAssetType& type);

    void startBulletPowerUp();
    void stopBulletPowerUp();
    void hideShootButtons();
    void showShootButtons();

    void setSpeed(int speed);
    void setDistance(int distance);
    void setBulletQuantity(int quantity);
    void addCoinsCount(int amount);
    void updateCoinsLabel();
    void resetCoins();
    int getCoins() const { return coins_; }

    void showAirBallonWarning();
    void showBatteryBallonWarning();
    void hideAirBallonWarning();
    void hideBatteryBallonWarning();

    // What the HUD shows, for its owner and its tests.
    engine::ProgressTimer* getAirGauge() const { return airGauge_; }
    engine::ProgressTimer* getBatteryGauge() const { return batteryGauge_; }
    engine::ProgressTimer* getSpeedGauge() const { return speedGauge_; }
    engine::LabelAtlas* getSpeedNumber() const { return speedNumber_; }
    engine::LabelAtlas* getDistanceNumber() const { return distanceNumber_; }
    engine::LabelAtlas* getCoinCount() const { return coinCount_; }
    engine::LabelAtlas* getBulletCount() const { return bulletCount_; }
    engine::Sprite* getDecimalPoint() const { return decimalPoint_; }
    engine::Sprite* getCoinIcon() const { return coinIcon_; }
    engine::Sprite* getShootButton() const { return shootButton_; }
    engine::Sprite* getAutomaticFireBackdrop() const { return automaticBackdrop_; }
    engine::Sprite* getWarningBalloon() const { return warningBalloon_; }
    engine::Sprite* getAirWarningIcon() const { return airWarningIcon_; }
    engine::Sprite* getBatteryWarningIcon() const { return batteryWarningIcon_; }
    engine::Label* getAirWarningText() const { return airWarningText_; }
    engine::Label* getBatteryWarningText() const { return batteryWarningText_; }
    bool isShootTutorialShowing() const { return tutorialShowing_; }
    engine::Sprite* getShootTutorialBanner() const { return tutorialBanner_; }
    // Null outside 0 to 8.
    PowerupHint* getHint(PowerupAssetType type) const;
    // The hints on screen in order of arrival; the index is the slot.
    const std::vector<engine::RefPtr<PowerupHint>>& getHintRow() const { return hintRow_; }

private:
    void buildGauges();
    void buildNumbers();
    void buildWarnings();
    void buildShootButton();
    void startShootTutorial();
    void completeShootTutorial();
    void buildHints();
    void setHintPercent(PowerupAssetType type, float percent, bool warnsNearTheEnd);
    // Whether the touch location falls in the shoot button's enlarged area.
    bool inShootArea(const engine::Vec2& location) const;
    void showWarning(engine::Sprite* icon, engine::Label* text, const char* kind);
    void hideWarning(engine::Sprite* icon, engine::Label* text, const char* kind);

    GameHudLayerDelegate* delegate_ = nullptr;
    engine::Size visibleSize_;
    engine::ProgressTimer* airGauge_ = nullptr;
    engine::ProgressTimer* batteryGauge_ = nullptr;
    engine::ProgressTimer* speedGauge_ = nullptr;
    engine::LabelAtlas* speedNumber_ = nullptr;
    engine::LabelAtlas* distanceNumber_ = nullptr;
    engine::Sprite* warningBalloon_ = nullptr;
    engine::Sprite* airWarningIcon_ = nullptr;
    engine::Label* airWarningText_ = nullptr;
    engine::Sprite* batteryWarningIcon_ = nullptr;
    engine::Label* batteryWarningText_ = nullptr;
    // One warning shows at a time, so one blink each for its icon and text.
    engine::RefPtr<engine::Action> iconBlink_;
    engine::RefPtr<engine::Action> textBlink_;
    engine::Sprite* decimalPoint_ = nullptr;
    engine::Sprite* shootButton_ = nullptr;
    engine::Sprite* automaticBackdrop_ = nullptr;
    engine::Sprite* automaticGlow_ = nullptr;
    engine::Sprite* automaticIcon_ = nullptr;
    engine::Sprite* automaticIconGlow_ = nullptr;
    engine::Sprite* tutorialArrow_ = nullptr;
    engine::Sprite* tutorialBanner_ = nullptr;
    bool tutorialShowing_ = false;
    bool firstRun_ = false;
    engine::LabelAtlas* bulletCount_ = nullptr;
    engine::RefPtr<engine::Action> pressAction_;
    engine::LabelAtlas* coinCount_ = nullptr;
    engine::Sprite* coinIcon_ = nullptr;
    int coins_ = 0;
    std::array<engine::RefPtr<PowerupHint>, kPowerupKindCount> hints_;
    std::vector<engine::RefPtr<PowerupHint>> hintRow_;
};
