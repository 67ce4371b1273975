#pragma once

#include "play/SpawnTimeline.h"

#include "actors/CarAssetDelegate.h"
#include "level/LevelScene.h"
#include "overlays/GameClosureLayer.h"
#include "overlays/GameHelpLayer.h"
#include "overlays/GameHudLayer.h"
#include "overlays/GameOverMenu.h"
#include "overlays/PauseMenu.h"
#include "overlays/UpgradeInfoLayer.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/data/Value.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Action;
class Menu;
class MenuItem;
class ParticleSystem;
class Sprite;
} // namespace engine

class AmebaFish;
class BeetleBulletAsset;
class BeetleFishAsset;
class BluebberAsset;
class BombAsset;
class BulletAsset;
class CarAsset;
class ChickenCarAsset;
class CockFishAsset;
class CoinsAsset;
class DangerSign;
class ElectricFish;
class ElephantCarAsset;
class EyeFish;
class FlowerFishAsset;
class FlowerFishChildAsset;
class FrontalFish;
class GoldBoxAsset;
class GreenFishAsset;
class HiddenFish;
class LevelAsset;
class ManiacFish;
class MiddleLayer;
class MonsterFish;
class MotherFishAsset;
class ObstacleAsset;
class OctupusFish;
class PiraniaFishAsset;
class PowerupAsset;
class PropellerCarAsset;
class RocketAsset;
class SamuraiFish;
class StageCompleteAsset;
class ThroneFishAsset;
class TurtleFish;
class VehicleAsset;
class ZombiFish;
struct VehicleRole;

