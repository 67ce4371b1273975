#pragma once

#include "play/GameplayLayer.h"

#include "engine/base/RefVector.h"

#include <string>

namespace engine {
class Sprite;
}

class LevelSprite;
class PowerupAsset;
struct SpawnFrame;

// The play scene of every world: the background strip, the car's shadow and
// steering, the per-frame loop that runs every updater in its fixed order,
// the touch, contact and animation hooks and the end of the run.
// Engine thread only.
class SubmarineLayer : public GameplayLayer {
public:
    // The car's vertical band above the layout origin.
    static constexpr float kBottomBorder = 50.0f;
    static constexpr float kTopBorder = 545.0f;
    // Where the car keeps its place while the world scrolls past.
    static constexpr float kCarX = 180.0f;
    // The world files of the two stages.
    static constexpr const char* kSubmarineWorld = "Levels/submarine.lvplist";
    static constexpr const char* kCrashedShipWorld = "Levels/crashed.lvplist";
    // The transformation vehicles' asset files; the asset is named as its file.
    static constexpr const char* kPropellerCarFile = "PropellerCar.lvasset";
    static constexpr const char* kElephantCarFile = "ElephantCar.lvasset";
    static constexpr const char* kChickenCarFile = "ChickenCar.lvasset";

    // Null when the world file cannot be loaded.
    static SubmarineLayer* createSceneWithContentsOfFile(const std::string& path);

    SubmarineLayer();
    ~SubmarineLayer() override;

    bool initWithContentOfFile(const std::string& path) override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void didFinishedPlayingAnimation(LevelAnimation* animation) override;
    bool shouldDisableContactBetweenNodes(engine::Node* nodeA, engine::Node* nodeB) override;
    void didBeginContact(const LevelContactInfo& contact) override;
    void didEndContact(const LevelContactInfo& contact) override;
    void loadBackLayer() override;
    void updateBackLayer(float dt) override;
    void restart() override;

    // ---- per-frame operations, in slot order --------------------------------
    virtual void updateCharacter(float dt);
    virtual void updateCharacterShadow(float dt);
    virtual void updateCharacterBullets(float dt);
    virtual void updateFishes(float dt);
    virtual void updateRockets(float dt);
    virtual void updateMonsters(float dt);
    virtual void updateCocks(float dt);
    virtual void updatePiranies(float dt);
    virtual void updateThrones(float dt);
    virtual void updateBluebbers(float dt);
    virtual void updateBombs(float dt);
    virtual void updateCoins(float dt);
    virtual void updateBonusCoins(float dt);
    virtual void updatePowerUps(float dt);
    virtual void updateBeetleFish(float dt);
    virtual void updateBeetleFishBullets(float dt);
    virtual void updateMotherFishes(float dt);
    virtual void updateTurtleFishes(float dt);
    virtual void updateFrontalFishes(float dt);
    virtual void updateFlowerFishes(float dt);
    virtual void updateManiacFishes(float dt);
    virtual void updateSamuraiFishes(float dt);
    virtual void updateOctupusFishes(float dt);
    virtual void updateAmebaFishes(float dt);
    virtual void updateZombiFishes(float dt);
    virtual void updateEyeFishes(float dt);
    virtual void updateElectricFishes(float dt);
    virtual void updateHiddenFishes(float dt);
    virtual void updateLevelCompleteObject(float dt);

    // ---- end of the run ------------------------------------------------------
    // Ends the run once; true when the level's distance was reached.
    void gameOver(bool levelCompleted);
    // Schedules the end panel and the pause of the scene.
    void showGameOverScreen();

    // ---- contacts ------------------------------------------------------------
    // A bullet hit an enemy part.
    void didBeginContactTo(LevelSprite* enemyPart, BulletAsset* bullet, const LevelContactInfo& contact);
    // The car or a vehicle touched an enemy part.
    void didBeginContactTo(LevelSprite* enemyPart, const LevelContactInfo& contact);
    void shakeScreen(float amplitude);
    bool isBoat(LevelSprite* sprite) const;
    bool isCoin(LevelSprite* sprite) const;
    bool isPowerup(LevelSprite* sprite) const;
    bool isBullet(LevelSprite* sprite) const;
    bool isElectricityStick(LevelSprite* sprite) const;
    // True when each of the pool's first count patterns is in play (always
    // for a negative count).
    bool isAllCoinActive(const engine::RefVector<CoinsAsset>& pool, int count) const;

    // ---- what a test or a host run reads ------------------------------------
    const engine::Vec2& getVelocity() const { return velocity_; }
    float getElapsedTime() const { return elapsedTime_; }
    engine::Sprite* getShadow() const { return shadow_; }
    const engine::RefVector<engine::Sprite>& getBackgrounds() const { return backgrounds_; }
    // The level file the world was built from.
    const std::string& getWorldFile() const { return worldFile_; }

    std::string getTraceName() const override { return "SubmarineLayer"; }

protected:
    // The car's y limits in the game world.
    float bottomBorder() const { return appendedOrigin_.y + kBottomBorder; }
    float topBorder() const { return appendedOrigin_.y + kTopBorder; }
    // The steering steps of updateCharacter.
    bool followActiveVehicle();
    void steer(float dt);
    void applyBorderFriction(float dt);
    void drainAirAndBattery(float dt);
    // Show the car's air and battery on the HUD.
    void showAirGauge();
    void showBatteryGauge();
    void regainSpeed(float dt);
    // Ends a rise (a touch lifted, the run over, a pause or a restart).
    void endRise();
    // Reports the gauges to the trace once per second of the run.
    void traceGauges();
    // What the spawners read of the run in this frame.
    SpawnFrame spawnFrame(float dt) const;

    // ---- helpers of the run's rules (contacts, shooting, end of run) --------
    // False when the first node is no bullet (the pair is then tried the other way round).
    bool resolveBulletContact(engine::Node* bulletSprite, engine::Node* other, const LevelContactInfo& contact);
    void collectCoin(LevelSprite* coin);
    void pickUpPowerup(PowerupAsset* bubble);
    // The car loses the share (0 to 1) of its speed.
    void loseSpeedShare(float share);
    void runAutomaticBurst(float dt);
    void startDriveOut();
    void openLevelEndMarker();
    void showEndPanel();
    void spawnPowerupBubble(const engine::ValueMap& entry);
    void placeBackgroundStrip();
    // The run's clock, the beetle's volley and the car's motion as a run starts.
    void resetRunMotion();

    engine::RefVector<engine::Sprite> backgrounds_;
    engine::Sprite* shadow_ = nullptr;
    engine::Vec2 gravity_;
    engine::Vec2 velocity_;
    float elapsedTime_ = 0.0f;
    float metalCrackTime_ = 0.0f;
    // The beetle fish's next thorn and its thorn timer.
    int beetleVolleyIndex_ = 0;
    float beetleShotTimer_ = 0.0f;
    int selectedCarType_ = 0;
    int tracedSecond_ = 0;
    std::string worldFile_;
};
