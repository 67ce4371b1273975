#pragma once

#include "engine/data/Value.h"
#include "engine/nodes/Layer.h"
#include "overlays/GameOverMenuDelegate.h"

// The result screen of a run: a panel over the dimmed play scene with the
// run's distance, kills and coins, whose Continue banks the earned coins and
// leaves for the next screen.
class GameOverMenu : public engine::Layer {
public:
    static GameOverMenu* create();
    bool init() override;
    ~GameOverMenu() override;

    void setDelegate(GameOverMenuDelegate* delegate) { delegate_ = delegate; }
    GameOverMenuDelegate* getDelegate() const { return delegate_; }

    // Coins paid per enemy of each kind; set before the run starts.
    void setEnemyKilledByRocketBonus(float coinsPerKill) { rocketKillRate_ = coinsPerKill; }
    void setEnemyKilledByShieldBonus(float coinsPerKill) { shieldKillRate_ = coinsPerKill; }
    void setEnemyKilledByPowerUpsBonus(float coinsPerKill) { powerUpKillRate_ = coinsPerKill; }

    // Reads the run stats map once and prepares the screen; called once,
    // before the screen is shown.
    void setStats(const engine::ValueMap& stats);

    // Where Continue leads.
    void shouldGoCharacterUpgrade(bool go) { goToCharacterUpgrade_ = go; }
    void shouldGoToMap(bool go) { goToMap_ = go; }

    // The run ended for lack of air or battery: shows that balloon, and
    // Continue opens the garage with that warning.
    void showAirBallonWaring();
    void showbatteryBallonWaring();

    // Slides the panel in, then sends gameOverMenuDidAppear. The caller
    // makes the layer visible first.
    void showWithAnimation();

private:
    GameOverMenuDelegate* delegate_ = nullptr;
    bool goToCharacterUpgrade_ = false;
    bool goToMap_ = false;
    float rocketKillRate_ = 0.0f;
    float shieldKillRate_ = 0.0f;
    float powerUpKillRate_ = 0.0f;
};