// The base of the play scene: one run of a level of "Files/Levels.plist" in
// a world built from its level file. It holds the level's tuning, the spawn
// timelines, the actor pools, the distances, the run counters, the overlays
// and the car with its three vehicles, and answers the overlays' and the
// car's callbacks. Only SubmarineLayer is ever made; the run's behaviour is
// spread over one file per concern (set-up, parallax, shooting, contacts,
// powerups, vehicles, pause, end of run, one per spawning family).
// Engine thread only.
class GameplayLayer : public LevelScene,
                      public PauseMenuDelegate,
                      public GameOverMenuDelegate,
                      public GameHelpDelegate,
                      public UpgradeInfoLayerDelegate,
                      public GameClosureLayerDelegate,
                      public CarAssetDelegate,
                      public GameHudLayerDelegate {
public:
    // Every distance of a run grows by the car's speed times the frame time
    // over this (so 5 units are 500 points of scrolling).
    static constexpr float kPointsPerDistanceUnit = 100.0f;
    // An endless run replays random slices of this length of the level.
    static constexpr float kEndlessBlockLength = 50.0f;
    // The level length until setLevel reads the entry's.
    static constexpr float kDefaultLevelDistance = 100.0f;
    // The play worlds' sheet: the pickup flash's frames.
    static constexpr const char* kWorldSheet = "Spritesheets/World.plist";

    // Unused: the game builds every play scene as a SubmarineLayer.
    static GameplayLayer* createSceneWithContentsOfFile(const std::string& path);

    GameplayLayer();
    ~GameplayLayer() override;

    bool initWithContentOfFile(const std::string& path) override;
    void update(float dt) override;
    LevelNodeCreationFunction createNodeObjectForSubclassWithName(std::string subclassName,
                                                                  std::string nodeType) override;

    // Turns the level table entry into a ready run and starts the per-frame
    // update; called once, right after the scene is made.
    void setLevel(const engine::ValueMap& level);
    // True makes the run endless and draws its first block.
    void setEndless(bool endless);
    // True starts the tutorial overlay; false only clears the flag.
    void setHelpEnable(bool enable);

    // ---- virtual operations, in slot order --------------------------------
    // The pause button (null from the app's background hook).
    virtual void pauseItemPressed(engine::MenuItem* item);
    virtual void loadBackLayer() {}
    virtual void loadMiddleLayers();
    virtual void loadTopLayers();
    virtual void updateBackLayer(float /*dt*/) {}
    virtual void updateMiddleLayer(float dt);
    virtual void updateTopLayer(float dt);

    void pauseMenuPlayItemPressed() override;
    void pauseMenuHomeItemPressed() override;
    void pauseMenuRestartItemPressed() override;
    void pauseMenuSoundItemPressed() override;
    void pauseMenuMusicItemPressed() override;
    void pauseMenuDidAppear() override;
    void pauseMenuDidDisappear() override;
    void gameOverMenuDidAppear() override;
    void gameOverMenuDidDisappear() override;
    void upgradeBoatItemPressed() override;
    void UpgradeInfoLayerDelegateHideDidFinished() override;
    void GameClosureLayerDelegateHideDidFinished() override;
    void gameHelpDidFinished() override;
    // Plays the level again from its start in this scene.
    virtual void restart();
    void shouldStopTurboAcceleration() override;
    void shootItemPressed() override;
    void didStopTurboAcceleration() override;
    void didStopMagnet() override;
    void didStopShield() override;
    void didStopDoubleCoins() override;
    void didStopBulletsPowerup() override;
    void didStop4xPowerup() override;
    void didStopPropellerCarPowerup() override;
    void didStopElephantCarPowerUp() override;
    void didStopChickenCarPowerUp() override;
    void updateTurboProgress(float percent) override;
    void updateMagnetProgress(float percent) override;
    void updateShieldProgress(float percent) override;
    void updateDoubleCoinsProgress(float percent) override;
    void updateBulletProgress(float percent) override;
    void update4xCoinsProgress(float percent) override;
    void updatePropellerProgress(float percent) override;
    void updateElephantCarProgress(float percent) override;
    void updateChickenCarProgress(float percent) override;

    // ---- shooting ----------------------------------------------------------
    void startFire();
    // A straight shot; null takes the gun's next free bullet.
    void fireRocket(BulletAsset* bullet);
    void fireShotGun();
    void fireProgramRocket();
    void automaticFireProgramRocket();

    // ---- powerups and vehicles: true when the powerup was switched on -------
    bool startAcceleration();
    bool startMagnet();
    bool startShield();
    bool startDoubleCoins();
    bool startBulletPowerup();
    bool start4xPowerup();
    bool startPropellerCar();
    bool startElephantCar();
    bool startChickenCar();

    // ---- pause -------------------------------------------------------------
    // Holds or releases every animated node of the tree and its actions.
    void pauseAllAnimations(engine::Node* root);
    void resumeAllAnimations(engine::Node* root);

    // Sends the timelines to a random 50-unit block of the level.
    void createEndlessDistance();

    // ---- what a test or a host run reads ------------------------------------
    CarAsset* getCar() const { return car_; }
    const engine::Size& getVisibleSize() const { return visibleSize_; }
    const engine::Vec2& getAppendedOrigin() const { return appendedOrigin_; }
    GameHudLayer* getHud() const { return hud_; }
    float getLevelDistance() const { return levelDistance_; }
    float getTimelineDistance() const { return timelineDistance_; }
    float getTravelledDistance() const { return travelledDistance_; }
    int getEndlessBlock() const { return endlessBlock_; }
    bool isEndless() const { return isEndless_; }
    bool isGameOver() const { return isGameOver_; }
    bool isLevelCompleted() const { return isLevelCompleted_; }
    bool isHelpEnabled() const { return isHelpEnabled_; }
    int getCollectedCoins() const { return collectedCoins_; }
    float getDistanceCoins() const { return distanceCoins_; }
    const engine::ValueMap& getLevelMap() const { return levelMap_; }
    const SpawnTimeline& getTimeline(SpawnTimelineKind kind) const { return timelines_[kind]; }
    const std::vector<int>& getSpawnLanes() const { return spawnLanes_; }
    const engine::RefVector<ObstacleAsset>& getEnemies() const { return enemies_; }
    bool isPauseMenuShown() const;
    const std::vector<MiddleLayer*>& getMiddleLayers() const { return middleLayers_; }
    // Slot 1 or 2 of a plane; null when the slot is empty.
    MiddleLayer* getMiddleSegment(int slot) const { return slot == 1 ? middleSegment1_ : middleSegment2_; }
    engine::Node* getTopSegment(int slot) const { return slot == 1 ? topSegment1_ : topSegment2_; }
    const engine::RefVector<engine::Node>& getTopLayers() const { return topLayers_; }
    int getMiddleSegmentCount() const { return middleSegmentCount_; }
    GameClosureLayer* getClosureLayer() const { return closureLayer_; }
    UpgradeInfoLayer* getUpgradeInfoLayer() const { return upgradeInfoLayer_; }
    GameHelpLayer* getHelpLayer() const { return helpLayer_; }
    const engine::Vec2& getThrust() const { return thrust_; }
    // Pool sizes by kind of actor, for the set-up's report.
    int getCoinPatternCount() const { return static_cast<int>(coins_.size()); }
    int getBonusCoinPatternCount() const { return static_cast<int>(bonusCoins_.size()); }
    int getPowerupCount() const { return static_cast<int>(powerups_.size()); }
    int getDangerSignCount() const { return static_cast<int>(dangerSigns_.size()); }
    GoldBoxAsset* getGoldBox() const { return goldBox_; }
    StageCompleteAsset* getStageComplete() const { return stageComplete_; }

    std::string getTraceName() const override { return "GameplayLayer"; }

protected:
    // The level's kinds in the order of their speed members.
    struct KindSpeeds {
        float greenFish = 0.0f;
        float bluebber = 0.0f;
        float monsterFish = 0.0f;
        float cockFish = 0.0f;
        float pirania = 0.0f;
        float throne = 0.0f;
        float bomb = 0.0f;
        float rocket = 0.0f;
        float beetle = 0.0f;
        float beetleBullet = 0.0f;
        float motherFish = 0.0f;
        float turtleFish = 0.0f;
        float frontalFish = 0.0f;
        float flowerFish = 0.0f;
        float maniacFish = 0.0f;
        float samuraiFish = 0.0f;
        float amebaFish = 0.0f;
        float octupusFish = 0.0f;
        float zombiFish = 0.0f;
        float eyeFish = 0.0f;
        float electricFish = 0.0f;
        float hiddenFish = 0.0f;
        float powerups = 0.0f;
    };

    // The run's tuning, pools and marker from the entry (set-up steps).
    void readLevelValues(const engine::ValueMap& level);
    void buildPools(const engine::ValueMap& level);
    void buildMotherFishes(const engine::ValueMap& level, const engine::ValueMap& killMap);
    void buildLevelEndMarker();
    void handPowerupDistancesToCar(const engine::ValueMap& level);
    // The shake of the middle plane while turbo runs.
    void updateTurboShake(float dt);
    // Parks the leaving segment of a slot and fills the slot behind the other.
    void recycleMiddleSegment(MiddleLayer*& slot, MiddleLayer* other);
    void recycleTopSegment(engine::Node*& slot, engine::Node* other);

    // ---- helpers of the run's rules (shooting, powerups, vehicles, pause) ----
    // A homing shot at the nearest part at world x >= minTargetX, else a straight one.
    void aimOrFlyStraight(BulletAsset* bullet, float minTargetX);
    void parkBullet(BulletAsset* bullet);
    void parkBulletsInFlight();
    // Pre-busts every enemy in play and hides every danger sign.
    void clearTheWay();
    void hidePowerupHint(PowerupAssetType kind);
    bool isAnyVehicleActive() const;
    // A vehicle's take-over and its way back to the car.
    bool takeOver(VehicleAsset* vehicle, const VehicleRole& role);
    void giveBack(VehicleAsset* vehicle, const VehicleRole& role);
    // Stores the one-time panel's key as shown, then shows the result screen.
    void showResultAfterPanel(const char* shownKey);

    int middleSegmentCount_ = 0;
    bool isGameOver_ = false;
    bool isLevelCompleted_ = false;
    bool isEndless_ = false;
    bool isHelpEnabled_ = false;
    engine::Size visibleSize_;
    engine::Vec2 appendedOrigin_;
    GameOverMenu* gameOverMenu_ = nullptr;
    PauseMenu* pauseMenu_ = nullptr;
    UpgradeInfoLayer* upgradeInfoLayer_ = nullptr;
    GameClosureLayer* closureLayer_ = nullptr;
    CarAsset* car_ = nullptr;
    PropellerCarAsset* propellerCar_ = nullptr;
    ElephantCarAsset* elephantCar_ = nullptr;
    ChickenCarAsset* chickenCar_ = nullptr;
    std::vector<MiddleLayer*> middleLayers_;
    MiddleLayer* middleSegment1_ = nullptr;
    MiddleLayer* middleSegment2_ = nullptr;
    MiddleLayer* lastMiddleLayer_ = nullptr;
    engine::RefVector<engine::Node> topLayers_;
    engine::Node* topSegment1_ = nullptr;
    engine::Node* topSegment2_ = nullptr;
    GameHudLayer* hud_ = nullptr;
    GameHelpLayer* helpLayer_ = nullptr;
    engine::Menu* pauseButtonMenu_ = nullptr;
    engine::ParticleSystem* sceneBubbles_ = nullptr;
    engine::Sprite* powerupBubble_ = nullptr;
    engine::Sprite* powerupCircle_ = nullptr;
    engine::Action* powerupBubbleAction_ = nullptr;
    engine::Action* powerupCircleAction_ = nullptr;
    engine::Action* moveToCenterAction_ = nullptr;
    engine::Action* moveBackAction_ = nullptr;
    engine::Vec2 thrust_;
    float holdTime_ = 0.0f;
    engine::ValueMap levelMap_;
    float levelDistance_ = 0.0f;
    float timelineDistance_ = 0.0f;
    float travelledDistance_ = 0.0f;
    int endlessBlock_ = 0;
    int collectedCoins_ = 0;
    int enemyKilledByRocket_ = 0;
    int enemyKilledByShield_ = 0;
    int enemyKilledByPowerUps_ = 0;
    int shotsLeft_ = 0;
    float killedByRocketCoins_ = 0.0f;
    float killedByShieldCoins_ = 0.0f;
    float killedByPowerUpsCoins_ = 0.0f;
    float autoFireTimer_ = 0.0f;
    int autoFireCount_ = 0;
    int stage_ = 0;
    int level_ = 0;
    float distanceCoins_ = 0.0f;
    int levelBonusCoins_ = 0;
    // One per SpawnTimelineKind, in its order.
    std::array<SpawnTimeline, kSpawnTimelineCount> timelines_;
    KindSpeeds speeds_;
    int shakeStep_ = 0;
    float shakeTime_ = 0.0f;
    bool shakeUp_ = false;
    std::vector<int> laneBag_;
    std::vector<int> spawnLanes_;

    // Every enemy of the run (homing shots pick from it), in creation order.
    engine::RefVector<ObstacleAsset> enemies_;
    engine::RefVector<MonsterFish> monsterFishes_;
    engine::RefVector<CockFishAsset> cockFishes_;
    engine::RefVector<PiraniaFishAsset> piranias_;
    engine::RefVector<ThroneFishAsset> thrones_;
    engine::RefVector<GreenFishAsset> greenFishes_;
    engine::RefVector<DangerSign> dangerSigns_;
    engine::RefVector<RocketAsset> rockets_;
    engine::RefVector<BluebberAsset> bluebbers_;
    engine::RefVector<BombAsset> bombs_;
    engine::RefVector<CoinsAsset> coins_;
    engine::RefVector<CoinsAsset> bonusCoins_;
    engine::RefVector<PowerupAsset> powerups_;
    BeetleFishAsset* beetleFish_ = nullptr;
    engine::RefVector<BeetleBulletAsset> beetleBullets_;
    engine::RefVector<MotherFishAsset> motherFishes_;
    engine::RefVector<TurtleFish> turtleFishes_;
    engine::RefVector<ManiacFish> maniacFishes_;
    engine::RefVector<FrontalFish> frontalFishes_;
    engine::RefVector<FlowerFishAsset> flowerFishes_;
    engine::RefVector<FlowerFishChildAsset> flowerFishChildren_;
    engine::RefVector<SamuraiFish> samuraiFishes_;
    engine::RefVector<OctupusFish> octupusFishes_;
    engine::RefVector<AmebaFish> amebaFishes_;
    engine::RefVector<ZombiFish> zombiFishes_;
    engine::RefVector<EyeFish> eyeFishes_;
    engine::RefVector<ElectricFish> electricFishes_;
    engine::RefVector<HiddenFish> hiddenFishes_;
    GoldBoxAsset* goldBox_ = nullptr;
    StageCompleteAsset* stageComplete_ = nullptr;
    // The car's bullets in flight.
    engine::RefVector<BulletAsset> flightList_;
};
