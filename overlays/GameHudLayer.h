#pragma once

#include "app/GameTypes.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "overlays/GameHudLayerDelegate.h"

#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

// The heads-up display of a run: air, battery and speed gauges, speed and
// distance numbers, the run's coins, the shoot button with its one-time
// tutorial, the low-resource warnings and the row of powerup hints. It has
// no listener and no update of its own: the play scene drives it.
class GameHudLayer : public engine::Layer {
public:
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

private:
    GameHudLayerDelegate* delegate_ = nullptr;
    int coins_ = 0;
};
